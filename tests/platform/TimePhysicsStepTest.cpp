/*
 * Checks how frame time is turned into physics steps and what each clock reports on the way. The
 * first group runs a whole Engine in frames of fixed length, with a component that counts its
 * FixedUpdate calls. The second drives a Time object by hand, beginning a frame, taking its steps
 * and ending it. Both look at the limits too: a time scale of zero, negative settings and a frame
 * that lasts far too long.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Time.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

constexpr float kGameStep = 0.015f;  // the game's physics step at time scale 1

// Counts its FixedUpdate calls and notes the frame time it sees inside them.
class StepCounter : public Component {
 public:
  int fixedUpdates = 0;
  std::vector<float> deltas;
  bool inStep = false;

 protected:
  void FixedUpdate() override {
    ++fixedUpdates;
    // The value has to be read here, during the step, because the same call gives the frame's time
    // once the step is over.
    deltas.push_back(GetEngine().GetTime().DeltaTime());
    inStep = GetEngine().GetTime().InPhysicsStep();
  }
};

// The game changes the time scale and keeps the physics step at 0.015 s of real time.
void SetGameTimeScale(Time& time, float scale) {
  // Scaling both keeps their ratio, so the steps per frame stay the same. At scale 0.25 a frame of
  // 1/60 s counts as 1/240 s and a step as 0.00375 s.
  time.SetTimeScale(scale);
  time.SetFixedDeltaTime(kGameStep * scale);
}

TEST(TimePhysicsSteps, TenStepsEveryNineFramesWhateverTheScale) {
  for (float scale : {1.0f, 0.25f, 0.5f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "time scale " << scale);
    Engine engine;
    SetGameTimeScale(engine.GetTime(), scale);
    StepCounter& counter = engine.GetScene().CreateObject("counter").AddComponent<StepCounter>();
    engine.RunFrame(Engine::kHeadlessFrameSeconds);  // the counter starts in this frame
    // The first frame already takes a step, but the counter has not started and misses it. This
    // frame is left out of the counts below so that steps and calls can be compared.
    const int firstSteps = static_cast<int>(engine.GetTime().PhysicsStepCount());
    EXPECT_EQ(counter.fixedUpdates, 0) << "no FixedUpdate before Start";

    std::vector<int> perFrame;
    // 540 frames are nine seconds of real time, or 600 steps of 0.015 s.
    for (int i = 0; i < 540; ++i) {
      const int64_t before = engine.GetTime().PhysicsStepCount();
      engine.RunFrame(Engine::kHeadlessFrameSeconds);
      perFrame.push_back(static_cast<int>(engine.GetTime().PhysicsStepCount() - before));
    }
    EXPECT_EQ(firstSteps, 1);
    // Nine frames of 1/60 s last 0.15 s, exactly ten steps. The window moves on by one frame at a
    // time, so the steps must be spread evenly and not merely add up at the end.
    for (size_t i = 0; i + 9 <= perFrame.size(); ++i) {
      ASSERT_EQ(std::accumulate(perFrame.begin() + i, perFrame.begin() + i + 9, 0), 10)
          << "frames from " << i;
    }
    for (size_t i = 0; i + 60 <= perFrame.size(); i += 60) {
      // One second holds 66.67 steps of 0.015 s, so a block of sixty frames gets 66 or 67,
      // depending on the remainder it starts with.
      const int sixty = std::accumulate(perFrame.begin() + i, perFrame.begin() + i + 60, 0);
      EXPECT_TRUE(sixty == 66 || sixty == 67) << sixty << " steps in frames " << i << "..";
    }
    EXPECT_EQ(counter.fixedUpdates, std::accumulate(perFrame.begin(), perFrame.end(), 0))
        << "one FixedUpdate a step";
    ASSERT_FALSE(counter.deltas.empty());
    for (float d : counter.deltas)
      ASSERT_FLOAT_EQ(d, kGameStep * scale) << "DeltaTime in FixedUpdate is the step";
    EXPECT_TRUE(counter.inStep);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), static_cast<float>(Engine::kHeadlessFrameSeconds * scale))
        << "outside the step it is the frame's scaled time";
  }
}

TEST(TimePhysicsSteps, NoStepsAtTimeScaleZero) {
  Engine engine;
  StepCounter& counter = engine.GetScene().CreateObject("counter").AddComponent<StepCounter>();
  SetGameTimeScale(engine.GetTime(), 1.0f);
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  const int before = counter.fixedUpdates;
  const int64_t steps = engine.GetTime().PhysicsStepCount();
  // This sets the step length to zero along with the scale, so the engine must give no steps for a
  // length that would fit into a frame without end.
  SetGameTimeScale(engine.GetTime(), 0.0f);
  for (int i = 0; i < 60; ++i) engine.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(engine.GetTime().PhysicsStepCount(), steps);
  EXPECT_EQ(counter.fixedUpdates, before);
  EXPECT_EQ(engine.GetTime().DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(engine.GetTime().UnscaledDeltaTime(), static_cast<float>(Engine::kHeadlessFrameSeconds));

  // Back to normal speed: the pause owes no burst of steps.
  SetGameTimeScale(engine.GetTime(), 1.0f);
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  // Two frames before the pause leave about 0.0033 s over. With the new 0.0167 s that makes 0.02
  // s, enough for one step but not for two.
  EXPECT_EQ(engine.GetTime().PhysicsStepCount(), steps + 1);
}

// The other way to stand still: the step keeps its length, but no scaled time builds up to fill
// it.
TEST(TimePhysicsSteps, TimeScaleZeroWithTheStepKeptStillStepsNothing) {
  Engine engine;
  engine.GetTime().SetFixedDeltaTime(kGameStep);
  engine.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) engine.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(engine.GetTime().PhysicsStepCount(), 0);
}

TEST(TimeClocks, ScaledTimeFollowsTheScaleAndRealTimeDoesNot) {
  Time time;
  time.SetTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) {
    // The order a frame needs when no engine drives the clock: begin it, take the steps it owes,
    // end it.
    time.BeginFrame(1.0 / 60);
    time.TakePhysicsSteps();
    time.EndFrame();
  }
  EXPECT_NEAR(time.RealTime(), 1.0, 1e-9);
  EXPECT_NEAR(time.ScaledTime(), 0.5, 1e-9);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 1.0f / 120);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f / 60);
  EXPECT_EQ(time.FrameCount(), 60);
}

TEST(TimeClocks, ANegativeScaleOrStepIsTakenAsZero) {
  Time time;
  time.SetTimeScale(-1.0f);
  time.SetFixedDeltaTime(-0.01f);
  EXPECT_EQ(time.TimeScale(), 0.0f);
  EXPECT_EQ(time.FixedDeltaTime(), 0.0f);
  time.BeginFrame(1.0 / 60);
  // With both settings held at zero there is nothing to step, and the scaled clock must not run
  // backwards.
  EXPECT_EQ(time.TakePhysicsSteps(), 0);
  EXPECT_EQ(time.ScaledTime(), 0.0);
}

TEST(TimeClocks, AStalledFrameOwesAtMostAFewSteps) {
  Time time;
  time.SetFixedDeltaTime(kGameStep);
  time.BeginFrame(5.0);  // a five-second stall
  EXPECT_NEAR(time.RealTime(), Time::kMaxFrameSeconds, 1e-12)
      << "a frame counts for at most a third of a second";
  const int steps = time.TakePhysicsSteps();
  // A third of a second would hold 22 steps of 0.015 s, so it is the limit on steps per frame that
  // ends the count at 16.
  EXPECT_EQ(steps, 16);
  EXPECT_LE(steps, Time::kMaxStepsPerFrame);
  time.EndFrame();
  time.BeginFrame(1.0 / 60);
  // A normal frame owes one step. If the steps cut off above had been carried over, this frame
  // would return several.
  EXPECT_EQ(time.TakePhysicsSteps(), 1) << "what could not be stepped is dropped, not carried";
}

TEST(TimeClocks, DeltaTimeInsideAStepIsTheStepLength) {
  Time time;
  // The step is made longer than the frame, 0.02 s against 0.0167 s, so the two readings of
  // DeltaTime cannot be confused.
  time.SetFixedDeltaTime(0.02f);
  time.BeginFrame(1.0 / 60);
  time.BeginPhysicsStep();
  EXPECT_TRUE(time.InPhysicsStep());
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.02f);
  time.EndPhysicsStep();
  EXPECT_FALSE(time.InPhysicsStep());
  EXPECT_FLOAT_EQ(time.DeltaTime(), 1.0f / 60);
  // TakePhysicsSteps is not called in this test, so the count comes from beginning and ending a
  // step.
  EXPECT_EQ(time.PhysicsStepCount(), 1);
}

}  // namespace
}  // namespace platform
