// The back key: the framework's exit dialog where it has one, the game's own exit panel otherwise,
// and the pause that the panel holds and gives back.

#include <gtest/gtest.h>

#include <ostream>

#include "UiWorld.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/SlowMotionManager.hpp"
#include "support/QuietPublisher.hpp"

namespace {

using ui_test::UiWorld;

class ExitPanelTest : public testing::Test {
 protected:
  ExitPanelTest() { world.Frames(2); }
  // The key is fed before the frame that handles it, so a test can check the panel right after
  // this call.
  void Back() {
    world.engine.GetInput().FeedBackKey();
    world.Frames();
  }
  bool PanelShown() { return world.Shown("UI/DnCanvas/Exit"); }
  platform::Time& Time() { return world.engine.GetTime(); }

  UiWorld world;
};

TEST_F(ExitPanelTest, BackOpensThePanelPausesAndShowsTheExitPlacement) {
  Back();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Time().TimeScale(), 0.0f);
  EXPECT_FALSE(world.Data().match.CanAim);
  EXPECT_EQ(world.CountAds("OpenAd", "exit_game"), 1);
  EXPECT_EQ(world.CountLog("---Not SupportExit"), 1);
}

// The scale is already 0 at the second key press. Were that press to pause again, the 0 could be
// remembered as the scale to restore, or a second close be needed; the single click that brings
// back 1 rules out both.
TEST_F(ExitPanelTest, ASecondBackWhileOpenStacksNoPanelNoAdAndNoPause) {
  Back();
  Back();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(world.CountAds("OpenAd", "exit_game"), 1);
  ASSERT_TRUE(world.Click("OnClickClose"));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Time().TimeScale(), 1.0f);  // one resume gives back what the one pause took
}

// The state in force just before the back key: the time scale, which the test also applies to the
// fixed step, and whether aiming is allowed.
struct PausedState {
  const char* name;
  float scale;
  bool canAim;
};

// Tests list their case by name.
inline void PrintTo(const PausedState& c, std::ostream* os) {
  *os << c.name;
}

class ExitDuringSlowMotionTest : public ExitPanelTest, public testing::WithParamInterface<PausedState> {};

TEST_P(ExitDuringSlowMotionTest, ClosingRestoresTheScaleTheStepAndAimingAsTheyWere) {
  Time().SetTimeScale(GetParam().scale);
  // The step shrinks with the scale, for example 0.015 * 0.3 = 0.0045 while aiming. The same
  // product is computed again after closing, so the exact comparison holds when the old value is
  // handed back unaltered.
  Time().SetFixedDeltaTime(0.015f * GetParam().scale);
  world.Data().match.CanAim = GetParam().canAim;
  Back();
  EXPECT_EQ(Time().FixedDeltaTime(), 0.0f);
  world.Frames(30);  // nothing moves while paused
  EXPECT_EQ(Time().TimeScale(), 0.0f);
  ASSERT_TRUE(world.Click("OnClickClose"));
  EXPECT_EQ(Time().TimeScale(), GetParam().scale);
  EXPECT_EQ(Time().FixedDeltaTime(), 0.015f * GetParam().scale);
  EXPECT_EQ(world.Data().match.CanAim, GetParam().canAim);
  EXPECT_FALSE(world.Get<game::SlowMotionManager>().IsPaused());
}

INSTANTIATE_TEST_SUITE_P(States, ExitDuringSlowMotionTest,
                         testing::Values(PausedState{"NormalTime", 1.0f, true},
                                         PausedState{"AimingSlowMotion", 0.3f, true},
                                         PausedState{"DiscInFlight", 0.5f, false}),
                         [](const testing::TestParamInfo<PausedState>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique, so the case names carry no spaces.
                           return std::string(info.param.name);
                         });

// The finger is the panel's while it is open: lifting an aim behind it throws nothing, and the tap on
// "continue" (press and release in one frame) neither throws nor aims through the closing panel.
class ExitPanelTouchTest : public ExitPanelTest {
 protected:
  // The base constructor has already run two frames; play starts here, because a press on the
  // field must be able to start an aim.
  ExitPanelTouchTest() {
    world.Play();
    world.Frames(2);
  }
  // Press and release are both fed before a single frame, so the game meets them together; Press
  // and Release below run a frame each.
  void Tap(glm::vec2 at) {
    world.engine.GetInput().FeedPointerDown(at);
    world.engine.GetInput().FeedPointerUp();
    world.Frames();
  }
  // Aims at the middle of the button's screen rectangle, so that the closing goes through real
  // pointer input, which world.Click by handler name would not exercise.
  void TapContinue() {
    platform::Object& button = world.Find("UI/DnCanvas/Exit/Window/Continue");
    Tap(button.GetComponent<platform::RectTransform>()->ScreenRect().Centre());
  }
  void Press(glm::vec2 at) {
    world.engine.GetInput().FeedPointerDown(at);
    world.Frames();
  }
  void Release() {
    world.engine.GetInput().FeedPointerUp();
    world.Frames();
  }
  // Counts from the start of the world, as the trace is not cleared here: a later 1 means one
  // throw in the whole test.
  int Throws() { return static_cast<int>(world.Events("throw").size()); }
  const glm::vec2 field{270.0f, 820.0f};
};

// The press starts an aim, the panel opens over it and the finger lifts while time stands still.
// That release must not be kept and turned into a throw once the panel closes.
TEST_F(ExitPanelTouchTest, AnAimLiftedBehindThePanelThrowsNothingAndGoesOnWithTheNextPress) {
  Press(field);
  ASSERT_TRUE(world.Data().match.isAiming);
  Back();
  Release();
  EXPECT_EQ(Throws(), 0) << "no throw while paused";
  TapContinue();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Throws(), 0) << "the tap that closed the panel threw nothing";
  EXPECT_TRUE(world.Data().match.CanAim);

  Press(field);
  world.Frames(5);
  Release();
  EXPECT_EQ(Throws(), 1);
}

TEST_F(ExitPanelTouchTest, TheTapThatClosesThePanelStartsNoAim) {
  ASSERT_FALSE(world.Data().match.isAiming);
  Back();
  TapContinue();
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(world.Data().match.isAiming);
  EXPECT_EQ(Throws(), 0);
  // A tap of the same one-frame length does throw on the field, so the 0 above comes from the
  // panel taking the tap and not from the tap being too short.
  Tap(field);
  EXPECT_EQ(Throws(), 1) << "the field takes the next tap";
}

TEST_F(ExitPanelTest, TheQuitButtonAsksTheProgramToEnd) {
  Back();
  EXPECT_FALSE(world.engine.QuitRequested());
  ASSERT_TRUE(world.Click("OnCloseGame"));
  EXPECT_TRUE(world.engine.QuitRequested());
}

// Says it has an exit dialog and counts how often it is opened. It also records each ad placement,
// so a test can tell that none was asked for.
class FrameworkWithExitDialog : public test_support::QuietPublisher {
 public:
  bool IsSupportExit() override { return true; }
  void OpenExitDialog() override { ++dialogs; }
  void OpenAd(const std::string& placement, RewardCallback) override { ads.push_back(placement); }
  int dialogs = 0;
  std::vector<std::string> ads;
};

TEST(ExitDialogTest, TheFrameworksOwnDialogReplacesThePanel) {
  auto framework = std::make_shared<FrameworkWithExitDialog>();
  UiWorld world(ui_test::AtLevel(11), framework);
  world.Frames(2);
  // Drops the placements opened while the world started, so that the check below covers the back
  // key alone.
  framework->ads.clear();
  world.engine.GetInput().FeedBackKey();
  world.Frames();
  EXPECT_EQ(framework->dialogs, 1);
  EXPECT_FALSE(world.Shown("UI/DnCanvas/Exit"));
  EXPECT_EQ(world.engine.GetTime().TimeScale(), 1.0f);
  EXPECT_TRUE(framework->ads.empty());
  EXPECT_EQ(world.CountLog("---IsSupportExit"), 1);
}

}  // namespace
