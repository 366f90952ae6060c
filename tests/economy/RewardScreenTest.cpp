// The section-progress reward screen: the bar and its percentage, one game's growth and the +10 %
// video, the unlock at 100 % with the shop-now button, a late video, and the developer cheat that
// puts the screen between a won match and the next game.

#include <gtest/gtest.h>

#include "core/save/ClothingSlot.hpp"
#include "economy/RewardScreenUI.hpp"
#include "economy/UnlockShopSectionsManager.hpp"
#include "platform/ui/Image.hpp"
#include "progression/GameUI.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using screen_test::Ads;
using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// Elements of the screen are looked up below this path. As it is a plain pointer, it must be
// turned into a std::string before a literal can be added to it.
constexpr const char* kTab = "UI/RewardScreen/Tab/";

// With script left false, clicking the video button grants the reward within the click. With
// script true the answer waits until the test calls AnswerReward, which lets a test close the
// screen in between.
ScreenOptions WithProgress(float progress, Ads ads = Ads::Ready, bool script = false) {
  ScreenOptions options;
  options.ads = ads;
  options.answersFromScript = script;
  // The progress is captured by value because the lambda is stored in the options and runs after
  // this function has returned.
  options.save = [progress](game::UserData& d) { d.sectionUnlockProgress = progress; };
  // The screen belongs to a design whose sections are earned one by one, not all open at once.
  options.overrides = {{"UnlockShopSectionsManager", "unlockAllAtStart", false}};
  return options;
}

game::RewardScreenUI& Screen(ScreenWorld& world) {
  return *world.engine.GetScene().Instance<game::RewardScreenUI>();
}
game::UnlockShopSectionsManager& Sections(ScreenWorld& world) {
  return *world.engine.GetScene().Instance<game::UnlockShopSectionsManager>();
}
// This is what the player sees, which trails the saved progress while the bar is growing.
float Fill(ScreenWorld& world) {
  return world.Find(std::string(kTab) + "BarBack/Bar")->GetComponent<platform::Image>()->FillAmount();
}
std::string Percent(ScreenWorld& world) {
  return world.TextOf(std::string(kTab) + "BarBack/Percent");
}
bool Shows(ScreenWorld& world, const std::string& element) {
  return world.Shown(kTab + element);
}

// Opens the screen as the later design would: the tab, one game's growth, the video offered.
void Open(ScreenWorld& world) {
  world.engine.GetScene().Instance<game::GameUI>()->ActivateRewardScreen();
  // This saves the progress plus 0.25 at once and starts the bar's growth from the old value. The
  // tests can therefore check the new saved value before any time passes.
  Screen(world).ProcessIncrementing();
  // When no ad is ready this leaves the video button hidden, while the refusal button still
  // appears.
  Screen(world).EnabelRvButton();
}

// Fill and text are listed separately because only the fill is kept within 0 and 1: a progress of
// 1.2 fills the bar to 1.0 but reads "120%".
struct PercentCase {
  const char* name;
  float progress;
  float fill;
  std::string text;
};

void PrintTo(const PercentCase& c, std::ostream* os) {
  *os << c.name;
}

class ProgressShown : public ::testing::TestWithParam<PercentCase> {};

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties. They go to the even
// neighbours 12 and 38, where rounding halves up would give 13.
TEST_P(ProgressShown, FillsTheBarAndRoundsHalvesToEven) {
  const PercentCase& c = GetParam();
  ScreenWorld world;
  Screen(world).UpdateProgress(c.progress);
  EXPECT_FLOAT_EQ(Fill(world), c.fill);
  EXPECT_EQ(Percent(world), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressShown,
                         ::testing::Values(PercentCase{"Eighth", 0.125f, 0.125f, "12%"},
                                           PercentCase{"ThreeEighths", 0.375f, 0.375f, "38%"},
                                           PercentCase{"Empty", 0.0f, 0.0f, "0%"},
                                           PercentCase{"Full", 1.0f, 1.0f, "100%"},
                                           PercentCase{"AboveFull", 1.2f, 1.0f, "120%"},
                                           PercentCase{"BelowEmpty", -0.2f, 0.0f, "-20%"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RewardScreen, OpeningGrowsTheBarByOneGameAndOffersTheVideo) {
  ScreenWorld world(WithProgress(0.1f));
  ASSERT_EQ(Sections(world).NextUnlockingSection(), 1) << "a new player wears only the body";
  Open(world);
  EXPECT_FLOAT_EQ(world.Data().saved.SectionUnlockProgress(), 0.35f);
  // The text still shows the old 10% although 0.35 is already saved, because bar and text catch up
  // over time.
  EXPECT_EQ(Percent(world), "10%");
  EXPECT_TRUE(world.Offers("RewardSectionProgressButtonPressed"));
  EXPECT_TRUE(Shows(world, "NoThanks"));
  EXPECT_FALSE(Shows(world, "NextGame"));
  // At 0.75 s the growth from 0.1 to 0.35 must be under way but not over. The wait below brings
  // the total to 1.55 s, by which time it has ended.
  world.Seconds(0.75);
  EXPECT_GT(Fill(world), 0.15f);
  EXPECT_LT(Fill(world), 0.3f);
  world.Seconds(0.8);
  EXPECT_FLOAT_EQ(Fill(world), 0.35f);
  EXPECT_EQ(Percent(world), "35%");
}

TEST(RewardScreen, WithoutAReadyAdTheVideoIsNotOffered) {
  ScreenWorld world(WithProgress(0.1f, Ads::None));
  Open(world);
  EXPECT_FALSE(Shows(world, "More"));
  EXPECT_TRUE(Shows(world, "NoThanks"));
}

TEST(RewardScreen, AWatchedVideoAddsTenPercentThenTheNextGameButtonComes) {
  ScreenWorld world(WithProgress(0.1f));
  Open(world);
  // The first growth is left to finish, so the click acts on a screen at rest at 35%.
  world.Seconds(1.6);
  ASSERT_TRUE(world.Ui().ClickByHandler("RewardSectionProgressButtonPressed"));
  // The reward is saved in the click itself: 0.35 + 0.10 = 0.45.
  EXPECT_FLOAT_EQ(world.Data().saved.SectionUnlockProgress(), 0.45f);
  EXPECT_FALSE(Shows(world, "More"));
  EXPECT_FALSE(Shows(world, "NoThanks"));
  // The next-game button must still be hidden 1.4 s after the reward and be there at 1.6 s.
  world.Seconds(1.4);
  EXPECT_FALSE(Shows(world, "NextGame"));
  world.Seconds(0.2);
  EXPECT_TRUE(world.Offers("NextLevelButtonPressed"));
  EXPECT_FALSE(Shows(world, "ShopNow"));
}

TEST(RewardScreen, ReachingFullUnlocksTheSectionAndOffersTheShopInstead) {
  ScreenWorld world(WithProgress(0.7f));
  Open(world);  // + 0.25
  world.Seconds(1.6);
  ASSERT_TRUE(world.Ui().ClickByHandler("RewardSectionProgressButtonPressed"));  // 0.95 + 0.1
  EXPECT_FLOAT_EQ(world.Data().saved.SectionUnlockProgress(), 1.0f) << "kept within 0–1";
  world.Seconds(0.75);
  // The second growth starts at 0.95, so the bar has to lie between that and full halfway through.
  EXPECT_GT(Fill(world), 0.95f);
  EXPECT_LT(Fill(world), 1.0f);
  world.Seconds(0.8);
  EXPECT_EQ(Percent(world), "100%");
  // The saved value was 1 right after the click and is back at 0 once the bar has filled, while
  // the text keeps showing 100%.
  EXPECT_FLOAT_EQ(world.Data().saved.SectionUnlockProgress(), 0.0f) << "the next section starts from 0";
  EXPECT_EQ(Sections(world).NextUnlockingSection(), 2);
  EXPECT_TRUE(world.Data().saved.UserClothingState()->Item(game::ClothingSlot::Shorts).UnlockedState);
  EXPECT_TRUE(world.Offers("RewardShopOpen"));
  // In the test above the next-game button had come 1.6 s after the reward. Here 3.55 s have
  // passed, so a button still pending would be visible by now.
  world.Seconds(2.0);
  EXPECT_FALSE(Shows(world, "NextGame")) << "the pending next-game button was dropped";
  EXPECT_TRUE(Shows(world, "ShopNow"));
}

TEST(RewardScreen, ASecondGrowthStartsFromTheSavedValue) {
  ScreenWorld world(WithProgress(0.0f));
  Open(world);  // to 0.25
  // Half a second is too short for the first growth to end, so the second one interrupts it.
  world.Seconds(0.5);
  Screen(world).ProcessIncrementingAfterReward();  // from 0.25, not from what the bar shows
  // The text jumps to the saved 25% as the new growth begins, then runs to 35%.
  EXPECT_EQ(Percent(world), "25%");
  EXPECT_FLOAT_EQ(Screen(world).oldProgress, 0.25f);
  world.Seconds(1.6);
  EXPECT_EQ(Percent(world), "35%");
}

TEST(RewardScreen, RepeatedRewardsNeverShowMoreThanAHundred) {
  ScreenWorld world(WithProgress(0.0f));
  Open(world);
  // The calls come without a frame between them. Uncapped they would add up to 0.25 + 12 × 0.1 =
  // 1.45, so each step has to respect the limit.
  for (int i = 0; i < 12; ++i) Screen(world).ProcessIncrementingAfterReward();
  EXPECT_LE(world.Data().saved.SectionUnlockProgress(), 1.0f);
  world.Seconds(1.6);
  EXPECT_EQ(Percent(world), "100%");
  EXPECT_LE(Fill(world), 1.0f);
}

TEST(RewardScreen, AVideoAnsweringAfterTheScreenClosedAddsItsProgressOnce) {
  ScreenWorld world(WithProgress(0.1f, Ads::Ready, true));
  Open(world);
  ASSERT_TRUE(world.Ui().ClickByHandler("RewardSectionProgressButtonPressed"));
  // The tab closes while the video is still unanswered, so the reward has to be credited without
  // an open screen.
  Screen(world).ActivateTab(false);
  EXPECT_TRUE(world.publisher->AnswerReward(true));
  EXPECT_FLOAT_EQ(world.Data().saved.SectionUnlockProgress(), 0.45f);
  // The first answer used up the pending request, so a second one finds nothing to answer and the
  // progress stays at 0.45.
  EXPECT_FALSE(world.publisher->AnswerReward(true));
  EXPECT_FLOAT_EQ(world.Data().saved.SectionUnlockProgress(), 0.45f);
}

TEST(RewardScreenCheat, PutsTheScreenBetweenAWonMatchAndTheNextGame) {
  ScreenOptions options;
  options.save = AtMatch(0, 2, 0);
  // The save here does not come from WithProgress, so the override that keeps sections locked at
  // the start has to be repeated beside the two cheat settings.
  options.overrides = {{"CheatManager", "cheatsEnabled", true},
                       {"CheatManager", "rewardScreenAfterWin", true},
                       {"UnlockShopSectionsManager", "unlockAllAtStart", false}};
  ScreenWorld world(options);
  world.WinPoint();
  // A negative result from Until fails the test, so the button has to appear within 10 seconds.
  ASSERT_GE(world.Until([&] { return world.Offers("GetMoneyMultNoButtonPressed"); }, 10.0), 0.0);
  ASSERT_TRUE(world.Ui().ClickByHandler("GetMoneyMultNoButtonPressed"));
  EXPECT_TRUE(Screen(world).IsOpen());
  EXPECT_FALSE(world.Shown("UI/LevelPassed/Tab"));
  EXPECT_FLOAT_EQ(world.Data().saved.SectionUnlockProgress(), 0.25f);
  // Refusing the money video normally starts the next level. With the cheat, that call is held
  // back until the reward screen is left.
  EXPECT_EQ(world.CountCalls("NextLevel"), 0);
  ASSERT_TRUE(world.Ui().ClickByHandler("Reward10NoButtonPressed"));
  EXPECT_EQ(world.CountCalls("NextLevel"), 1);
  EXPECT_TRUE(world.Data().match.isPlaying);
  EXPECT_FALSE(Screen(world).IsOpen());
  EXPECT_EQ(world.CountAds("OpenAd", "game_win"), 1);
}

TEST(RewardScreenCheat, IsOffWithoutTheCheat) {
  ScreenOptions options;
  options.save = AtMatch(0, 2, 0);
  ScreenWorld world(options);
  world.WinPoint();
  ASSERT_GE(world.Until([&] { return world.Offers("GetMoneyMultNoButtonPressed"); }, 10.0), 0.0);
  // The same click as in the test above now leads straight to the next level.
  ASSERT_TRUE(world.Ui().ClickByHandler("GetMoneyMultNoButtonPressed"));
  EXPECT_FALSE(Screen(world).IsOpen());
  EXPECT_EQ(world.CountCalls("NextLevel"), 1);
}

}  // namespace
