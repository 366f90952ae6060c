// A long run of points, won and lost at random, checked from its trace alone.

#include <gtest/gtest.h>

#include <random>

#include "TournamentTraceCheck.hpp"
#include "TournamentWorld.hpp"

namespace tournament_test {
namespace {

TEST(TournamentTrace, ALongRunFollowsTheRulesPointByPoint) {
  TournamentWorld world;
  // The fixed seed makes mt19937 give the same wins and losses on every run, so a failure can be
  // repeated.
  std::mt19937 random(21);
  int leagueWins = 0, championshipWins = 0, losses = 0;
  for (int point = 0; point < 600; ++point) {
    (random() % 4 != 0) ? world.WinPoint() : world.LosePoint();
    // Read before Next(), which picks its button from this same state and then sets up the next
    // level.
    const game::GameState decided = world.Data().match.GameState;
    leagueWins += decided == game::GameState::LeagueWin;
    championshipWins += decided == game::GameState::ChampionshipWin;
    losses += decided == game::GameState::GameLoose;
    world.Next();
  }
  const auto states = world.Events("state");
  ASSERT_EQ(states.size(), 600u);
  const auto faults = CheckStates(states, world.Data().tuning.DotsStack);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
  // The run went through every kind of settlement, the list of championships included.
  EXPECT_GT(leagueWins, 2);
  // At least four wins over a list of three championships means the championship index wrapped
  // from 2 back to 0.
  EXPECT_GT(championshipWins, 3);
  EXPECT_GT(losses, 5);
  EXPECT_GT(states.back()["tournamentNumber"].get<int>(), 4);
}

TEST(TournamentTrace, TheCheckFindsACounterThatBreaksTheRules) {
  TournamentWorld world;
  for (int point = 0; point < 12; ++point) {
    world.WinPoint();
    world.Next();
  }
  auto states = world.Events("state");
  ASSERT_TRUE(CheckStates(states, world.Data().tuning.DotsStack).empty());
  auto broken = states;
  broken[7]["leaguePos"] = broken[7]["leaguePos"].get<int>() + 1;
  EXPECT_FALSE(CheckStates(broken, world.Data().tuning.DotsStack).empty());
  broken = states;
  // Decided never reads gameNumber, so only the comparison with the counters settled from the
  // state before can catch this.
  broken[5]["gameNumber"] = broken[5]["gameNumber"].get<int>() + 1;
  EXPECT_FALSE(CheckStates(broken, world.Data().tuning.DotsStack).empty());
  broken = states;
  // gameState is not one of the compared counters, so this edit exercises the check against
  // Decided.
  broken[3]["gameState"] = "GameWin";
  EXPECT_FALSE(CheckStates(broken, world.Data().tuning.DotsStack).empty());
}

}  // namespace
}  // namespace tournament_test
