#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "app/StraightPath.hpp"
#include "app/autoplay/ButtonChoice.hpp"
#include "app/autoplay/LevelReport.hpp"
#include "app/autoplay/ThrowPlanner.hpp"

namespace app {
namespace {

using autoplay_test::StraightPathAt;

TEST(ThrowPlannerTest, ClearanceCountsWhereTheDefenderWillBe) {
  ThrowPlanner planner(ThrowPlanner::Settings{10.0f, 0.0f, 1, 6.0f, 0.0f, 0.2f});
  std::vector<Hazard> standing = {{{3, 0, 5}, {0, 0, 0}, 1.0f}};
  EXPECT_NEAR(planner.Clearance(StraightPathAt(0), standing), 2.0f, 1e-5f);
  // Moving toward the path at 4 units/s: the disc passes z = 5 after 0.5 s, when the defender is at x = 1.
  std::vector<Hazard> closing = {{{3, 0, 5}, {-4, 0, 0}, 1.0f}};
  EXPECT_NEAR(planner.Clearance(StraightPathAt(0), closing), 0.0f, 1e-5f);
}

TEST(ThrowPlannerTest, ChoosesTheClearPathAndNeverABlockedOne) {
  ThrowPlanner planner(ThrowPlanner::Settings{20.0f, 0.0f, 1, 6.0f, 0.0f, 0.2f});
  std::vector<ThrowCandidate> candidates = {
      {-4, StraightPathAt(-4)}, {0, StraightPathAt(0)}, {4, StraightPathAt(4)}};
  std::vector<Hazard> defender = {{{0.5f, 0, 5}, {0, 0, 0}, 1.0f}};
  auto leftWall = [](glm::vec3 a, glm::vec3) { return a.x < -3.0f; };
  platform::Random random(7);
  for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(planner.Choose(candidates, defender, leftWall, random), 4.0f);
}

TEST(ThrowPlannerTest, TheSeedSpreadsTheChoiceAmongTheBestFew) {
  ThrowPlanner planner(ThrowPlanner::Settings{20.0f, 0.5f, 3, 6.0f, 0.0f, 0.2f});
  std::vector<ThrowCandidate> candidates;
  for (int m = -5; m <= 5; ++m)
    candidates.push_back({static_cast<float>(m), StraightPathAt(static_cast<float>(m))});
  auto open = [](glm::vec3, glm::vec3) { return false; };
  platform::Random a(1), b(1);
  std::set<int> picked;
  for (int i = 0; i < 50; ++i) {
    float first = planner.Choose(candidates, {}, open, a);
    EXPECT_FLOAT_EQ(first, planner.Choose(candidates, {}, open, b));  // same seed, same throws
    EXPECT_LE(std::abs(first), 1.5f + 1e-5f);  // the three straightest, give or take the noise
    picked.insert(static_cast<int>(std::lround(first)));
  }
  EXPECT_GT(picked.size(), 1u);
}

TEST(ButtonChoiceTest, TakesTheWayOnAndKeepsItsMindAboutAnOffer) {
  platform::Random random(3);
  ButtonChoice never(0.0f), always(1.0f);
  EXPECT_EQ(never.Choose({"ShopButtonPressed", "NextLevelButtonPressed"}, random), "NextLevelButtonPressed");
  EXPECT_EQ(never.Choose({"SettinsButtonPressed", "SoundButtonPressed"}, random), "");
  // Declining an offer whose "no thanks" has not appeared yet: wait, then decline.
  EXPECT_EQ(never.Choose({"DefendButtonPressed"}, random), "");
  EXPECT_EQ(never.Choose({"DefendButtonPressed", "DefendNoButtonPressed"}, random), "DefendNoButtonPressed");
  EXPECT_EQ(always.Choose({"GetMoneyMultButtonPressed", "GetMoneyMultNoButtonPressed"}, random),
            "GetMoneyMultButtonPressed");
  // The chest room: in through its door, chests while they are worth a tap, more keys or out.
  EXPECT_EQ(never.Choose({"OpenChestRoomButtonPressed"}, random), "OpenChestRoomButtonPressed");
  EXPECT_EQ(never.Choose({"UnlockChest", "UnlockChest"}, random), "UnlockChest");
  EXPECT_EQ(always.Choose({"GetKeysButtonPressed", "GetKeysNoButtonPressed"}, random),
            "GetKeysButtonPressed");
  EXPECT_EQ(never.Choose({"GetKeysButtonPressed", "GetKeysNoButtonPressed"}, random),
            "GetKeysNoButtonPressed");
  EXPECT_EQ(never.Choose({"CloseChestRoomButtonPressed"}, random), "CloseChestRoomButtonPressed");

  // A decision holds while the offer stays on screen, and is taken anew when it comes back.
  ButtonChoice even(0.5f);
  int watched = 0;
  for (int round = 0; round < 40; ++round) {
    std::string first = even.Choose({"DefendButtonPressed", "DefendNoButtonPressed"}, random);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(even.Choose({"DefendButtonPressed", "DefendNoButtonPressed"}, random), first);
    watched += first == "DefendButtonPressed";
    even.Choose({"NextLevelButtonPressed"}, random);  // the offer is gone
  }
  EXPECT_GT(watched, 5);
  EXPECT_LT(watched, 35);
}

// Without it the bot presses a refused offer again for ever (the trace grows without end).
TEST(ButtonChoiceTest, DeclinesAnOfferWhoseVideoWasRefused) {
  platform::Random random(3);
  ButtonChoice always(1.0f);
  const std::vector<std::string> offer = {"GetMoneyMultButtonPressed", "GetMoneyMultNoButtonPressed"};
  ASSERT_EQ(always.Choose(offer, random), "GetMoneyMultButtonPressed");
  always.VideoRefused();
  EXPECT_EQ(always.Choose(offer, random), "GetMoneyMultNoButtonPressed");
  EXPECT_EQ(always.Choose(offer, random), "GetMoneyMultNoButtonPressed");
  // The next offer is judged afresh.
  always.Choose({"NextLevelButtonPressed"}, random);
  EXPECT_EQ(always.Choose(offer, random), "GetMoneyMultButtonPressed");
}

TEST(LevelReportTest, OneLinePerLevelWithItsCounts) {
  std::ostringstream out;
  LevelReport report(out);
  report.Hear("level", {{"level", 11}, {"scoring", true}});
  report.Hear("throw", {{"fever", false}});
  report.Hear("call", {{"name", "RiskyMoment"}});
  report.Hear("throw", {{"fever", true}});
  report.Hear("call", {{"name", "StartFrisbeeThrow"}});
  EXPECT_FALSE(report.Hear("audio", {{"op", "oneshot"}}));
  EXPECT_TRUE(report.Hear("state", {{"after", "GameOver"},
                                    {"level", 11},
                                    {"playerScore", 1},
                                    {"opponentScore", 2},
                                    {"gameState", "OpponentScored"}}));
  report.Hear("level", {{"level", 12}, {"scoring", false}});
  report.Hear("state", {{"after", "LevelPassed"}, {"level", 12}});
  EXPECT_EQ(out.str(),
            "level 11 (scoring): lost, 2 throws, 1 hammer, 1 near miss, score 1-2 (OpponentScored)\n"
            "level 12: passed, 0 throws, 0 hammers, 0 near misses\n");
  EXPECT_EQ(report.LevelsEnded(), 2);
  EXPECT_EQ(report.Passed(), 1);
}

}  // namespace
}  // namespace app
