// The tournament rules as GameCore carries them out: what a point decides and how a finished match
// moves the counters, played through the entry points and the end-screen buttons.

#include <gtest/gtest.h>

#include "TournamentWorld.hpp"

namespace tournament_test {
namespace {

using game::GameState;

using Counters = MatchCounters;

// Both the starting check and the final check read the counters through here, so the two compare
// the same set of fields taken from the saved game.
Counters ReadCounters(game::GameData& d) {
  return MatchCounters::Of(d);
}

// One row of the table: a saved match, a single point played in it, and what must hold right after
// the point and again after the next level is set up. The rows are brace-initialised by position,
// so reordering these fields, or those of the counters, would silently give the numbers another
// meaning.
struct RowCase {
  const char* name;
  // The score here must still be undecided, at most 2 for either side in an ordinary match and 4
  // in a final, because a decided match would be settled while the world starts.
  Counters start;  // the saved counters when the game starts
  bool win;        // the point played
  GameState decided;
  // Paid with the deciding point, by league and position: position 2 of league 1 in championship 0
  // pays 31. A point that leaves the match open, or a lost match, pays 0.
  int prize;       // money the point adds
  // A lost match also changes these: MatchLost goes back to position 0 and meets t3 instead of t2,
  // but keeps its league index 1 and game number 6.
  Counters after;  // once the next level is set up
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RowCase.
// Failures then name the row instead of dumping its bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

class CounterTable : public ::testing::TestWithParam<RowCase> {};

// Checks each row in two stages, since a point and its settlement happen at different times. The
// point fixes the game state and pays the prize at once; the counters of a finished match move
// only when the next level is set up. In MatchWonNotAFinal, 2-1 at position 1 becomes a win worth
// 20, and after Next the score is 0-0, the position 2, the game number 5 and the opponent t2.
TEST_P(CounterTable, ThePointAndTheSettlementMoveTheCountersByTheRules) {
  const RowCase& c = GetParam();
  WorldOptions options;
  options.save = [&](game::UserData& d) {
    d.playerScore = c.start.playerScore;
    d.opponentScore = c.start.opponentScore;
    d.currentLeaguePos = c.start.leaguePos;
    d.currentLeagueIndex = c.start.leagueIndex;
    d.currentChampionshipIndex = c.start.championship;
    d.environmentIndex = c.start.environmentIndex;
    d.gameNumber = c.start.gameNumber;
    d.tournamentNumber = c.start.tournamentNumber;
    d.colorIndex = c.start.colorIndex;
    d.beachColorIndex = c.start.beachColorIndex;
    d.snowColorIndex = c.start.snowColorIndex;
    d.parkColorIndex = c.start.parkColorIndex;
    d.opponentTeamName = c.start.opponent;
    // Far enough into the game for points to count towards a match; the last check of the test
    // measures the level against this number.
    d.level = 30;
  };
  TournamentWorld world(std::move(options));
  game::GameData& data = world.Data();
  // A fatal check, because every later expectation assumes that the world started from exactly the
  // counters of the row.
  ASSERT_EQ(ReadCounters(data), c.start) << "the start itself settles nothing";
  // Taken before the point, so that the prize is checked as a difference and the money a save
  // starts with doesn't matter.
  const int money = data.saved.Money();

  c.win ? world.WinPoint() : world.LosePoint();
  // Has to be read before Next, while the state still describes the point just played.
  EXPECT_EQ(data.match.GameState, c.decided);
  EXPECT_EQ(data.saved.Money() - money, c.prize);
  auto states = world.Events("state");
  // One point must leave exactly one state event; the fatal check also protects the indexing
  // below.
  ASSERT_EQ(states.size(), 1u);
  // This tells only who won the point: a won final is traced as LevelPassed just like a plain
  // point. The gameState field below tells the two apart.
  EXPECT_EQ(states[0]["after"], c.win ? "LevelPassed" : "GameOver");
  EXPECT_EQ(states[0]["gameState"], game::GameStateName(c.decided));

  // Moves on from the end screen to the next level, which is where a finished match is settled.
  // When the match goes on, only the score differs from the start: 0-0 has become 1-0 in
  // PointWonMatchGoesOn.
  world.Next();
  EXPECT_EQ(ReadCounters(data), c.after);
  // The level follows the point and not the match: a won point leads to 31 even in an open match,
  // and a lost one repeats 30.
  EXPECT_EQ(data.saved.Level(), c.win ? 31 : 30);
}

// Championship 0 (TWO) has leagues paying 10/20/30/40 and 11/21/31/41; DotsStack {3, 3, 3, 5}.
// Environment types by index: 0 NonUnique, 1 Beach, 2 NonUnique, 3 Stadium, 5 Park, 7 Snow; the
// final (position 3) is always played in the stadium.
INSTANTIATE_TEST_SUITE_P(Rows, CounterTable,
                         ::testing::Values(RowCase{"PointWonMatchGoesOn",
                                                   {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, "t1"},
                                                   true,
                                                   GameState::PlayerScored,
                                                   0,
                                                   {1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, "t1"}},
                                           RowCase{"PointLostMatchGoesOn",
                                                   {1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, "t1"},
                                                   false,
                                                   GameState::OpponentScored,
                                                   0,
                                                   {1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, "t1"}},
                                           RowCase{"MatchWonNotAFinal",
                                                   {2, 1, 1, 0, 0, 4, 1, 0, 5, 0, 0, 0, "t1"},
                                                   true,
                                                   GameState::GameWin,
                                                   20,
                                                   {0, 0, 2, 0, 0, 5, 1, 0, 6, 0, 0, 0, "t2"}},
                                           RowCase{"MatchWonOnTheBeach",
                                                   {2, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, "t2"},
                                                   true,
                                                   GameState::GameWin,
                                                   10,
                                                   {0, 0, 1, 0, 0, 2, 1, 1, 0, 1, 0, 0, "t3"}},
                                           RowCase{"MatchWonInThePark",
                                                   {2, 0, 0, 0, 0, 1, 1, 5, 0, 0, 0, 0, "t3"},
                                                   true,
                                                   GameState::GameWin,
                                                   10,
                                                   {0, 0, 1, 0, 0, 2, 1, 5, 0, 0, 0, 1, "t1"}},
                                           RowCase{"MatchWonInTheSnow",
                                                   {2, 0, 2, 1, 0, 1, 1, 7, 0, 0, 0, 0, "t1"},
                                                   true,
                                                   GameState::GameWin,
                                                   31,
                                                   {0, 0, 3, 1, 0, 2, 1, 7, 0, 0, 1, 0, "t2"}},
                                           RowCase{"FinalPointShortOfFive",
                                                   {3, 1, 3, 0, 0, 4, 1, 2, 0, 0, 0, 0, "t1"},
                                                   true,
                                                   GameState::PlayerScored,
                                                   0,
                                                   {4, 1, 3, 0, 0, 4, 1, 2, 0, 0, 0, 0, "t1"}},
                                           RowCase{"LeagueFinalWonMoreLeaguesFollow",
                                                   {4, 0, 3, 0, 0, 4, 1, 2, 0, 0, 0, 0, "t1"},
                                                   true,
                                                   GameState::LeagueWin,
                                                   40,
                                                   {0, 0, 0, 1, 0, 5, 1, 3, 0, 0, 0, 0, "t2"}},
                                           RowCase{"LastLeagueFinalWon",
                                                   {4, 2, 3, 1, 0, 8, 2, 2, 0, 0, 0, 0, "t3"},
                                                   true,
                                                   GameState::ChampionshipWin,
                                                   41,
                                                   {0, 0, 0, 0, 1, 9, 3, 3, 0, 0, 0, 0, "o1"}},
                                           RowCase{"OneLeagueChampionshipFinalWon",
                                                   {4, 0, 3, 0, 1, 3, 1, 6, 0, 0, 0, 0, "o2"},
                                                   true,
                                                   GameState::ChampionshipWin,
                                                   40,
                                                   {0, 0, 0, 0, 2, 4, 2, 7, 0, 0, 0, 0, "w1"}},
                                           RowCase{"LastChampionshipWrapsToTheFirst",
                                                   {4, 0, 3, 1, 2, 3, 1, 0, 0, 0, 0, 0, "w1"},
                                                   true,
                                                   GameState::ChampionshipWin,
                                                   41,
                                                   {0, 0, 0, 0, 0, 4, 2, 1, 0, 0, 0, 0, "t1"}},
                                           RowCase{"MatchLost",
                                                   {1, 2, 2, 1, 0, 6, 1, 1, 3, 2, 0, 0, "t2"},
                                                   false,
                                                   GameState::GameLoose,
                                                   0,
                                                   {0, 0, 0, 1, 0, 6, 1, 1, 3, 2, 0, 0, "t3"}},
                                           RowCase{"FinalLost",
                                                   {2, 4, 3, 0, 1, 6, 1, 2, 0, 0, 0, 0, "o1"},
                                                   false,
                                                   GameState::GameLoose,
                                                   0,
                                                   {0, 0, 0, 0, 1, 6, 1, 2, 0, 0, 0, 0, "o2"}},
                                           RowCase{"FinalOpponentPointGoesOn",
                                                   {2, 3, 3, 0, 0, 6, 1, 2, 0, 0, 0, 0, "t1"},
                                                   false,
                                                   GameState::OpponentScored,
                                                   0,
                                                   {2, 4, 3, 0, 0, 6, 1, 2, 0, 0, 0, 0, "t1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// No point is played here: building the world alone must settle the saved match, as after a game
// closed between the deciding point and the next level.
TEST(Tournament, AMatchDecidedBeforeTheGameClosedIsSettledAtTheNextStart) {
  WorldOptions options;
  options.save = [](game::UserData& d) {
    d.level = 20;
    // Three points win a match outside the final, so 3-1 at position 1 is already won although the
    // position hasn't moved yet.
    d.playerScore = 3;
    d.opponentScore = 1;
    d.currentLeaguePos = 1;
    d.opponentTeamName = "t1";
  };
  TournamentWorld world(std::move(options));
  game::GameData& data = world.Data();
  // Settled as a normal win would be: the score is cleared, position 1 becomes 2, and t2 follows
  // t1 as the opponent.
  EXPECT_EQ(data.saved.PlayerScore(), 0);
  EXPECT_EQ(data.saved.CurrentLeaguePos(), 2);
  EXPECT_EQ(data.saved.GameNumber(), 2);
  EXPECT_EQ(data.saved.OpponentTeamName(), "t2");
  EXPECT_TRUE(world.Events("state").empty()) << "no end screen for it";
}

// The default options carry no save function, so the opponent's name has to be filled in by the
// start itself.
TEST(Tournament, ANewSaveMeetsTheChampionshipsFirstTeam) {
  TournamentWorld world;
  EXPECT_EQ(world.Data().saved.OpponentTeamName(), "t1");
}

// Wins a match in championship 2 so that a new opponent is set up, then looks at the clothing
// saved for that opponent.
TEST(Tournament, TheOpponentsOfAWorldCupWearEverySection) {
  WorldOptions options;
  options.save = [](game::UserData& d) {
    d.level = 20;
    d.currentChampionshipIndex = 2;
    // One point short of the three that win an ordinary match, so the single point below finishes
    // it and Next brings the new opponent.
    d.playerScore = 2;
  };
  TournamentWorld world(std::move(options));
  world.WinPoint();
  world.Next();
  const game::ClothingState* opponents = world.Data().saved.OpponentClothingState();
  // The clothing state comes back as a pointer, so a null has to stop the test before the loop
  // dereferences it.
  ASSERT_NE(opponents, nullptr);
  // Goes through the game's own slot list, so a slot added there is checked here without changing
  // the test.
  for (game::ClothingSlot slot : game::kClothingSlots) EXPECT_TRUE(opponents->Item(slot).UnlockedState);
}

}  // namespace
}  // namespace tournament_test
