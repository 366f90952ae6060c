/*
 * Checks tweens: timed changes of position, alpha or a plain number, with delays, callbacks,
 * easing and ways to stop them. Most tests own a tween set and advance it by hand, so the engine's
 * frames do not move it; one near the end goes through the UI system instead. A tween waits out
 * its delay, takes its start value, calls its start callback, then changes its target on each
 * advance until it completes. All of this happens inside an advance, except when a tween is killed
 * with completion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Easing.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Tweens.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {
namespace {

// A tip-like element (a rect with an image) and a tween set advanced by hand in quarter seconds, so
// that every moment below is exact.
class UiTweenTest : public ::testing::Test {
 protected:
  // Each step passes two times, the scaled one first and the real one second. A quarter is exact
  // in binary, so the clock gathers no rounding error.
  void Advance(int quarters, float scaledFactor = 1.0f) {
    for (int i = 0; i < quarters; ++i) {
      now += 0.25;
      tweens.Advance(0.25f * scaledFactor, 0.25f);
    }
  }
  std::function<void()> Note(const std::string& what) {
    // The time is read when the callback runs, not when it is made. Four characters keep two
    // decimals, so 0.25 is noted as "0.25"; that holds for times below ten seconds.
    return [this, what] { events.push_back(std::to_string(now).substr(0, 4) + " " + what); };
  }

  Engine engine;
  // The references below depend on this order of declaration: the engine makes the tip, and the
  // tip makes its components.
  Object& tip = engine.GetScene().CreateObject("Tip");
  RectTransform& rect = tip.AddComponent<RectTransform>();
  Image& image = tip.AddComponent<Image>();
  Tweens tweens;
  double now = 0.0;
  std::vector<std::string> events;
};

TEST_F(UiTweenTest, DelaysAndCallbacksFireOnceInOrder) {
  tweens.MoveAnchoredY(rect, 100, 0.5f).OnStart(Note("rise starts")).OnComplete(Note("rise ends"));
  tweens.Fade(image, 0.25f, 0.5f).Delay(1.0f).OnStart(Note("fade starts")).OnComplete(Note("fade ends"));
  tweens.MoveAnchoredY(rect, 300, 0.5f)
      .Delay(1.0f)
      .OnStart(Note("leave starts"))
      .OnComplete(Note("leave ends"));

  EXPECT_TRUE(events.empty()) << "nothing runs inside the calls that make the tweens";
  Advance(1);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 50);
  Advance(1);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 100);
  // Now at 1.0 s: both delays have just ended with no time over, so the start callbacks have run
  // but the values have not moved yet.
  Advance(2);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 100) << "the delayed move starts from where the first one left it";
  EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
  Advance(1);
  // Halfway through both: 100 + 200 / 2 = 200 for the move, and 1 - 0.75 / 2 = 0.625 for the fade.
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 200);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.625f);
  // Runs well past the end, so a callback that fired twice would appear in the list.
  Advance(8);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 300);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.25f);
  // Tweens that start or end in the same advance report in the order they were made.
  EXPECT_EQ(events, (std::vector<std::string>{"0.25 rise starts", "0.50 rise ends", "1.00 fade starts",
                                              "1.00 leave starts", "1.50 fade ends", "1.50 leave ends"}));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(UiTweenTest, TheStartValueIsTakenWhenTheDelayEnds) {
  auto handle = tweens.MoveAnchoredX(rect, 100, 1.0f).Delay(0.5f);
  Advance(1);
  EXPECT_FALSE(handle.Started());
  rect.anchoredPosition = {60, 7};  // moved by someone else while the tween waits
  Advance(1);
  EXPECT_TRUE(handle.Started());
  Advance(2);
  // Half of the way from 60 to 100. Had the start been taken when the tween was made, this would
  // be 50.
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 80);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 7) << "a move along x keeps y";
}

TEST_F(UiTweenTest, TheLeftoverOfADelayCountsTowardsTheTween) {
  tweens.MoveAnchoredY(rect, 100, 1.0f).Delay(0.1f);
  // The first step covers 0.25 s, of which the delay uses 0.1, so 15 percent of the second-long
  // move is done.
  Advance(1);  // 0.15 s past the delay
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 15);
}

TEST_F(UiTweenTest, KillStopsWhereItIsAndCompletingJumpsToTheEnd) {
  auto stopped = tweens.MoveAnchoredY(rect, 100, 1.0f).OnComplete(Note("stopped ends"));
  Advance(2);
  // A plain kill leaves the value where it is and skips the completion callback.
  stopped.Kill();
  Advance(4);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 50);
  EXPECT_FALSE(stopped.Active());

  auto completed =
      tweens.Fade(image, 0, 1.0f).Delay(5.0f).OnStart(Note("fade starts")).OnComplete(Note("fade ends"));
  // Completing ends the tween even though its five-second delay has hardly begun. It still calls
  // start before complete, both at once, at 1.50 on the test's clock.
  completed.Kill(true);
  EXPECT_FLOAT_EQ(image.Alpha(), 0);
  completed.Kill(true);  // harmless once ended
  // Settings made through the handle of an ended tween have no effect, so this callback is not
  // called.
  completed.Delay(1).OnComplete(Note("late callback"));
  Advance(30);
  EXPECT_EQ(events, (std::vector<std::string>{"1.50 fade starts", "1.50 fade ends"}));
}

TEST_F(UiTweenTest, KillingATargetsTweensLeavesTheOthers) {
  Object& other = engine.GetScene().CreateObject("Other");
  auto& group = other.AddComponent<CanvasGroup>();
  tweens.MoveAnchored(rect, {10, 10}, 1.0f);
  tweens.Fade(image, 0, 1.0f);
  auto kept = tweens.Fade(group, 0.5f, 1.0f);
  // Kills by target: only the image's tween goes, while those of the rect on the same object and
  // of the other group stay.
  tweens.Kill(image);
  EXPECT_EQ(tweens.ActiveCount(), 2u);
  Advance(4);
  EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 10);
  tweens.Fade(group, 0, 1.0f);
  tweens.KillAll();
  Advance(4);
  // The second fade was killed before its first advance, so the group keeps the value the first
  // one left.
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
}

TEST_F(UiTweenTest, ATweenOfADestroyedTargetEndsSilently) {
  auto handle = tweens.MoveAnchoredY(rect, 100, 1.0f).OnComplete(Note("ends"));
  Advance(1);
  // From the end of the next frame the fixture's references to the tip and its components are no
  // longer valid, so the checks below use only the handle, the events and the count.
  engine.GetScene().Destroy(tip);
  engine.RunFrame(Engine::kHeadlessFrameSeconds);  // destruction happens at the end of the frame
  Advance(8);
  EXPECT_FALSE(handle.Active());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(UiTweenTest, TweensMadeInACallbackStartOnTheNextAdvance) {
  // The callback adds to the tween set while that set is being advanced, and the new tween must
  // wait for the next advance.
  tweens.MoveAnchoredY(rect, 100, 0.25f).OnComplete([this] {
    events.push_back("first ends");
    tweens.Fade(image, 0, 0).OnStart([this] { events.push_back("second starts"); }).OnComplete([this] {
      events.push_back("second ends");
    });
  });
  Advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first ends"}));
  EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
  // With a duration of zero, the fade starts and completes within one advance.
  Advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first ends", "second starts", "second ends"}));
  EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
}

TEST_F(UiTweenTest, ATweenThatKillsItselfOnStartNeverCompletes) {
  // Declared first so that the callback can capture it by reference. The callback runs only during
  // an advance, when the handle has already been assigned.
  TweenHandle handle;
  handle = tweens.MoveAnchoredY(rect, 100, 1.0f).OnStart([&] { handle.Kill(); }).OnComplete(Note("ends"));
  Advance(8);
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0);
}

TEST_F(UiTweenTest, FadesStayWithinZeroAndOneEvenWhenTheEasingOvershoots) {
  image.SetAlpha(0);
  // This easing passes 1 on its way, to about 1.088 at half time, which is one of the steps
  // sampled here.
  tweens.Fade(image, 1, 1.0f).SetEase(Ease::OutBack);
  float highest = 0;
  for (int i = 0; i < 4; ++i) {
    Advance(1);
    highest = std::max(highest, image.Alpha());
  }
  EXPECT_FLOAT_EQ(highest, 1.0f);
  tweens.MoveAnchoredY(rect, 100, 1.0f).SetEase(Ease::OutBack);
  float top = 0;
  for (int i = 0; i < 4; ++i) {
    Advance(1);
    top = std::max(top, rect.anchoredPosition.y);
  }
  EXPECT_GT(top, 100.0f) << "a position may overshoot";
  // The overshoot is gone by the end: the move finishes exactly on its target.
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 100);
}

TEST(UiEasingTest, EveryEasingRunsFromZeroToOne) {
  struct Case {
    Ease ease;
    // Expected value at half time, which tells the curves apart where their shared end points
    // cannot.
    float half;
  };
  for (const Case& c : std::vector<Case>{{Ease::Linear, 0.5f},
                                         {Ease::InQuad, 0.25f},
                                         {Ease::OutQuad, 0.75f},
                                         {Ease::InOutQuad, 0.5f},
                                         {Ease::OutBack, 1.0876975f}}) {
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0) << static_cast<int>(c.ease);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1) << static_cast<int>(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f) << static_cast<int>(c.ease);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, -3), 0) << "clamped below";
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 7), 1) << "clamped above";
  }
}

// Through the engine: the UI system advances its tweens once a frame by the frame's times.
TEST(UiTweenEngineTest, ScaledTweensFreezeWithTheTimeScaleAndUnscaledOnesRunOn) {
  Engine engine;
  auto ui = std::make_shared<UiSystem>(engine);
  engine.Provide<UiSystem>(ui);
  Object& canvas = engine.GetScene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  Object& panel = engine.GetScene().CreateObject("ExitPanel", &canvas);
  auto& group = panel.AddComponent<CanvasGroup>();
  auto& label = panel.AddComponent<Text>();
  group.alpha = 0;
  int scaledDone = 0, realDone = 0;
  ui->GetTweens().Fade(label, 0, 0.5f).OnComplete([&] { ++scaledDone; });
  // Unscaled applies to the delay as well as the fade, so this one needs 0.25 + 0.5 = 0.75 s of
  // real time.
  ui->GetTweens().Fade(group, 1, 0.5f).Unscaled().Delay(0.25f).OnComplete([&] { ++realDone; });

  engine.GetTime().SetTimeScale(0);
  for (int frame = 0; frame < 44; ++frame) engine.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(realDone, 0) << "0.75 s of real time take 45 frames";
  // 44 frames are about 0.733 s, so the fade is at roughly (0.733 - 0.25) / 0.5 = 0.97.
  EXPECT_GT(group.alpha, 0.9f);
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  // One frame more than the 45 needed, which allows for rounding in the summed frame times.
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(realDone, 1);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_EQ(scaledDone, 0);
  EXPECT_FLOAT_EQ(label.Alpha(), 1) << "frozen while the time scale is 0";

  engine.GetTime().SetTimeScale(1);
  // About 0.67 s, enough for the half-second fade that has made no progress so far.
  for (int frame = 0; frame < 40; ++frame) engine.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(scaledDone, 1);
  // The finished tween does not report again in the extra frames.
  EXPECT_EQ(realDone, 1);
  EXPECT_FLOAT_EQ(label.Alpha(), 0);
}

TEST(UiTweenEngineTest, AValueTweenHandsItsNumbersToTheCode) {
  Tweens tweens;
  std::vector<float> seen;
  tweens.Value(10, 20, 1.0f, [&](float v) { seen.push_back(v); });
  for (int i = 0; i < 5; ++i) tweens.Advance(0.25f, 0.25f);
  // The callback gets the value after each advance, not the starting 10. The end value 20 comes
  // once, and the fifth advance adds nothing.
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 17.5f, 20}));
}

}  // namespace
}  // namespace platform
