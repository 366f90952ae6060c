/*
 * Advances the real and scaled clocks once a frame and pays the scaled time out as fixed physics
 * steps, carrying the remainder over.
 */
#include "platform/engine/Time.hpp"

namespace platform {

void Time::BeginFrame(double realSeconds) {
  realSeconds = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  frameStartRealTime_ = realTime_;
  realTime_ += realSeconds;
  double scaled = realSeconds * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  scaledTime_ += scaled;
  physicsDebt_ += scaled;
}

int Time::TakePhysicsSteps() {
  if (fixedDeltaTime_ <= 0.0f) {
    physicsDebt_ = 0.0;
    return 0;
  }
  int steps = 0;
  // With 0.02 s steps, a first 1/60 s frame owes none; the second brings the debt to 0.0333, runs
  // one and leaves about 0.0133.
  while (Reached(physicsDebt_, fixedDeltaTime_) && steps < kMaxStepsPerFrame) {
    physicsDebt_ -= fixedDeltaTime_;
    ++steps;
  }
  // Dropping the backlog at the cap keeps one slow frame from burdening the next ones.
  if (steps == kMaxStepsPerFrame) physicsDebt_ = 0.0;
  return steps;
}

}  // namespace platform
