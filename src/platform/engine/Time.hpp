#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// The engine's clocks. Scaled time follows the global time scale; real time does not. During a
// physics step, DeltaTime() is the step length (as the physics components expect).
class Time {
 public:
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
  // Length of one physics step in scaled seconds; 0 stops the physics.
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = std::max(0.0f, seconds); }

  float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double ScaledTime() const { return scaledTime_; }
  double RealTime() const { return realTime_; }
  // Real time at which the current frame began (0 for the first frame).
  double FrameStartRealTime() const { return frameStartRealTime_; }
  int64_t FrameCount() const { return frameCount_; }
  int64_t PhysicsStepCount() const { return physicsStepCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  // Frame-loop side.
  void BeginFrame(double realSeconds);
  // The number of physics steps this frame owes, from the accumulated scaled time.
  int TakePhysicsSteps();
  void BeginPhysicsStep() {
    inPhysicsStep_ = true;
    ++physicsStepCount_;
  }
  void EndPhysicsStep() { inPhysicsStep_ = false; }
  void EndFrame() { ++frameCount_; }
  // A new scene starts its clocks: every clock, the frame count and the time scale as at the start.
  void Restart() { *this = Time(); }

  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;  // a stalled frame does not flood physics
  static constexpr int kMaxStepsPerFrame = 16;
  // Whether a clock reading `now` has reached `due`. Sums of frame times fall a rounding error short
  // (30 × 1/60 is 0.49999999999999994) and delays given as floats a little long (0.1f is 0.1000000015),
  // so a microsecond of tolerance keeps a 0.5 s wait at exactly 30 frames of 1/60 s.
  static constexpr double kTolerance = 1e-6;
  static bool Reached(double now, double due) { return now + kTolerance >= due; }

 private:
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double scaledTime_ = 0.0;
  double realTime_ = 0.0;
  double frameStartRealTime_ = 0.0;
  double physicsDebt_ = 0.0;
  int64_t frameCount_ = 0;
  int64_t physicsStepCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace platform
