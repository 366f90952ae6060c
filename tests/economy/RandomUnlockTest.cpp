// The random unlock's highlight: its slowing intervals, its run time, the item it stops on, and a run
// stopped part-way, which leaves the shop open to presses with nothing spent or granted.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <map>

#include "ShopWorld.hpp"
#include "economy/UnlockHighlight.hpp"
#include "platform/random/Random.hpp"

namespace {

using namespace shop_test;
constexpr const char* kBuy = "UnlockRandomButtonPressed";
constexpr float kFrame = 1.0f / 60.0f;

TEST(UnlockHighlight, SlowsDownFromFirstToLastIntervalWithTheDefaults) {
  game::UnlockHighlight highlight({}, 8, 100.0f);
  std::vector<float> intervals = {highlight.Interval()};
  while (intervals.size() < 9) {
    if (highlight.Advance(kFrame)) intervals.push_back(highlight.Interval());
  }
  const std::vector<float> expected = {0.58f, 0.64f, 0.70f, 0.76f, 0.82f, 0.88f, 0.94f, 1.0f, 1.0f};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(intervals[i], expected[i], 1e-4f) << "switch " << i;
}

TEST(UnlockHighlight, TheSecondHalfOfTheRunTakesItsOwnIntervals) {
  game::UnlockHighlightTuning tuning;
  tuning.unlockShopAnimSwitchSpeedMaxSt2 = 2.0f;
  tuning.unlockShopAnimSwitchSpeedMinSt2 = 2.0f;
  game::UnlockHighlight highlight(tuning, 4, 2.0f);
  float lastInterval = highlight.Interval();
  while (!highlight.Finished()) {
    if (highlight.Advance(kFrame)) lastInterval = highlight.Interval();
  }
  // Switches at 0.58 and 1.22 s; the second one, past half the run, takes the second-half pair.
  EXPECT_NEAR(lastInterval, 2.0f, 1e-4f);
}

struct StopCase {
  float runTime;
  int items;
  int stopsOn;  // the switches before the run time, wrapped over the items
};

// Tests list their case by run time and item count.
inline void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.runTime << " s over " << c.items << " items";
}

class UnlockHighlightStops : public testing::TestWithParam<StopCase> {};

// Switches fall at 0.58, 1.22, 1.92, 2.68, 3.50 and 4.38 s with the defaults.
TEST_P(UnlockHighlightStops, OnTheItemTheSwitchesReach) {
  const StopCase c = GetParam();
  game::UnlockHighlight highlight({}, c.items, c.runTime);
  while (!highlight.Finished()) highlight.Advance(kFrame);
  EXPECT_EQ(highlight.Current(), c.stopsOn);
}

INSTANTIATE_TEST_SUITE_P(Runs, UnlockHighlightStops,
                         testing::Values(StopCase{3.0f, 6, 4}, StopCase{4.0f, 6, 5}, StopCase{4.0f, 4, 1},
                                         StopCase{5.0f, 3, 0}, StopCase{0.5f, 5, 0}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                           return std::to_string(static_cast<int>(info.param.runTime * 10)) + "tenths_" +
                                  std::to_string(info.param.items) + "items";
                         });

TEST(UnlockHighlight, RunsThreeToFiveSecondsAndEachSeedDrawsItsOwn) {
  std::map<int, int> tenths;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    platform::Random random(seed);
    const float t = game::UnlockHighlight::DrawRunTime({}, random);
    ASSERT_GE(t, 3.0f);
    ASSERT_LE(t, 5.0f);
    ++tenths[static_cast<int>(t * 10.0f)];
    platform::Random again(seed);
    EXPECT_EQ(game::UnlockHighlight::DrawRunTime({}, again), t);
  }
  EXPECT_GT(tenths.size(), 15u) << "spread over the range";
}

// A run in the shipped shop lasts its drawn time plus half its last interval, and grants the item the
// highlight rests on.
TEST(RandomUnlock, InTheShopLastsThreeToFiveAndAHalfSecondsAndGrantsTheHighlightedItem) {
  for (uint64_t seed : {3u, 11u, 29u}) {
    ShopWorld world(Save(1000));
    world.engine.GetRandom().Seed(seed);
    world.Press("ShopButtonPressed");
    world.Press(kBuy);
    int highlighted = -1;
    double seconds = 0.0;
    while (world.ShopEvents().empty() && seconds < 8.0) {
      const auto states = world.ItemStates(ShopSection::Body);
      for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == ShopItemState::PickedForUnlock) highlighted = static_cast<int>(i);
      world.Frames(1);
      seconds += 1.0 / 60.0;
    }
    ASSERT_EQ(world.ShopEvents().size(), 1u) << "seed " << seed;
    EXPECT_GE(seconds, 3.0);
    EXPECT_LE(seconds, 5.6);
    EXPECT_EQ(world.ShopEvents()[0]["item"], highlighted) << "seed " << seed;
  }
}

// The ways a run can be cut short: the shop closed by the screen flow, its tab hidden, the screen
// disabled.
struct Interruption {
  const char* name;
  void (*stop)(ShopWorld&);
};

// Tests list their case by name.
inline void PrintTo(const Interruption& c, std::ostream* os) {
  *os << c.name;
}

class RandomUnlockStopped : public testing::TestWithParam<Interruption> {};

TEST_P(RandomUnlockStopped, ReleasesTheLockAndSpendsAndGrantsNothing) {
  ShopWorld world(Save(500));
  world.Press("ShopButtonPressed");
  world.Press(kBuy);
  world.Seconds(1.5);
  ASSERT_TRUE(world.Locked());
  GetParam().stop(world);
  world.Seconds(6);
  EXPECT_FALSE(world.Locked());
  EXPECT_TRUE(world.ShopEvents().empty());
  EXPECT_EQ(world.Data().saved.Money(), 500);
  EXPECT_EQ(world.Stored().money, 500);
  for (int i = 1; i < 10; ++i) EXPECT_FALSE(world.Data().saved.UserClothingState()->Body.IsUnlocked(i)) << i;

  // The shop works as before: open, nothing highlighted, and a purchase goes through.
  world.Shop().GetObject().SetActive(true);
  world.Press("ShopButtonPressed");
  ASSERT_TRUE(world.Shop().IsOpen());
  for (ShopItemState state : world.ItemStates(ShopSection::Body))
    EXPECT_NE(state, ShopItemState::PickedForUnlock);
  ASSERT_TRUE(world.Press(kBuy));
  world.Seconds(6);
  EXPECT_EQ(world.ShopEvents().size(), 1u);
  EXPECT_EQ(world.Data().saved.Money(), 400);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RandomUnlockStopped,
    testing::Values(Interruption{"StartScreen", [](ShopWorld& w) { w.Core().GoToStartScreenRestart(); }},
                    Interruption{"ScreenFlow",
                                 [](ShopWorld& w) {
                                   w.engine.GetScene().Instance<game::GameUI>()->AcivateStartScreenUI();
                                 }},
                    Interruption{"TabHidden", [](ShopWorld& w) { w.Find("UI/Shop/Tab")->SetActive(false); }},
                    Interruption{"ScreenDisabled",
                                 [](ShopWorld& w) { w.Shop().GetObject().SetActive(false); }}),
    [](const testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });

TEST(RandomUnlock, ASceneTornDownMidRunEndsCleanly) {
  auto world = std::make_unique<ShopWorld>(Save(500));
  world->Press("ShopButtonPressed");
  world->Press(kBuy);
  world->Seconds(1);
  ASSERT_TRUE(world->Locked());
  EXPECT_NO_THROW(world.reset());
}

}  // namespace
