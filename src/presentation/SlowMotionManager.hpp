#pragma once

#include <optional>
#include <string_view>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// The game's pace: the only writer of the engine's time scale and physics step. It slows the world while the
// player aims, on finish throws, at a risky moment of a finish throw and on fever throws, and ramps time
// back. Two rules hold for every change it makes:
//   - the physics step is always `initFixedTimeStepModifier` × the time scale, so physics takes the
//     same number of steps per second of game time at every speed;
//   - a ramp changes the scale once per rendered frame, by the fixed increment plus 2 % of the
//     current scale, and ends on the step that crosses its target (without correcting the
//     overshoot); its opening pause is in scaled seconds.
//
// Pause() freezes time (scale and step 0, no aiming) for the exit panel laid over the match, and
// Resume() gives back exactly what it froze. While paused the ramps hold, and an entry operation
// changes what Resume will restore rather than the frozen clock.
//
// Every entry operation, the pause, the resume and the end of every ramp write a "timescale" trace
// event: {"op": ..., "scale": ..., "step": ...}; the pause and the resume add "canAim".
class SlowMotionManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "SlowMotionManager";
  static void Describe(platform::FieldBuilder<SlowMotionManager>& f);

  // --- Entry operations
  // Ends any slow motion: scale 1, the normal step.
  void NormalTime();
  void StopSlowMotion();
  // The fall toward `slowMotionAimingTimeScale` while the player aims.
  void SlowMotionAiming();
  // A finish throw: 0.7 at once, the fall toward 0.03, then the climb back to about 0.7.
  void SlowMotionOnThrow();
  // A near miss on a finish throw: 0.1 at once, held, then the climb to about 0.7.
  void SlowMotionOnRiskyMoment();
  // A fever throw: a fall to a target set by the camera's pre-throw coefficient, the climb back to
  // `normalTimeScale`, then normal time.
  void SlowMotionOnFever();

  // --- Freezing for a panel over the match
  // Remembers the time scale, the physics step and whether aiming was allowed, then stops time and
  // aiming. A second Pause while paused changes nothing.
  void Pause();
  // Restores exactly what Pause remembered. A Resume without a Pause changes nothing.
  void Resume();
  bool IsPaused() const { return paused_.has_value(); }

  // The ramp: after `pause` scaled seconds, steps the time scale toward `timeScale` once a frame.
  platform::Routine ChangeSlowMotion(float timeScale, float increment, float pause);
  // One frame's step of a ramp from `scale` toward `target`.
  static float RampStep(float scale, float target, float increment);
  // The fever target for a pre-throw coefficient (clamped to [0, 1]).
  float FeverTarget(float speedModifierCoeff) const;

  // --- Designer tuning
  float initFixedTimeStepModifier = 0.015f;
  float preNormalTimeScale = 0.7f;
  float preThrowTimeScale = 0.7f;
  float slowMotionTimeScale = 0.03f;
  float slowMotionPause = 0.4f;
  float slowMotionTimeScaleIncrement = 0.005f;
  float slowMotionAfterThrowTimeScaleIncrement = 0.00003f;
  float riskySlowMoTimeScale = 0.1f;
  float riskySlowMoTimePause = 0.1f;
  float riskySlowMoTimeScaleIncrement = 0.005f;
  float riskySlowMoTimeScaleDecrement = 0.005f;
  float feverSlowMotionTimeScale = 0.03f;
  float feverSlowMotionPause = 0.4f;
  float feverSlowMotionTimeScaleIncrement = 0.005f;
  float slowMotionAimingTimeScale = 0.03f;
  float slowMotionAimingPause = 0.4f;
  float slowMotionAimingTimeScaleIncrement = 0.005f;
  float normalTimeScale = 0.03f;
  float normalTimePause = 0.4f;
  float normalTimeScaleIncrement = 0.005f;  // kept for the designers; no operation reads it

  // --- Running routines: the outer slow motion and the ramp inside it
  platform::RoutineHandle slowMotionCoroutine;
  platform::RoutineHandle localSlowMotionCoroutine;

 protected:
  void Start() override;

 private:
  struct Frozen {
    float scale = 1.0f;
    float step = 0.0f;
    bool canAim = true;
  };

  platform::Routine OnThrowRoutine();
  platform::Routine OnRiskyMomentRoutine();
  platform::Routine OnFeverRoutine();
  // Starts a ramp as `localSlowMotionCoroutine` (stopping the one before) and returns its handle.
  const platform::RoutineHandle& StartRamp(float timeScale, float increment, float pause);

  // The time scale in force, or the one Resume will restore while paused.
  float Scale() const;
  // Sets the time scale and the physics step with it (while paused: what Resume will restore).
  void SetScale(float scale);
  void TraceOp(std::string_view op);
  void TracePause(std::string_view op);

  std::optional<Frozen> paused_;
};

}  // namespace game
