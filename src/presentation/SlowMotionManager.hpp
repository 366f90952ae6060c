#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Slow motion. The ramps are stand-ins that do nothing (and say so once in the log); the pause of the
// exit panel is built: Pause() remembers the time scale, the physics step and whether aiming was
// allowed, then stops time and aiming; Resume() restores exactly what Pause() found. A second Pause()
// while paused changes nothing, and Resume() without a Pause() does nothing.
class SlowMotionManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "SlowMotionManager";
  void NormalTime() { notice_.Say(); }
  void SlowMotionAiming() { notice_.Say(); }
  void SlowMotionOnFever() { notice_.Say(); }
  void SlowMotionOnThrow() { notice_.Say(); }
  void SlowMotionOnRiskyMoment() { notice_.Say(); }

  void Pause();
  void Resume();
  bool IsPaused() const { return paused_; }

 private:
  // The trace's "timescale" event of an entry operation.
  void Report(const char* op);

  NotBuiltYet notice_{kTypeName};
  bool paused_ = false;
  float pausedScale_ = 1.0f;
  float pausedStep_ = 0.0f;
  bool pausedCanAim_ = true;
};

}  // namespace game
