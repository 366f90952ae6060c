// Slow motion: the ramps, the entry operations and their pacing, the trace they leave, and the
// pause a panel over the match uses.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SlowMotionWorld.hpp"

namespace slowmo_test {
namespace {

// --- The ramp ------------------------------------------------------------------------------------

struct RampCase {
  std::string name;
  float from, target, increment;
  // Counts frames in which the scale moves, not frames run. A fall takes s to 0.98s - increment
  // and a climb takes it to 1.02s + increment: FinishFall goes 0.7, 0.681, 0.66238 and first
  // passes 0.03 on step 61.
  int frames;
  // Lies past the target by part of a step: below it after a fall, above it after a climb.
  float end;
};

// GoogleTest finds this through argument-dependent lookup and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const RampCase& c, std::ostream* out) {
  *out << c.name;
}

class RampTest : public ::testing::TestWithParam<RampCase> {};

// One step a frame, 2 % of the scale plus the increment, ending on the step that crosses the target.
TEST_P(RampTest, StepsOnceAFrameAndEndsPastTheTarget) {
  const RampCase& c = GetParam();
  SlowMotionWorld world;
  world.SetScale(c.from);
  // The last argument is the pause before the first step, in scaled seconds. With 0 the ramp
  // starts stepping straight away.
  world.slow->localSlowMotionCoroutine =
      world.slow->StartRoutine(world.slow->ChangeSlowMotion(c.target, c.increment, 0.0f));
  int changes = 0;
  float last = world.Scale();
  while (world.RampEnds().empty() && changes < 1000) {
    world.Frames(1);
    // A frame that leaves the scale as it was is not a step, so frames spent only on starting or
    // ending the ramp do not disturb the count.
    if (world.Scale() != last) ++changes;
    EXPECT_FLOAT_EQ(world.Step(), kNormalStep * world.Scale()) << "the step follows every change";
    if (c.target < c.from) {
      EXPECT_LE(world.Scale(), last) << "a falling ramp never climbs";
    } else {
      EXPECT_GE(world.Scale(), last) << "a climbing ramp never falls";
    }
    last = world.Scale();
  }
  EXPECT_EQ(changes, c.frames);
  EXPECT_NEAR(world.Scale(), c.end, 5e-5f);
  const Json end = world.RampEnds().front();
  // The event carries both the scale reached and the target asked for. They differ by the
  // overshoot, so neither can stand in for the other.
  EXPECT_FLOAT_EQ(end["scale"].get<float>(), world.Scale());
  EXPECT_FLOAT_EQ(end["target"].get<float>(), c.target);
  world.Frames(30);
  EXPECT_EQ(world.Scale(), last) << "the overshoot is not corrected";
}

// A climbing step grows with the scale, so a start near zero is slow. From 0.03 with increment
// 0.00003 the first step adds only 0.00063, and 157 steps are needed where the climb from 0.1 with
// 0.005 takes 51.
INSTANTIATE_TEST_SUITE_P(Defaults, RampTest,
                         ::testing::Values(RampCase{"FinishFall", 0.7f, 0.03f, 0.005f, 61, 0.02702f},
                                           RampCase{"AimingFall", 1.0f, 0.03f, 0.005f, 75, 0.02470f},
                                           RampCase{"RiskyClimb", 0.1f, 0.7f, 0.005f, 51, 0.71090f},
                                           RampCase{"AfterThrowClimb", 0.03f, 0.7f, 0.00003f, 157, 0.70407f}),
                         [](const auto& info) { return info.param.name; });

// At scale 0.5 a frame of 1/60 s adds 1/120 of a scaled second, so the pause of 0.1 lasts 12
// frames. The ramp then ends without a step but still leaves its RampEnded event, which the wait
// depends on.
TEST(Ramp, ATargetAlreadyReachedChangesNothingAfterItsPause) {
  SlowMotionWorld world;
  world.SetScale(0.5f);
  world.slow->StartRoutine(world.slow->ChangeSlowMotion(0.5f, 0.005f, 0.1f));
  EXPECT_EQ(world.FramesUntilRampsEnd(), 12);  // 0.1 scaled seconds at half speed
  EXPECT_EQ(world.Scale(), 0.5f);
}

// --- Entry operations ----------------------------------------------------------------------------

TEST(SlowMotion, TheFirstFrameSetsNormalTime) {
  // The constructor has already run the manager's first frame, so the event is in the trace before
  // the test does anything.
  SlowMotionWorld world;
  EXPECT_EQ(world.Scale(), 1.0f);
  EXPECT_FLOAT_EQ(world.Step(), kNormalStep);
  ASSERT_FALSE(world.TimeScaleEvents().empty());
  EXPECT_EQ(world.TimeScaleEvents().front()["op"], "NormalTime");
}

TEST(SlowMotion, AimingFallsAfterItsPauseAndNormalTimeEndsItWhereverItIs) {
  SlowMotionWorld world;
  world.slow->SlowMotionAiming();
  world.Frames(23);  // 0.4 s at normal speed is 24 frames
  EXPECT_EQ(world.Scale(), 1.0f);
  // Of the 43 frames run by now 24 were the pause, which leaves about 20 steps down from 1.0. That
  // puts the scale near 0.6, clear of both bounds.
  world.Frames(20);
  const float falling = world.Scale();
  EXPECT_LT(falling, 0.8f);
  EXPECT_GT(falling, 0.03f);

  // Setting the scale is not enough here: the running ramp has to be stopped too, or it would pull
  // time down again on the following frames and leave an end in the trace.
  world.slow->NormalTime();
  EXPECT_EQ(world.Scale(), 1.0f);
  EXPECT_FLOAT_EQ(world.Step(), kNormalStep);
  world.Frames(120);
  EXPECT_EQ(world.Scale(), 1.0f);
  EXPECT_TRUE(world.RampEnds().empty()) << "the stopped ramp never ends";
}

TEST(SlowMotion, FinishThrowIsSlowAtOnceFallsThenClimbsBackToAboutPreNormal) {
  SlowMotionWorld world;
  world.slow->SlowMotionOnThrow();
  EXPECT_FLOAT_EQ(world.Scale(), 0.7f);
  EXPECT_FLOAT_EQ(world.Step(), 0.0105f);
  world.Frames(34);  // 0.4 scaled seconds at 0.7 take about 0.57 s
  EXPECT_FLOAT_EQ(world.Scale(), 0.7f);
  world.Frames(2);
  EXPECT_LT(world.Scale(), 0.7f);

  world.FramesUntilRampsEnd();
  EXPECT_NEAR(world.Scale(), 0.02702f, 5e-5f);
  world.FramesUntilRampsEnd();
  EXPECT_GE(world.Scale(), 0.7f);
  EXPECT_LT(world.Scale(), 0.71f);
  world.Frames(60);
  EXPECT_GE(world.Scale(), 0.7f) << "time stays about 0.7 until the next NormalTime";
}

TEST(SlowMotion, ARiskyMomentReplacesTheFinishThrowFall) {
  SlowMotionWorld world;
  world.slow->SlowMotionOnThrow();
  world.Frames(50);
  ASSERT_LT(world.Scale(), 0.7f);
  // With the trace emptied, the ramp ends read below belong to the risky moment alone.
  world.ClearTrace();

  world.slow->SlowMotionOnRiskyMoment();
  EXPECT_FLOAT_EQ(world.Scale(), 0.1f);
  EXPECT_FLOAT_EQ(world.Step(), 0.0015f);
  world.Frames(59);  // 0.1 scaled seconds at 0.1: a second of real time
  EXPECT_FLOAT_EQ(world.Scale(), 0.1f);
  // Two ramps end in this stretch. The first has the target 0.1, which is already the scale, so it
  // ends without a step; the second climbs to 0.7. The bound allows its 51 steps and one frame on
  // either side.
  const int climb = world.FramesUntilRampsEnd(2);
  EXPECT_NEAR(world.Scale(), 0.7109f, 5e-4f);
  EXPECT_LE(climb, 1 + 51 + 1);
  world.Frames(600);
  EXPECT_NEAR(world.Scale(), 0.7109f, 5e-4f) << "the finish-throw fall does not resume";
  const auto ends = world.RampEnds();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_FLOAT_EQ(ends[0]["target"].get<float>(), 0.1f);
  EXPECT_FLOAT_EQ(ends[1]["target"].get<float>(), 0.7f);
}

struct FeverCase {
  std::string name;
  // Limited to the range 0 to 1 before use, so 2.5 gives the same target as 1, and -1 the same as
  // 0.
  float coefficient;
  float target;
};

void PrintTo(const FeverCase& c, std::ostream* out) {
  *out << c.name;
}

class FeverTargetTest : public ::testing::TestWithParam<FeverCase> {};

// From `normalTimeScale` at coefficient 0 to `feverSlowMotionTimeScale` at 1, the coefficient the
// camera holds when the fever throw starts.
TEST_P(FeverTargetTest, FallsToTheTargetOfTheCamerasCoefficientThenReturnsToNormalTime) {
  const FeverCase& c = GetParam();
  SlowMotionWorld world;
  // The two scales are set apart so that the coefficient shows in the target, which is 0.2 + (0.05
  // - 0.2) * coefficient: 0.5 gives 0.125.
  world.slow->normalTimeScale = 0.2f;
  world.slow->feverSlowMotionTimeScale = 0.05f;
  world.camera->speedModifierCoeff = c.coefficient;
  world.slow->SlowMotionOnFever();
  EXPECT_EQ(world.Scale(), 1.0f) << "the fever fall waits for its pause";
  world.FramesUntilRampsEnd(2);
  const auto ends = world.RampEnds();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[0]["target"].get<float>(), c.target, 1e-6f);
  // The return ramp aims at `normalTimeScale`, here 0.2, and the NormalTime after it sets the
  // scale to 1. The field is a ramp bound, not the speed that NormalTime restores.
  EXPECT_FLOAT_EQ(ends[1]["target"].get<float>(), 0.2f);
  EXPECT_EQ(world.Scale(), 1.0f);
  EXPECT_EQ(world.Ops().back(), "NormalTime");
}

INSTANTIATE_TEST_SUITE_P(Coefficients, FeverTargetTest,
                         ::testing::Values(FeverCase{"Zero", 0.0f, 0.2f}, FeverCase{"Half", 0.5f, 0.125f},
                                           FeverCase{"One", 1.0f, 0.05f},
                                           FeverCase{"FarPassClamped", 2.5f, 0.05f},
                                           FeverCase{"NegativeClamped", -1.0f, 0.2f}),
                         [](const auto& info) { return info.param.name; });

// The fall stops at 0.0247, as AimingFall does, so the return has only a small gap to climb.
// NormalTime runs in the same frame as the second RampEnded, which is why the scale is already 1
// when the wait returns.
TEST(SlowMotion, WithDefaultsTheFeverReturnOnlyClimbsBackTheOvershoot) {
  SlowMotionWorld world;
  world.camera->speedModifierCoeff = 0.3f;
  world.slow->SlowMotionOnFever();
  world.FramesUntilRampsEnd();
  EXPECT_NEAR(world.Scale(), 0.0247f, 1e-4f);
  world.FramesUntilRampsEnd();
  EXPECT_EQ(world.Scale(), 1.0f);
}

TEST(SlowMotion, EveryEntryOperationIsTracedWithTheScaleItSet) {
  SlowMotionWorld world;
  world.ClearTrace();
  world.slow->SlowMotionAiming();
  world.slow->SlowMotionOnThrow();
  world.slow->SlowMotionOnRiskyMoment();
  world.slow->SlowMotionOnFever();
  world.slow->NormalTime();
  const auto events = world.TimeScaleEvents();
  const std::vector<std::string> ops = {"SlowMotionAiming", "SlowMotionOnThrow", "SlowMotionOnRiskyMoment",
                                        "SlowMotionOnFever", "NormalTime"};
  EXPECT_EQ(world.Ops(), ops);
  // No frame runs between the calls, so these are the scales set at once. Aiming leaves 1.0 and
  // fever leaves the risky moment's 0.1, because both wait for a pause before they fall.
  const std::vector<float> scales = {1.0f, 0.7f, 0.1f, 0.1f, 1.0f};
  for (size_t i = 0; i < events.size() && i < scales.size(); ++i) {
    EXPECT_FLOAT_EQ(events[i]["scale"].get<float>(), scales[i]) << ops[i];
    EXPECT_FLOAT_EQ(events[i]["step"].get<float>(), kNormalStep * scales[i]) << ops[i];
  }
}

// --- Pause ---------------------------------------------------------------------------------------

TEST(SlowMotionPause, FreezesARampAndResumeGivesBackExactlyWhatItFroze) {
  SlowMotionWorld world;
  world.data->match.CanAim = true;
  world.slow->SlowMotionOnThrow();
  world.Frames(45);
  const float scale = world.Scale();
  const float step = world.Step();
  ASSERT_LT(scale, 0.7f);

  world.slow->Pause();
  EXPECT_EQ(world.Scale(), 0.0f);
  EXPECT_EQ(world.Step(), 0.0f);
  EXPECT_FALSE(world.data->match.CanAim);
  for (int i = 0; i < 300; ++i) world.engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(world.Scale(), 0.0f) << "the ramp holds while paused";
  // A second Pause must not save the scale again: it would store the frozen 0, and Resume would
  // then leave time stopped.
  world.slow->Pause();

  world.slow->Resume();
  // Compared exactly, since Resume puts back the saved numbers and does not work them out again.
  EXPECT_EQ(world.Scale(), scale);
  EXPECT_EQ(world.Step(), step);
  EXPECT_TRUE(world.data->match.CanAim);
  world.Frames(1);
  EXPECT_LT(world.Scale(), scale) << "the ramp goes on from where it was";
  const std::vector<std::string> tail = {"Pause", "Resume"};
  std::vector<std::string> ops = world.Ops();
  ops.erase(ops.begin(), ops.end() - 2);
  EXPECT_EQ(ops, tail) << "the second Pause changed nothing";
}

// Pause has to remember CanAim before it clears it. If Resume simply set the flag to true, it
// would open aiming at a moment when the match had closed it.
TEST(SlowMotionPause, ResumeAllowsAimingOnlyIfItWasAllowed) {
  SlowMotionWorld world;
  world.data->match.CanAim = false;
  world.slow->Pause();
  world.slow->Resume();
  EXPECT_FALSE(world.data->match.CanAim);
  EXPECT_EQ(world.Scale(), 1.0f);
}

// Resume acts only on a pause in progress. Otherwise it would overwrite the current 0.3 with a
// saved scale that belongs to no pause, and leave an event for something that did not happen.
TEST(SlowMotionPause, ResumeWithoutPauseChangesNothing) {
  SlowMotionWorld world;
  world.SetScale(0.3f);
  world.data->match.CanAim = false;
  world.ClearTrace();
  world.slow->Resume();
  EXPECT_FLOAT_EQ(world.Scale(), 0.3f);
  EXPECT_FALSE(world.data->match.CanAim);
  EXPECT_TRUE(world.TimeScaleEvents().empty());
}

// While paused, the scale stays 0 and NormalTime replaces the saved value instead. Resume
// therefore gives 1.0 and not the 0.7 that was running when Pause came.
TEST(SlowMotionPause, AnEntryOperationWhilePausedChangesWhatResumeRestores) {
  SlowMotionWorld world;
  world.slow->SlowMotionOnThrow();
  world.slow->Pause();
  world.slow->NormalTime();
  EXPECT_EQ(world.Scale(), 0.0f);
  world.slow->Resume();
  EXPECT_EQ(world.Scale(), 1.0f);
  EXPECT_FLOAT_EQ(world.Step(), kNormalStep);
}

}  // namespace
}  // namespace slowmo_test
