// What a point decides, how a finished match is settled and what a won match pays.

#include <gtest/gtest.h>

#include <ostream>

#include "progression/ChampionshipManager.hpp"
#include "support/SpineWorld.hpp"

namespace {

using game::GameState;
using spine_test::Set;
using spine_test::SpineWorld;
using spine_test::WorldOptions;

// On the shipped championships, with DotsStack {3, 3, 3, 5}: positions 0-2 are won at 3 points,
// the final (3) at 5. A league index of -1 stands for the championship's last league.

const game::Championship& ChampionshipOf(SpineWorld& world) {
  // Dereferenced without a check, so the save must name a championship that exists.
  return *world.Data().Single<game::ChampionshipManager>().CurrentChampionship();
}
// One score situation: where the match stands, who has just scored, and the state and events that
// must follow. When the match is not decided, after equals before and events is empty.
struct PointCase {
  const char* name;
  int leaguePos, leagueIndex, championship, player, opponent;
  GameState before, after;
  std::vector<std::string> events;
};

// Tests list their case by name.
inline void PrintTo(const PointCase& c, std::ostream* os) {
  *os << c.name;
}

class PointDecides : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointDecides, GameStateAndEvents) {
  const PointCase& c = GetParam();
  WorldOptions options;
  // Lowered to 1 so that a world already counts points on its first level, without playing up to a
  // later one.
  options.overrides = {Set("GameData", "startScoringFromLevel", 1)};
  options.save = [&](game::UserData& d) {
    d.currentLeaguePos = c.leaguePos;
    d.currentChampionshipIndex = c.championship;
  };
  SpineWorld world(std::move(options));
  // The fields below are set on the running game, so the scene gets its first frame before they
  // are touched.
  world.Frames(1);
  game::GameData& data = world.Data();
  // Set here and not in the save callback, because the last league can only be asked of a built
  // world.
  data.saved.SetCurrentLeagueIndex(c.leagueIndex < 0 ? ChampionshipOf(world).FinalLeague() : c.leagueIndex);
  data.saved.SetPlayerScore(c.player);
  data.saved.SetOpponentScore(c.opponent);
  data.match.GameState = c.before;
  // Drops the events of the start-up, so that the comparison below sees just those sent by
  // UpdateGameState.
  world.ClearTrace();
  world.Core().UpdateGameState();
  EXPECT_EQ(data.match.GameState, c.after);
  std::vector<std::string> sent;
  for (auto& e : world.Events("analytics")) sent.push_back(e["name"]);
  // Compares whole lists, so the order counts and an extra event fails as surely as a missing one.
  EXPECT_EQ(sent, c.events);
}

// The same lead decides differently by position. At position 0 a score of 3 wins the match; at
// position 3 a score of 4 to 0 still goes on, and 5 wins. That final gives LeagueWin in league 0
// but ChampionshipWin in league 2, the last of championship 0. A lost match sends tournament_fail
// at position 2 as well as in the final, whereas tournament_end needs a won final.
INSTANTIATE_TEST_SUITE_P(
    Points, PointDecides,
    ::testing::Values(
        PointCase{"MatchWon", 0, 0, 0, 3, 1, GameState::PlayerScored, GameState::GameWin, {"game_end"}},
        PointCase{"MatchGoesOn", 1, 0, 0, 2, 2, GameState::PlayerScored, GameState::PlayerScored, {}},
        PointCase{"FinalShortOfFive", 3, 0, 0, 4, 0, GameState::PlayerScored, GameState::PlayerScored, {}},
        PointCase{"FinalWon",
                  3,
                  0,
                  0,
                  5,
                  2,
                  GameState::PlayerScored,
                  GameState::LeagueWin,
                  {"game_end", "tournament_end"}},
        PointCase{"LastLeagueFinalWon",
                  3,
                  2,
                  0,
                  5,
                  0,
                  GameState::PlayerScored,
                  GameState::ChampionshipWin,
                  {"game_end", "tournament_end"}},
        PointCase{"FinalLost",
                  3,
                  1,
                  0,
                  1,
                  5,
                  GameState::OpponentScored,
                  GameState::GameLoose,
                  {"game_fail", "tournament_fail"}},
        PointCase{"MatchLost",
                  2,
                  0,
                  1,
                  0,
                  3,
                  GameState::OpponentScored,
                  GameState::GameLoose,
                  {"game_fail", "tournament_fail"}},
        PointCase{
            "OpponentPointGoesOn", 1, 0, 0, 0, 2, GameState::OpponentScored, GameState::OpponentScored, {}}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// Each test puts a world at a chosen place in the progression, sets the scores by hand and calls
// CheckScore, then reads the saved fields. No throw is played, so only the settling itself can
// move them.
class Settling : public ::testing::Test {
 protected:
  // Has to be called first in each test, since world is null until then. It is a method and not
  // SetUp because each test needs its own position.
  void StartAt(int leaguePos, int leagueIndex, int championship, int environment = 0) {
    WorldOptions options;
    options.overrides = {Set("GameData", "startScoringFromLevel", 1)};
    options.save = [=](game::UserData& d) {
      d.currentLeaguePos = leaguePos;
      d.currentLeagueIndex = leagueIndex;
      d.currentChampionshipIndex = championship;
      d.environmentIndex = environment;
    };
    world = std::make_unique<SpineWorld>(std::move(options));
    world->Frames(1);
    names = ChampionshipOf(*world).OpponentTeamsNames;
    // The tests use names[1] as the current opponent and expect names[2] after it, so fewer than
    // three names would index past the end.
    ASSERT_GE(names.size(), 3u);
    // A known opponent from the middle of the list, so that moving on by one gives names[2]
    // without wrapping.
    world->Data().saved.SetOpponentTeamName(names[1]);
  }
  std::unique_ptr<SpineWorld> world;
  std::vector<std::string> names;  // the current championship's opponents
};

// Position 1 is won at 3 points, so the match is settled: position 1 becomes 2, the score returns
// to 0 and the opponent moves from names[1] to names[2]. The environment stays, as the league is
// not finished.
TEST_F(Settling, WonMatchMovesToTheNextPositionAndPalette) {
  StartAt(1, 0, 0);
  game::GameData& data = world->Data();
  data.saved.SetPlayerScore(3);
  world->Core().CheckScore();
  EXPECT_EQ(data.saved.PlayerScore(), 0);
  EXPECT_EQ(data.saved.CurrentLeaguePos(), 2);
  EXPECT_EQ(data.saved.GameNumber(), 2);
  EXPECT_EQ(data.saved.ColorIndex(), 1);  // EnvTypes[0] is NonUnique
  EXPECT_EQ(data.saved.EnvironmentIndex(), 0);
  EXPECT_EQ(data.saved.OpponentTeamName(), names[2]);
}

// The two palettes have separate counters, and the environment type picks the one that moves; the
// ordinary one must still be 0 here.
TEST_F(Settling, WonMatchInABeachMovesTheBeachPaletteOnly) {
  StartAt(0, 0, 0, 1);  // EnvTypes[1] is Beach
  game::GameData& data = world->Data();
  data.saved.SetPlayerScore(3);
  world->Core().CheckScore();
  EXPECT_EQ(data.saved.BeachColorIndex(), 1);
  EXPECT_EQ(data.saved.ColorIndex(), 0);
}

// The final needs 5 points. Winning it takes league 0 to 1, position 3 to 0 and environment 2 to
// 3, while the colour index ends at 0. TournamentNumber is 1 here and 2 in the next test, where a
// whole championship is won.
TEST_F(Settling, WonFinalMovesToTheNextLeagueAndEnvironment) {
  StartAt(3, 0, 0, 2);
  game::GameData& data = world->Data();
  EXPECT_EQ(data.CurrentEnvironmentType(), game::EnvType::Stadium);
  EXPECT_EQ(data.PreviousEnvironmentType(), game::EnvType::NonUnique);
  data.saved.SetPlayerScore(5);
  world->Core().CheckScore();
  EXPECT_EQ(data.saved.CurrentLeaguePos(), 0);
  EXPECT_EQ(data.saved.CurrentLeagueIndex(), 1);
  EXPECT_EQ(data.saved.EnvironmentIndex(), 3);
  EXPECT_EQ(data.saved.ColorIndex(), 0);
  EXPECT_EQ(data.saved.TournamentNumber(), 1);
}

TEST_F(Settling, LastChampionshipStartsTheListOver) {
  StartAt(3, 0, 0);
  game::GameData& data = world->Data();
  // The final of the last league of the last championship.
  data.saved.SetCurrentChampionshipIndex(data.Single<game::ChampionshipManager>().FinalChampionship() - 1);
  data.saved.SetCurrentLeagueIndex(ChampionshipOf(*world).FinalLeague());
  data.saved.SetPlayerScore(5);
  world->Core().CheckScore();
  EXPECT_EQ(data.saved.CurrentChampionshipIndex(), 0);
  EXPECT_EQ(data.saved.CurrentLeagueIndex(), 0);
  EXPECT_EQ(data.saved.CurrentLeaguePos(), 0);
  EXPECT_EQ(data.saved.TournamentNumber(), 2);
}

// A loss costs the progress inside the league and nothing beyond it: position 3 falls back to 0,
// while league 1, championship 1 and environment 2 stay. The opponent still moves on, from
// names[1] to names[2].
TEST_F(Settling, LostMatchGoesBackToTheFirstMatchOfTheSameLeague) {
  StartAt(3, 1, 1, 2);
  game::GameData& data = world->Data();
  data.saved.SetOpponentScore(5);
  data.saved.SetPlayerScore(2);
  world->Core().CheckScore();
  EXPECT_EQ(data.saved.CurrentLeaguePos(), 0);
  EXPECT_EQ(data.saved.CurrentLeagueIndex(), 1);
  EXPECT_EQ(data.saved.CurrentChampionshipIndex(), 1);
  EXPECT_EQ(data.saved.EnvironmentIndex(), 2);
  EXPECT_EQ(data.saved.PlayerScore(), 0);
  EXPECT_EQ(data.saved.OpponentScore(), 0);
  EXPECT_EQ(data.saved.GameNumber(), 1);
  EXPECT_EQ(data.saved.OpponentTeamName(), names[2]);
}

// At 2 to 2 neither side has the 3 points that position 2 asks for, so CheckScore has to leave
// score, position and opponent as they were.
TEST_F(Settling, UnfinishedMatchChangesNothing) {
  StartAt(2, 0, 0);
  game::GameData& data = world->Data();
  data.saved.SetPlayerScore(2);
  data.saved.SetOpponentScore(2);
  world->Core().CheckScore();
  EXPECT_EQ(data.saved.CurrentLeaguePos(), 2);
  EXPECT_EQ(data.saved.PlayerScore(), 2);
  EXPECT_EQ(data.saved.OpponentTeamName(), names[1]);
}

TEST_F(Settling, LastOpponentNameWrapsToTheFirst) {
  StartAt(0, 0, 0);
  game::GameData& data = world->Data();
  data.saved.SetOpponentTeamName(names.back());
  world->Core().UpdateOpponentTeamName();
  EXPECT_EQ(data.saved.OpponentTeamName(), names.front());
  // A saved name that is not in the list gives the first opponent, just as the wrap from the last
  // one does.
  data.saved.SetOpponentTeamName("NOBODY");
  world->Core().UpdateOpponentTeamName();
  EXPECT_EQ(data.saved.OpponentTeamName(), names.front());
}

TEST(Money, WonMatchPaysItsPositionAndTheVideoMultipliesIt) {
  WorldOptions options;
  options.overrides = {Set("GameData", "startScoringFromLevel", 1)};
  options.save = [](game::UserData& d) {
    d.currentLeaguePos = 1;  // MoneyForAGame {25, 50, 75, 100}
    // One short of the 3 points that win position 1, so the single throw below decides the match.
    d.playerScore = 2;
  };
  SpineWorld world(std::move(options));
  world.Frames(1);
  world.Core().PlayButtonPressed();
  game::GameData& data = world.Data();
  // One zone before the finish, so that the next catch completes the level.
  data.match.CurrentZoneIndex = world.Level()->FinishZoneIndex() - 1;
  world.AimThrowCatch();
  EXPECT_EQ(data.match.GameState, GameState::GameWin);
  EXPECT_EQ(data.saved.Money(), 50);
  auto states = world.Events("state");
  // The trace is not cleared in this test, so this counts the state events since the world was
  // built.
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["money"], 50);
  EXPECT_EQ(states[0]["gameState"], "GameWin");
  world.Core().AddMoneyOnRewarded();
  // The reward adds 100 to the 50 already paid, which makes three times the match's pay in total.
  EXPECT_EQ(data.saved.Money(), 150);

  // The next level settles the match before it is built.
  world.Core().NextLevel();
  EXPECT_EQ(data.saved.CurrentLeaguePos(), 2);
  EXPECT_EQ(data.saved.PlayerScore(), 0);
  EXPECT_EQ(data.KeysCount(), 2);
}

// The same throw as above, but from a fresh save without the two earlier points, so the point
// counts and the match goes on.
TEST(Money, PointThatDoesNotWinPaysNothing) {
  WorldOptions options;
  options.overrides = {Set("GameData", "startScoringFromLevel", 1)};
  SpineWorld world(std::move(options));
  world.Frames(1);
  world.Core().PlayButtonPressed();
  world.Data().match.CurrentZoneIndex = world.Level()->FinishZoneIndex() - 1;
  world.AimThrowCatch();
  EXPECT_EQ(world.Data().match.GameState, GameState::PlayerScored);
  EXPECT_EQ(world.Data().saved.Money(), 0);
}

}  // namespace
