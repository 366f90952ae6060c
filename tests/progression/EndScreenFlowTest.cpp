// The end screens over time: the continue countdown, the decline lock, the money multiplier, and a
// way on whatever the screen lacks.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "platform/ui/Image.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using game::GameState;
using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// Plays the end screens frame by frame and checks when things happen as well as what is shown.
// Each test saves a match position, wins or loses one point, then waits on the scene until an
// element is shown or a button's handler is offered. The countdown, the decline lock and the money
// multiplier are measured this way. The last tests delete elements or withhold ads, and check that
// some button still leads on.
constexpr const char* kOver = "UI/GameOver/Tab/";
constexpr const char* kPassed = "UI/LevelPassed/Tab/";

// The prefix already ends in a slash, so nested elements are given as a path: "ContinueTimer/Ring"
// becomes "UI/GameOver/Tab/ContinueTimer/Ring".
std::string Over(const std::string& element) {
  return kOver + element;
}
std::string Passed(const std::string& element) {
  return kPassed + element;
}

// The continue experiment is on unless a test passes false, and with it on a lost point opens the
// countdown panel before the player can go on.
ScreenOptions Options(std::function<void(game::UserData&)> save, bool experiment = true) {
  ScreenOptions options;
  options.save = std::move(save);
  options.continueExperiment = experiment;
  return options;
}

// --- The continue countdown -----------------------------------------------------------------------

struct Step {
  std::string text;
  double at;  // seconds since the panel opened
};

// Samples the counter and the ring on each frame while the panel is open, and records a step
// whenever the text changes. Times are frame counts divided by 60, taken from the frame where the
// panel was first seen.
TEST(ContinueCountdown, CountsFiveToOneAfterADelayThenHandsOverToTheNextPointButton) {
  ScreenWorld world(Options(AtMatch(0, 0, 0)));
  world.LosePoint();
  ASSERT_GE(world.Until([&] { return world.Shown(Over("ContinueTimer")); }), 0.0);
  const int opened = world.Frame();
  // The opening text is recorded by hand at time 0, because the loop notes only changes.
  std::vector<Step> steps{{world.TextOf(Over("ContinueTimer/Counter")), 0.0}};
  float lastFill = 1.0f;
  bool fillFalls = true;
  // The cap of 600 frames, ten seconds, ends the loop if the panel never closes; the checks below
  // then fail instead of the test hanging.
  while (world.Shown(Over("ContinueTimer")) && world.Frame() - opened < 60 * 10) {
    world.Frames(1);
    std::string now = world.TextOf(Over("ContinueTimer/Counter"));
    if (now != steps.back().text) steps.push_back({now, (world.Frame() - opened) / 60.0});
    float fill = world.Find(Over("ContinueTimer/Ring"))->GetComponent<platform::Image>()->FillAmount();
    // An equal fill is accepted, as the ring may stand still during the delay before the count.
    fillFalls = fillFalls && fill <= lastFill;
    lastFill = fill;
  }
  const double closed = (world.Frame() - opened) / 60.0;
  // The panel appears (0.3 s), waits a second, then counts whole seconds.
  ASSERT_EQ(steps.size(), 5u);
  const char* expected[] = {"5", "4", "3", "2", "1"};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].text, expected[i]);
    if (i > 0) {
      // "4" is due at 1.3 + 1 = 2.3 s and "1" at 5.3 s. The tolerance is about two frames at 60
      // per second.
      EXPECT_NEAR(steps[i].at, 1.3 + static_cast<double>(i), 0.034) << steps[i].text;
    }
  }
  EXPECT_TRUE(fillFalls);
  EXPECT_FLOAT_EQ(lastFill, 0.0f);
  // Five seconds counted, then the removal (0.3 s) plays.
  EXPECT_NEAR(closed, 1.3 + 5.0 + 0.3, 0.05);
  EXPECT_TRUE(world.Shown(Over("NextPointAB")));
  EXPECT_TRUE(world.Offers("RestartButtonPressed"));
  EXPECT_FALSE(world.Shown(Over("ReviveAB")));
  EXPECT_FALSE(world.Shown(Over("NoThanks")));
  EXPECT_TRUE(world.Shown(Over("Smile")));
}

// The counter falls from 1.1 towards 0.8 within each second and jumps back at the next number. A
// steady fall gives about 1.094 at 0.02 s, 0.944 at 0.52 s and 0.809 at 0.97 s, which is where the
// three samples are taken.
TEST(ContinueCountdown, TheCounterShrinksThroughEachSecond) {
  ScreenWorld world(Options(AtMatch(0, 0, 0)));
  world.LosePoint();
  ASSERT_GE(world.Until([&] { return world.Shown(Over("ContinueTimer")); }), 0.0);
  auto scale = [&] { return world.Find(Over("ContinueTimer/Counter"))->GetTransform().LocalScale().x; };
  EXPECT_FLOAT_EQ(scale(), 1.1f);
  world.Seconds(1.3 + 1.0 + 0.02);  // just after the step to "4"
  const float justAfter = scale();
  world.Seconds(0.5);
  const float halfway = scale();
  world.Seconds(0.45);
  const float late = scale();
  EXPECT_NEAR(justAfter, 1.1f, 0.02f);
  EXPECT_NEAR(halfway, 0.95f, 0.02f);
  EXPECT_LT(late, halfway);
  EXPECT_GE(late, 0.8f);
}

// The opponent already has two points, so this lost point decides the match, unlike the tests that
// start from no points. While the panel is open, neither the lost bar nor the restart may show.
TEST(ContinueCountdown, ALostMatchShowsTheDontLoseNoticeAndRunsTheLostBarAfterThePanel) {
  ScreenWorld world(Options(AtMatch(0, 0, 2)));
  world.LosePoint();
  ASSERT_EQ(world.Data().match.GameState, GameState::GameLoose);
  ASSERT_GE(world.Until([&] { return world.Shown(Over("ContinueTimer")); }), 0.0);
  EXPECT_TRUE(world.Shown(Over("ContinueTimer/DontLose")));
  EXPECT_FALSE(world.Shown(Over("LeagueProgress")));
  EXPECT_FALSE(world.Offers("RestartButtonPressed"));
  ASSERT_GE(world.Until([&] { return !world.Shown(Over("ContinueTimer")); }), 0.0);
  world.Seconds(1.2);
  EXPECT_TRUE(world.Shown(Over("LeagueProgress")));
  EXPECT_TRUE(world.Shown(Over("NextPointAB")));
  EXPECT_FALSE(world.Shown(Over("NoThanks")));
  EXPECT_FALSE(world.Shown(Over("MainButton")));
  // The money counter comes 3 s after the panel closed, the menu at once.
  world.Seconds(2.0);
  bool money = false, menu = false;
  // The changes are searched as a history, so an element counts if it was switched on at some
  // time, whatever its state now.
  for (auto& [change, frame] : world.ScreenChanges()) {
    money = money || change == "+Money";
    menu = menu || change == "+ShopButtons";
  }
  EXPECT_TRUE(money);
  EXPECT_TRUE(menu);
}

TEST(ContinueCountdown, WithTheExperimentOffALostPointOffersTheReviveAtOnce) {
  ScreenWorld world(Options(AtMatch(0, 0, 0), false));
  world.LosePoint();
  const double opened = world.Until([&] { return world.Shown(Over("Revive")); });
  // Until returns the seconds it waited, here from the lost point to the revive offer; the other
  // tests treat a negative result as a condition that never came.
  EXPECT_NEAR(opened, 2.0, 0.02);
  EXPECT_TRUE(world.Offers("DefendButtonPressed"));
  EXPECT_TRUE(world.Shown(Over("NoThanks")));
  EXPECT_FALSE(world.Shown(Over("ContinueTimer")));
}

// --- The decline lock -----------------------------------------------------------------------------

struct LockCase {
  const char* name;
  // In seconds, added to a fixed second: 3 locks the button for 4 s, and 0 still locks it for 1 s.
  float remoteDelay;
  bool win;  // the level-passed screen's decline after a won match, else the game-over one
};

// Tests list their case by name.
inline void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.name;
}

class DeclineLock : public ::testing::TestWithParam<LockCase> {};

// Waits first for the button to be visible and only then starts timing, so the screen's own
// opening delay does not count towards the lock. The lock ends when the button's handler is
// offered.
TEST_P(DeclineLock, TheDeclineButtonWaitsOnePlusTheRemoteDelay) {
  const LockCase& c = GetParam();
  // The win case starts at two points because the decline button belongs to a won match; a merely
  // won point offers the main button. The experiment is off so that no countdown panel takes part
  // in the timing.
  ScreenOptions options = Options(c.win ? AtMatch(0, 2, 0) : AtMatch(0, 0, 0), false);
  options.overrides = {{"BrellowManager", "defaultNoThanksDelay", c.remoteDelay}};
  ScreenWorld world(options);
  if (c.win) {
    world.WinPoint();
  } else {
    world.LosePoint();
  }
  const std::string decline = std::string(c.win ? kPassed : kOver) + "NoThanks";
  const char* handler = c.win ? "GetMoneyMultNoButtonPressed" : "DefendNoButtonPressed";
  ASSERT_GE(world.Until([&] { return world.Shown(decline); }), 0.0);
  const double lock = 1.0 + c.remoteDelay;
  const double unlocked = world.Until([&] { return world.Offers(handler); });
  EXPECT_NEAR(unlocked, lock, 0.034);
  // Its label fades in over half a second once it can be pressed.
  auto alpha = [&] { return world.Find(decline + "/Label")->GetComponent<platform::Text>()->color.a; };
  // Read as soon as the button can be pressed, so the label must still be near the start of its
  // fade.
  EXPECT_LT(alpha(), 0.5f);
  world.Seconds(0.55);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(RemoteDelays, DeclineLock,
                         ::testing::Values(LockCase{"GameOverDefault", 3.0f, false},
                                           LockCase{"GameOverShort", 1.0f, false},
                                           LockCase{"LevelPassedDefault", 3.0f, true},
                                           LockCase{"LevelPassedNone", 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Money ------------------------------------------------------------------------------------------

TEST(MoneyMultiplier, AWatchedVideoPaysThreeTimesAndBringsTheMainButtonBack) {
  ScreenWorld world(Options(AtMatch(0, 2, 0)));
  const int before = world.Data().saved.Money();
  world.WinPoint();
  // The plain prize is paid with the point itself, before the screen has offered anything, so
  // leaving without a video loses nothing.
  EXPECT_EQ(world.Data().saved.Money(), before + 25);
  ASSERT_GE(world.Until([&] { return world.Offers("GetMoneyMultButtonPressed"); }), 0.0);
  EXPECT_EQ(world.TextOf(Passed("EarnedMoney/Holder/Amount")), "$25");
  EXPECT_EQ(world.TextOf(Passed("MoneyMult/Label")), "GET $75");
  EXPECT_EQ(world.TextOf(Passed("NoThanks/Label")), "$25 IS ENOUGH");

  world.WatchMoneyMultVideo();
  // The multiplied sum replaces the plain prize rather than adding to it: 25 was already paid, so
  // the video brings another 50 and the total gain is 75.
  EXPECT_EQ(world.Data().saved.Money(), before + 75);
  EXPECT_EQ(world.TextOf(Passed("EarnedMoney/Holder/Amount")), "$75");
  EXPECT_TRUE(world.Shown(Passed("EarnedMoney/Holder")));
  EXPECT_TRUE(world.Data().match.isMoneyAddedByMult);
  EXPECT_TRUE(world.Shown(Passed("MainButton")));
  EXPECT_FLOAT_EQ(world.HeightOf(Passed("MainButton")), 296.0f);
  EXPECT_EQ(world.TextOf(Passed("MainButton/Label")), "NEXT GAME");
  EXPECT_FALSE(world.Shown(Passed("MoneyMult")));
  EXPECT_FALSE(world.Shown(Passed("NoThanks")));
  EXPECT_EQ(world.CountAds("Rewarded", "double_mfzs"), 1);

  // A second answer, or a second tap on a button that is gone, pays nothing more.
  world.WatchMoneyMultVideo();
  EXPECT_EQ(world.Data().saved.Money(), before + 75);
  // The balance alone could hide a repeated call that paid nothing, so the calls are counted as
  // well.
  EXPECT_EQ(world.CountCalls("AddMoneyOnRewarded"), 1);
}

// The level-won screen's main button shows the "level_win" interstitial before it leads on, except
// once right after a watched money multiplier (the banner still comes back).
TEST(MoneyMultiplier, TheNextButtonSkipsTheLevelWinAdOnceAfterAWatchedMultiplier) {
  ScreenWorld world(Options(AtMatch(0, 2, 0)));
  world.WinPoint();
  ASSERT_GE(world.Until([&] { return world.Offers("GetMoneyMultButtonPressed"); }), 0.0);
  world.WatchMoneyMultVideo();
  ASSERT_TRUE(world.Offers("NextLevelButtonPressed"));
  // Banners may have opened before this, so the press is measured against the count so far.
  const int banners = world.CountAds("OpenAd", "banner");
  ASSERT_TRUE(world.Ui().ClickByHandler("NextLevelButtonPressed"));
  EXPECT_EQ(world.CountAds("OpenAd", "banner"), banners + 1);
  EXPECT_EQ(world.CountAds("OpenAd", "level_win"), 0);
  // Pressing the button clears the flag that the video set. If it stayed set, the advert would be
  // skipped on later presses too.
  EXPECT_FALSE(world.Data().match.isMoneyAddedByMult);
  EXPECT_EQ(world.CountCalls("NextLevel"), 1) << "and the button still leads on";

  world.Frames(2);
  world.WinPoint();  // the first point of the next match: the main button leads on
  ASSERT_GE(world.Until([&] { return world.Offers("NextLevelButtonPressed"); }), 0.0);
  ASSERT_TRUE(world.Ui().ClickByHandler("NextLevelButtonPressed"));
  // The counts run over the whole test: the first press left "level_win" at 0, so 1 here comes
  // from this second press alone.
  EXPECT_EQ(world.CountAds("OpenAd", "level_win"), 1);
  EXPECT_EQ(world.CountCalls("NextLevel"), 2);
}

// With no advert ready the multiplier cannot be offered, yet the main button stays hidden as in
// other won matches, which leaves the decline button as the way on.
TEST(MoneyMultiplier, WithoutAReadyVideoOnlyTheDeclineLeadsOn) {
  ScreenOptions options = Options(AtMatch(0, 2, 0));
  options.ads = screen_test::Ads::None;
  ScreenWorld world(options);
  world.WinPoint();
  // The screen opens after 1.5 s and its progress sequence takes 0.1 + 1 + 0.5 s, 3.1 s in all, so
  // the screen is read just after that.
  world.Seconds(3.3);
  EXPECT_FALSE(world.Shown(Passed("MoneyMult")));
  EXPECT_TRUE(world.Shown(Passed("NoThanks")));
  EXPECT_FALSE(world.Shown(Passed("MainButton")));
}

// A won match whose screen has no earned-money pop-up still reaches the step that shows the decline
// button: the main button is hidden by then, so without it the screen would have no way on.
TEST(WayOn, AWonMatchWithoutTheMoneyPopUpStillShowsTheDecline) {
  ScreenWorld world(Options(AtMatch(0, 2, 0)));
  world.engine.GetScene().Destroy(*world.Find(Passed("EarnedMoney")));
  // A frame runs between the removal and the point, so the end screen is filled with the element
  // already gone.
  world.Frames(1);
  world.WinPoint();
  world.Seconds(3.3);
  EXPECT_FALSE(world.Shown(Passed("MainButton")));
  EXPECT_TRUE(world.Shown(Passed("NoThanks")));
  EXPECT_TRUE(world.Shown(Passed("MoneyMult")));
  EXPECT_EQ(world.TextOf(Passed("NoThanks/Label")), "$25 IS ENOUGH");
}

// The reverse of the case above: when the decline button itself is gone, the main button must come
// back and be pressable.
TEST(WayOn, AWonMatchWithoutADeclineButtonShowsTheMainButton) {
  ScreenWorld world(Options(AtMatch(0, 2, 0)));
  world.engine.GetScene().Destroy(*world.Find(Passed("NoThanks")));
  world.Frames(1);
  world.WinPoint();
  world.Seconds(3.3);
  EXPECT_TRUE(world.Shown(Passed("MainButton")));
  EXPECT_TRUE(world.Offers("NextLevelButtonPressed"));
}

// Three things are taken away together: the experiment's panel, the video behind the revive offer,
// and the decline button. The restart has to take their place.
TEST(WayOn, ALostPointWithoutAnyOfferButtonShowsTheMainButton) {
  ScreenOptions options = Options(AtMatch(0, 0, 0), false);
  options.ads = screen_test::Ads::None;
  ScreenWorld world(options);
  world.engine.GetScene().Destroy(*world.Find(Over("NoThanks")));
  world.Frames(1);
  world.LosePoint();
  // Just past the 2 s that the game-over screen takes to open after a lost point.
  world.Seconds(2.1);
  EXPECT_TRUE(world.Offers("RestartButtonPressed"));
}

}  // namespace
