#pragma once

// Checks, from the trace alone, that the counters of consecutive "state" events follow the tournament
// rules: the point each event records, the game state it decided and how the match before it was
// settled. Works on any run's trace (an autoplay's too) whose points are only won and lost (no revive)
// and whose championships each name two or more opponent teams.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tournament_test {

struct StateCounters {
  int playerScore, opponentScore, leaguePos, leagueIndex, championshipIndex, gameNumber, tournamentNumber;
  int environmentIndex, colorIndex, beachColorIndex, snowColorIndex, parkColorIndex;
  static StateCounters Of(const nlohmann::json& e) {
    return {e["playerScore"],       e["opponentScore"],   e["leaguePos"],        e["leagueIndex"],
            e["championshipIndex"], e["gameNumber"],      e["tournamentNumber"], e["environmentIndex"],
            e["colorIndex"],        e["beachColorIndex"], e["snowColorIndex"],   e["parkColorIndex"]};
  }
  bool operator==(const StateCounters&) const = default;
};

// The counters once the match of state `p` is settled, before the next point.
inline StateCounters Settled(const nlohmann::json& p) {
  StateCounters s = StateCounters::Of(p);
  const int max = p["maxScore"];
  if (s.playerScore >= max) {
    s.playerScore = s.opponentScore = 0;
    ++s.gameNumber;
    const std::string env = p["env"];
    if (env == "Stadium")
      ++s.environmentIndex;
    else if (env == "Beach")
      ++s.beachColorIndex;
    else if (env == "Snow")
      ++s.snowColorIndex;
    else if (env == "Park")
      ++s.parkColorIndex;
    else
      ++s.colorIndex;
    if (++s.leaguePos >= p["matchCount"].get<int>()) {
      s.leaguePos = 0;
      if (++s.leagueIndex > p["leagueCount"].get<int>() - 1) {
        ++s.tournamentNumber;
        s.leagueIndex = 0;
        if (++s.championshipIndex >= p["championshipCount"].get<int>()) s.championshipIndex = 0;
      }
    }
  } else if (s.opponentScore >= max) {
    s.playerScore = s.opponentScore = 0;
    s.leaguePos = 0;
  }
  return s;
}

// What the point recorded in `c` decides.
inline std::string Decided(const nlohmann::json& c) {
  const int max = c["maxScore"], player = c["playerScore"], opponent = c["opponentScore"];
  const bool final = c["leaguePos"].get<int>() >= c["matchCount"].get<int>() - 1;
  if (c["after"] == "LevelPassed") {
    if (final && player >= max)
      return c["leagueIndex"].get<int>() >= c["leagueCount"].get<int>() - 1 ? "ChampionshipWin" : "LeagueWin";
    if (player >= max) return "GameWin";
    return "PlayerScored";
  }
  if (player >= max) return "GameWin";
  if (opponent >= max) return "GameLoose";
  return "OpponentScored";
}

// Every break of the rules in the run, described; empty when the run follows them. `dotsStack` is
// the points needed to win a match at each league position.
inline std::vector<std::string> CheckStates(const std::vector<nlohmann::json>& states,
                                            const std::vector<int>& dotsStack) {
  std::vector<std::string> faults;
  auto fault = [&](size_t i, const std::string& what) {
    faults.push_back("state " + std::to_string(i) + " (level " + states[i]["level"].dump() + "): " + what);
  };
  for (size_t i = 0; i < states.size(); ++i) {
    const nlohmann::json& c = states[i];
    const int pos = c["leaguePos"];
    if (pos < 0 || pos >= static_cast<int>(dotsStack.size()) ||
        c["maxScore"] != dotsStack[static_cast<size_t>(pos)])
      fault(i, "maxScore " + c["maxScore"].dump() + " at position " + std::to_string(pos));
    if (c["gameState"] != Decided(c))
      fault(i, "gameState " + c["gameState"].dump() + ", the rules give " + Decided(c));
    if (i == 0) continue;
    const nlohmann::json& p = states[i - 1];
    StateCounters expected = Settled(p);
    (c["after"] == "LevelPassed" ? expected.playerScore : expected.opponentScore) += 1;
    if (!(StateCounters::Of(c) == expected)) fault(i, "counters " + c.dump() + " after " + p.dump());
    const int level = p["level"].get<int>() + (p["after"] == "LevelPassed" ? 1 : 0);
    if (c["level"] != level) fault(i, "level " + c["level"].dump() + ", expected " + std::to_string(level));
    const int max = p["maxScore"];
    const bool settled = p["playerScore"].get<int>() >= max || p["opponentScore"].get<int>() >= max;
    if (settled && c["opponent"] == p["opponent"]) fault(i, "the same opponent after a settled match");
    if (!settled && c["opponent"] != p["opponent"]) fault(i, "a new opponent in the middle of a match");
  }
  return faults;
}

}  // namespace tournament_test
