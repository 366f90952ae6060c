#pragma once

// The game scene from the shipped data folder with championships made for the test, played point by
// point through GameCore's entry points and the end-screen buttons, with the trace kept in memory.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "field/Level.hpp"
#include "support/GameWorld.hpp"

namespace tournament_test {

using Json = nlohmann::json;

inline Json League(const std::string& name, std::vector<int> money = {25, 50, 75, 100}) {
  return Json{{"LeagueName", name}, {"MoneyForAGame", money}};
}

inline Json Championship(const std::string& name, int leagues, std::vector<std::string> teams,
                         bool worldCup = false) {
  Json list = Json::array();
  for (int i = 0; i < leagues; ++i)
    list.push_back(League(name + " L" + std::to_string(i), {10 + i, 20 + i, 30 + i, 40 + i}));
  return Json{
      {"ChampionshipName", name}, {"IsWorldCap", worldCup}, {"Leagues", list}, {"OpponentTeamsNames", teams}};
}

// Three championships: TWO (two leagues), ONE (one league), CUP (a world cup of two leagues).
inline Json TestChampionships() {
  return Json::array({Championship("TWO", 2, {"t1", "t2", "t3"}), Championship("ONE", 1, {"o1", "o2"}),
                      Championship("CUP", 2, {"w1", "w2"}, true)});
}

// The counters a match can move, as the save record holds them.
struct MatchCounters {
  int playerScore = 0, opponentScore = 0, leaguePos = 0, leagueIndex = 0, championship = 0;
  int gameNumber = 1, tournamentNumber = 1, environmentIndex = 0;
  int colorIndex = 0, beachColorIndex = 0, snowColorIndex = 0, parkColorIndex = 0;
  std::string opponent;
  bool operator==(const MatchCounters&) const = default;

  static MatchCounters Of(game::GameData& d) {
    return {d.saved.PlayerScore(),
            d.saved.OpponentScore(),
            d.saved.CurrentLeaguePos(),
            d.saved.CurrentLeagueIndex(),
            d.saved.CurrentChampionshipIndex(),
            d.saved.GameNumber(),
            d.saved.TournamentNumber(),
            d.saved.EnvironmentIndex(),
            d.saved.ColorIndex(),
            d.saved.BeachColorIndex(),
            d.saved.SnowColorIndex(),
            d.saved.ParkColorIndex(),
            d.saved.OpponentTeamName()};
  }
};

inline std::ostream& operator<<(std::ostream& os, const MatchCounters& c) {
  return os << "score " << c.playerScore << "-" << c.opponentScore << " pos " << c.leaguePos << " league "
            << c.leagueIndex << " championship " << c.championship << " game " << c.gameNumber
            << " tournament " << c.tournamentNumber << " env " << c.environmentIndex << " palettes "
            << c.colorIndex << "/" << c.beachColorIndex << "/" << c.snowColorIndex << "/" << c.parkColorIndex
            << " vs " << c.opponent;
}

struct WorldOptions : test_support::GameSetup {
  WorldOptions() = default;  // not an aggregate: GCC misreads the inherited members as uninitialised
  Json championships = TestChampionships();
  std::vector<platform::FieldOverrideSpec> overrides;
};

class TournamentWorld : public test_support::GameWorld {
 public:
  explicit TournamentWorld(WorldOptions options = {}) : GameWorld(options) {
    std::vector<platform::FieldOverrideSpec> overrides = {
        {"GameData", "startScoringFromLevel", 1},
        {"GameData", "EnvTypes",
         Json::array(
             {"NonUnique", "Beach", "NonUnique", "Stadium", "NonUnique", "Park", "NonUnique", "Snow"})}};
    if (!options.championships.is_null())
      overrides.push_back({"ChampionshipManager", "championshipsList", options.championships});
    for (auto& o : options.overrides) overrides.push_back(o);
    BuildScene(std::move(overrides));
    Frames(1);
  }

  // The button the end screen shows for the outcome, as a player presses it; the next level is then
  // set up (and a finished match settled).
  void Next() {
    switch (Data().match.GameState) {
      case game::GameState::PlayerScored:
      case game::GameState::GameWin:
        Core().NextLevel();
        break;
      case game::GameState::LeagueWin:
      case game::GameState::ChampionshipWin:
        Core().GoToStartScreenNextLevel();
        break;
      case game::GameState::OpponentScored:
        Core().Restart();
        break;
      case game::GameState::GameLoose:
        Core().GoToStartScreenRestart();
        break;
    }
    Frames(1);
  }
};

}  // namespace tournament_test
