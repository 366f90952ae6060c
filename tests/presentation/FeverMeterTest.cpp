// The fever meter of the shipped scene: its fills, its pop, its "on" state during a hammer throw,
// the panel's arrival and removal, and the fire trails of the plain levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "FeedbackWorld.hpp"
#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/FeverGainUI.hpp"

namespace feedback_test {
namespace {

// The tests set the match data or call the game core, let frames pass, and read the result from
// the meter's fill amounts, the icon's scale and the animators' states. The level in the save
// decides what a near miss does: FeverMeter plays level 1, where a trail carries the pop to the
// label, and ScoringFeverMeter plays level 11, where the icon pops at once. Frames are counted at
// 60 to the second.
constexpr const char* kIcon = "UI/FeverGainUI/Tab/Panel/Icon";

class FeverMeter : public ::testing::Test {
 protected:
  explicit FeverMeter(int level = 1) : world(LevelOptions(level)) {}

  // Static because it runs while the world member is still being constructed. The level is
  // captured by value, since the hook outlives this call.
  static FeedbackOptions LevelOptions(int level) {
    FeedbackOptions options;
    options.save = [level](game::UserData& data) { data.level = level; };
    return options;
  }

  game::FeverGainUI& Meter() { return *world.engine.GetScene().Instance<game::FeverGainUI>(); }
  float Circle() { return Meter().blueCircle->FillAmount(); }
  float Flame() { return Meter().redFlame->FillAmount(); }
  float IconScale() { return world.Find(kIcon)->GetTransform().LocalScale().x; }
  std::string IconState() {
    return std::string(world.Find(kIcon)->GetComponent<platform::Animator>()->CurrentState());
  }
  std::string PanelState() {
    return std::string(world.Find("UI/FeverGainUI/Tab")->GetComponent<platform::Animator>()->CurrentState());
  }
  // Trails already marked for destruction are left out, even if the meter still lists them.
  int LiveTrails() {
    return static_cast<int>(
        std::count_if(Meter().Trails().begin(), Meter().Trails().end(),
                      [](const auto& trail) { return trail && !trail->IsDestroyRequested(); }));
  }
  // The largest icon scale over `frames` frames.
  float LargestScaleOver(int frames) {
    // The scale before the first frame counts too, so a result equal to the starting scale means
    // that the icon did not grow at any frame in the span.
    float largest = IconScale();
    for (int i = 0; i < frames; ++i) {
      world.Frames(1);
      largest = std::max(largest, IconScale());
    }
    return largest;
  }

  FeedbackWorld world;
};

class ScoringFeverMeter : public FeverMeter {
 protected:
  // The level has to reach the base constructor, because the save is applied as the world is
  // built. Play then runs before each test body.
  ScoringFeverMeter() : FeverMeter(11) { world.Play(); }
};

struct FillCase {
  std::string name;
  float progression;
  float fill;
};

void PrintTo(const FillCase& c, std::ostream* out) {
  *out << c.name;
}

// FeverMeter already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FeverCircle : public FeverMeter, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FeverCircle, ShowsTheProgressionUpToFull) {
  world.Data().match.FeverProgression = GetParam().progression;
  // The meter picks up the new progression during a frame, not when the value is written. A
  // progression of 1.3 must show as a fill of 1.0.
  world.Frames(1);
  EXPECT_FLOAT_EQ(Circle(), GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(Progressions, FeverCircle,
                         ::testing::Values(FillCase{"Empty", 0.0f, 0.0f}, FillCase{"SixTenths", 0.6f, 0.6f},
                                           FillCase{"Full", 1.0f, 1.0f}, FillCase{"Overfull", 1.3f, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FeverMeter, ThePanelArrivesWithPlayAndIsTakenOutWhenThePointIsLost) {
  world.Frames(30);
  EXPECT_EQ(PanelState(), "shown");
  auto* panel = world.Find("UI/FeverGainUI/Tab/Panel");
  EXPECT_FLOAT_EQ(panel->GetComponent<platform::CanvasGroup>()->alpha, 1.0f);
  // Kept from the shown state, so that the slide can be checked by direction without fixing a
  // distance.
  const float shownX = panel->GetComponent<platform::RectTransform>()->anchoredPosition.x;

  world.LosePoint();
  world.Frames(30);
  EXPECT_EQ(PanelState(), "removed");
  EXPECT_FLOAT_EQ(panel->GetComponent<platform::CanvasGroup>()->alpha, 0.0f);
  EXPECT_LT(panel->GetComponent<platform::RectTransform>()->anchoredPosition.x, shownX) << "it slides out";
}

TEST_F(FeverMeter, GainToOnDuringAPopEndsItAtTheStartScaleWithTheCircleFull) {
  const float start = IconScale();
  Meter().PopUpAnim();
  // Three frames into a pop of 18 the icon is still enlarged, so GainToOn really has something to
  // end.
  world.Frames(3);
  ASSERT_GT(IconScale(), start);
  Meter().GainToOn();
  EXPECT_FLOAT_EQ(IconScale(), start);
  EXPECT_FLOAT_EQ(Circle(), 1.0f);
  // 30 frames outlast the whole pop, so a pop still running would show up as a larger scale.
  EXPECT_EQ(LargestScaleOver(30), start) << "the pop does not go on";
}

TEST_F(FeverMeter, APopJumpsByItsModifierAndSettlesAfterItsTime) {
  const float start = IconScale();
  Meter().PopUpAnim();
  // No frame has run yet: the call itself sets the enlarged scale, and the frames after it only
  // bring it back.
  EXPECT_NEAR(IconScale(), start * 1.1f, start * 0.01f);
  world.Frames(17);  // 0.3 s is 18 frames
  EXPECT_GT(IconScale(), start);
  world.Frames(2);
  EXPECT_FLOAT_EQ(IconScale(), start);
}

// The whole hammer throw: the icon turns on, the circle stays full while the flame burns down with
// the flight, and the catch brings the icon back to filling from empty.
TEST_F(FeverMeter, AHammerThrowBurnsTheFlameDownAndItsCatchTurnsTheIconBack) {
  world.Frames(30);
  game::GameData& data = world.Data();
  // The meter has to be full before the aiming and the throw begin, as that is what makes this a
  // fever throw. The assertion below stops the test if it did not become one.
  data.match.FeverProgression = 1.0f;
  world.Core().StartAiming();
  world.Core().StartFrisbeeThrow();
  ASSERT_TRUE(data.match.IsLastThrowWasFeverThrow);
  world.Frames(2);
  EXPECT_EQ(IconState(), "on");
  EXPECT_FLOAT_EQ(Circle(), 1.0f);
  EXPECT_NEAR(Flame(), 1.0f, 0.02f) << "the disc is still in the hand";

  ASSERT_TRUE(
      world.FramesUntil([&] { return data.match.CurrentFrisbee && data.match.CurrentFrisbee->isThrowed; }));
  // The disc climbs on its way, so the flame may flicker up a little before it burns down.
  float lowest = Flame();
  // The flag drops when the throw is over. The frame limit keeps a disc that is not caught from
  // hanging the test.
  while (data.match.IsLastThrowWasFeverThrow && world.engine.GetTime().FrameCount() < 5000) {
    world.Frames(1);
    // The flag can drop within the frame just run. By then the meter may be filling from empty
    // again, so that frame must not count towards the circle or the lowest flame.
    if (!data.match.IsLastThrowWasFeverThrow) break;
    EXPECT_FLOAT_EQ(Circle(), 1.0f);
    lowest = std::min(lowest, Flame());
  }
  EXPECT_LT(lowest, 0.2f) << "near the catch little of the flight is left";
  // The icon's animator gets two frames to leave its "on" state.
  world.Frames(2);
  EXPECT_EQ(IconState(), "gain");
}

TEST_F(FeverMeter, ANearMissOnAPlainLevelSendsATrailThatPopsTheIconWhenItReachesTheLabel) {
  world.Frames(30);
  const float start = IconScale();
  world.Core().RiskyMoment();
  ASSERT_EQ(LiveTrails(), 1);
  EXPECT_FLOAT_EQ(IconScale(), start) << "no pop before the trail arrives";
  auto* trail = Meter().Trails().front().Get()->GetComponent<platform::RectTransform>();
  const glm::vec2 from = trail->WorldPivot();
  // 12 frames are half of the 0.4 s flight, so the trail is nearer to the label but has not
  // arrived, and the icon must still be at rest.
  world.Frames(12);
  const glm::vec2 label = Meter().feverLabel->WorldPivot();
  EXPECT_LT(glm::distance(trail->WorldPivot(), label), glm::distance(from, label)) << "it flies to the label";
  EXPECT_FLOAT_EQ(IconScale(), start);
  // This makes 25 frames, one past the flight. The trail is gone by now, so its pointer must not
  // be used below, and the pop has only just begun.
  world.Frames(13);  // 0.4 s of flight is 24 frames
  EXPECT_EQ(LiveTrails(), 0);
  EXPECT_GT(IconScale(), start);
}

TEST_F(FeverMeter, LeavingTheMatchDestroysTheTrailsInFlightWithoutALatePop) {
  world.Frames(30);
  const float start = IconScale();
  world.Core().RiskyMoment();
  world.Core().RiskyMoment();
  ASSERT_EQ(LiveTrails(), 2);
  // Five frames leave both trails well short of their 24, so the match ends with them still in the
  // air.
  world.Frames(5);
  world.Core().GameOver();
  // 60 frames are far more than the rest of the flight, so a pop left over from either trail would
  // be seen here.
  EXPECT_EQ(LargestScaleOver(60), start);
  EXPECT_TRUE(Meter().Trails().empty());
}

TEST_F(ScoringFeverMeter, ANearMissOnAScoringLevelPopsAtOnceWithoutATrail) {
  world.Frames(30);
  const float start = IconScale();
  world.Core().RiskyMoment();
  // Both checks come before any frame runs, so the pop must happen inside RiskyMoment itself.
  EXPECT_EQ(LiveTrails(), 0);
  EXPECT_GT(IconScale(), start);
}

}  // namespace
}  // namespace feedback_test
