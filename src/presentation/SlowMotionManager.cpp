/*
 * Drives the engine's time scale through jumps and frame-by-frame ramps, keeping the physics step
 * in proportion. An entry operation first stops whatever slow motion is running, then sets a
 * scale, starts a routine or does both. The throw, risky and fever routines chain ramps by
 * awaiting them one at a time. Scale and SetScale stand between the ramps and the clock, so the
 * same code works on the remembered values during a pause.
 */
#include "presentation/SlowMotionManager.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "presentation/GameCamera.hpp"

namespace game {

namespace {

// A ramp's step is this fraction of the current scale on top of its fixed increment.
constexpr float kProportionalStep = 1.0f / 50.0f;

}  // namespace

void SlowMotionManager::Describe(platform::FieldBuilder<SlowMotionManager>& f) {
  using S = SlowMotionManager;
  // A slowed scale of 0 would never climb back by its proportional step: stopping time is Pause's.
  const auto scale = platform::rules::Above(0.0);
  const auto seconds = platform::rules::AtLeast(0.0);
  // An increment of 0 still ramps, by the proportional part alone: from 0.5 the first step is
  // 0.01.
  const auto increment = platform::rules::AtLeast(0.0);
  f.Field("initFixedTimeStepModifier", &S::initFixedTimeStepModifier, platform::rules::Above(0.0))
      .Field("preNormalTimeScale", &S::preNormalTimeScale, scale)
      .Field("preThrowTimeScale", &S::preThrowTimeScale, scale)
      .Field("slowMotionTimeScale", &S::slowMotionTimeScale, scale)
      .Field("slowMotionPause", &S::slowMotionPause, seconds)
      .Field("slowMotionTimeScaleIncrement", &S::slowMotionTimeScaleIncrement, increment)
      .Field("slowMotionAfterThrowTimeScaleIncrement", &S::slowMotionAfterThrowTimeScaleIncrement, increment)
      .Field("riskySlowMoTimeScale", &S::riskySlowMoTimeScale, scale)
      .Field("riskySlowMoTimePause", &S::riskySlowMoTimePause, seconds)
      .Field("riskySlowMoTimeScaleIncrement", &S::riskySlowMoTimeScaleIncrement, increment)
      .Field("riskySlowMoTimeScaleDecrement", &S::riskySlowMoTimeScaleDecrement, increment)
      .Field("feverSlowMotionTimeScale", &S::feverSlowMotionTimeScale, scale)
      .Field("feverSlowMotionPause", &S::feverSlowMotionPause, seconds)
      .Field("feverSlowMotionTimeScaleIncrement", &S::feverSlowMotionTimeScaleIncrement, increment)
      .Field("slowMotionAimingTimeScale", &S::slowMotionAimingTimeScale, scale)
      .Field("slowMotionAimingPause", &S::slowMotionAimingPause, seconds)
      .Field("slowMotionAimingTimeScaleIncrement", &S::slowMotionAimingTimeScaleIncrement, increment)
      .Field("normalTimeScale", &S::normalTimeScale, scale)
      .Field("normalTimePause", &S::normalTimePause, seconds)
      .Field("normalTimeScaleIncrement", &S::normalTimeScaleIncrement, increment)
      .Operation("NormalTime", &S::NormalTime)
      .Operation("StopSlowMotion", &S::StopSlowMotion)
      .Operation("SlowMotionAiming", &S::SlowMotionAiming)
      .Operation("SlowMotionOnThrow", &S::SlowMotionOnThrow)
      .Operation("SlowMotionOnRiskyMoment", &S::SlowMotionOnRiskyMoment)
      .Operation("SlowMotionOnFever", &S::SlowMotionOnFever)
      .Operation("Pause", &S::Pause)
      .Operation("Resume", &S::Resume);
}

void SlowMotionManager::Start() {
  // Begins at scale 1 whatever the engine's clock held before.
  NormalTime();
}

// --- The clock -----------------------------------------------------------------------------------

float SlowMotionManager::Scale() const {
  return paused_ ? paused_->scale : GetEngine().GetTime().TimeScale();
}

void SlowMotionManager::SetScale(float scale) {
  // A falling step can be larger than the scale itself: at 0.04 with an increment of 0.05 it is
  // 0.0508, and the result is held at 0.
  scale = std::max(scale, 0.0f);
  // Both remembered values change together, so Resume brings back a matching pair; the remembered
  // aiming flag is left alone.
  if (paused_) {
    paused_->scale = scale;
    paused_->step = initFixedTimeStepModifier * scale;
    return;
  }
  platform::Time& time = GetEngine().GetTime();
  time.SetTimeScale(scale);
  time.SetFixedDeltaTime(initFixedTimeStepModifier * scale);
}

void SlowMotionManager::TraceOp(std::string_view op) {
  // Reads the engine's clock, not the remembered scale, so an operation called during a pause is
  // traced with scale and step 0.
  const platform::Time& time = GetEngine().GetTime();
  GetEngine().GetTrace().Event("timescale",
                               {{"op", op}, {"scale", time.TimeScale()}, {"step", time.FixedDeltaTime()}});
}

// --- Entry operations ----------------------------------------------------------------------------

void SlowMotionManager::StopSlowMotion() {
  // Both handles have to be stopped. The inner ramp is a routine of its own, and one left running
  // would keep writing the scale against the next operation. The scale stays where the ramp had
  // brought it.
  StopRoutine(slowMotionCoroutine);
  StopRoutine(localSlowMotionCoroutine);
}

void SlowMotionManager::NormalTime() {
  StopSlowMotion();
  SetScale(1.0f);
  TraceOp("NormalTime");
}

void SlowMotionManager::SlowMotionAiming() {
  StopSlowMotion();
  // Traced before the ramp begins, so the event shows the scale the fall starts from.
  TraceOp("SlowMotionAiming");
  slowMotionCoroutine = StartRoutine(
      ChangeSlowMotion(slowMotionAimingTimeScale, slowMotionAimingTimeScaleIncrement, slowMotionAimingPause));
}

void SlowMotionManager::SlowMotionOnThrow() {
  StopSlowMotion();
  SetScale(preThrowTimeScale);
  TraceOp("SlowMotionOnThrow");
  slowMotionCoroutine = StartRoutine(OnThrowRoutine());
}

void SlowMotionManager::SlowMotionOnRiskyMoment() {
  StopSlowMotion();
  SetScale(riskySlowMoTimeScale);
  TraceOp("SlowMotionOnRiskyMoment");
  slowMotionCoroutine = StartRoutine(OnRiskyMomentRoutine());
}

void SlowMotionManager::SlowMotionOnFever() {
  StopSlowMotion();
  TraceOp("SlowMotionOnFever");
  slowMotionCoroutine = StartRoutine(OnFeverRoutine());
}

float SlowMotionManager::FeverTarget(float speedModifierCoeff) const {
  // With normalTimeScale 0.5 and feverSlowMotionTimeScale 0.1, a coefficient of 0.5 gives 0.3; a
  // coefficient of 2 counts as 1 and gives 0.1.
  return platform::math::Lerp(normalTimeScale, feverSlowMotionTimeScale,
                              std::clamp(speedModifierCoeff, 0.0f, 1.0f));
}

// --- Pause ---------------------------------------------------------------------------------------

void SlowMotionManager::Pause() {
  // A second Pause would otherwise remember the frozen scale of 0, and Resume would leave time
  // stopped.
  if (paused_) return;
  platform::Time& time = GetEngine().GetTime();
  MatchState& match = Single<GameData>().match;
  // Must be taken before the three values below are overwritten.
  paused_ = Frozen{time.TimeScale(), time.FixedDeltaTime(), match.CanAim};
  time.SetTimeScale(0.0f);
  time.SetFixedDeltaTime(0.0f);
  match.CanAim = false;
  TracePause("Pause");
}

void SlowMotionManager::Resume() {
  if (!paused_) return;
  // Copied out first, because reset destroys the remembered values. CanAim also returns to its
  // value from before the pause, replacing anything written to it meanwhile.
  const Frozen frozen = *paused_;
  paused_.reset();
  platform::Time& time = GetEngine().GetTime();
  time.SetTimeScale(frozen.scale);
  time.SetFixedDeltaTime(frozen.step);
  Single<GameData>().match.CanAim = frozen.canAim;
  TracePause("Resume");
}

void SlowMotionManager::TracePause(std::string_view op) {
  const platform::Time& time = GetEngine().GetTime();
  GetEngine().GetTrace().Event("timescale", {{"op", op},
                                             {"scale", time.TimeScale()},
                                             {"step", time.FixedDeltaTime()},
                                             {"canAim", Single<GameData>().match.CanAim}});
}

// --- Routines ------------------------------------------------------------------------------------

float SlowMotionManager::RampStep(float scale, float target, float increment) {
  // Falling from 0.7 with increment 0.005, the step is 0.005 + 0.014 = 0.019, giving 0.681. Steps
  // shrink as the scale falls and grow as it climbs.
  const float step = increment + scale * kProportionalStep;
  if (scale > target) return scale - step;
  if (scale < target) return scale + step;
  return scale;
}

platform::Routine SlowMotionManager::ChangeSlowMotion(float timeScale, float increment, float pause) {
  co_await platform::WaitSeconds{pause};
  // The direction is fixed once, after the pause. Tested afresh each frame, a step past the target
  // would turn the ramp around and it could swing about the target without ending.
  const bool falling = Scale() > timeScale;
  auto short_of_target = [&] { return falling ? Scale() > timeScale : Scale() < timeScale; };
  // The hold inside the loop matters because SetScale writes to the remembered scale during a
  // pause; a ramp that kept stepping would change what Resume restores. Steps count frames, not
  // seconds, so a ramp takes longer in real time at a lower frame rate.
  while (short_of_target()) {
    while (paused_) co_await platform::NextFrame{};
    SetScale(RampStep(Scale(), timeScale, increment));
    co_await platform::NextFrame{};
  }
  const platform::Time& time = GetEngine().GetTime();
  GetEngine().GetTrace().Event("timescale", {{"op", "RampEnded"},
                                             {"target", timeScale},
                                             {"scale", time.TimeScale()},
                                             {"step", time.FixedDeltaTime()}});
}

const platform::RoutineHandle& SlowMotionManager::StartRamp(float timeScale, float increment, float pause) {
  // Keeping the handle in the member lets StopSlowMotion reach the ramp while the outer routine
  // awaits it.
  StopRoutine(localSlowMotionCoroutine);
  localSlowMotionCoroutine = StartRoutine(ChangeSlowMotion(timeScale, increment, pause));
  return localSlowMotionCoroutine;
}

platform::Routine SlowMotionManager::OnThrowRoutine() {
  co_await StartRamp(slowMotionTimeScale, slowMotionTimeScaleIncrement, slowMotionPause);
  // The pause runs at the slow scale just reached: 0.4 scaled seconds at 0.03 last about 13 real
  // seconds. The climb ends just past preNormalTimeScale, and the scale stays there until another
  // operation changes it.
  co_await StartRamp(preNormalTimeScale, slowMotionAfterThrowTimeScaleIncrement, normalTimePause);
}

platform::Routine SlowMotionManager::OnRiskyMomentRoutine() {
  // The scale already equals this target, so the ramp takes no step and serves as the hold: 0.1
  // scaled seconds at scale 0.1 are one real second.
  co_await StartRamp(riskySlowMoTimeScale, riskySlowMoTimeScaleIncrement, riskySlowMoTimePause);
  co_await StartRamp(preNormalTimeScale, riskySlowMoTimeScaleDecrement, 0.0f);
}

platform::Routine SlowMotionManager::OnFeverRoutine() {
  // The coefficient is read once, so later changes to it don't move the target of this throw.
  const float target = FeverTarget(Single<GameCamera>().SpeedModifierCoeff());
  co_await StartRamp(target, feverSlowMotionTimeScaleIncrement, feverSlowMotionPause);
  co_await StartRamp(normalTimeScale, slowMotionAfterThrowTimeScaleIncrement, normalTimePause);
  // Has to stay last: NormalTime stops slowMotionCoroutine, which is this very routine. It also
  // makes the jump from normalTimeScale to 1.
  NormalTime();
}

}  // namespace game
