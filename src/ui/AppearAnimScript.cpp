/*
 * Animates an object's scale each time it is enabled: a starting scale, a pause, a first change, a
 * second pause and a second change. All scales are multiples of the size the object had when first
 * enabled. One routine handle is shared by the start, restart and stop paths.
 */
#include "ui/AppearAnimScript.hpp"

#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Transform.hpp"

namespace game {

void AppearAnimScript::Describe(platform::FieldBuilder<AppearAnimScript>& f) {
  using platform::rules::AtLeast;
  f.Field("appearPause", &AppearAnimScript::appearPause, AtLeast(0))
      .Field("appearPauseStage1", &AppearAnimScript::appearPauseStage1, AtLeast(0))
      .Field("appearTimerStage1", &AppearAnimScript::appearTimerStage1, AtLeast(0))
      .Field("appearTimerStage2", &AppearAnimScript::appearTimerStage2, AtLeast(0))
      .Field("appearScaleModifierStage0", &AppearAnimScript::appearScaleModifierStage0)
      .Field("appearScaleModifierStage1", &AppearAnimScript::appearScaleModifierStage1)
      .Field("appearScaleModifierStage2", &AppearAnimScript::appearScaleModifierStage2)
      .Operation("AppearAnim", &AppearAnimScript::AppearAnim);
}

void AppearAnimScript::OnEnable() {
  // The scale is read only once. An object disabled in the middle of the animation keeps its
  // partial scale, and reading that again would shift the base for later runs.
  if (!inited) {
    startScale = GetTransform().LocalScale();
    inited = true;
  }
  AppearAnim();
}

void AppearAnimScript::OnDisable() {
  StopRoutine(appearRoutine_);
}

void AppearAnimScript::AppearAnim() {
  // The previous run is stopped first, otherwise two routines would write the scale at the same
  // time. This happens even when the check below prevents a new start.
  StopRoutine(appearRoutine_);
  if (!IsActiveAndEnabled()) return;
  appearRoutine_ = StartRoutine(AppearRoutine());
}

platform::Routine AppearAnimScript::AppearRoutine() {
  // The starting scale is set before the pause, so the object does not wait at its old size.
  GetTransform().SetLocalScale(startScale * appearScaleModifierStage0);
  co_await platform::WaitSeconds{appearPause};
  co_await Grow(appearScaleModifierStage0, appearScaleModifierStage1, appearTimerStage1);
  co_await platform::WaitSeconds{appearPauseStage1};
  co_await Grow(appearScaleModifierStage1, appearScaleModifierStage2, appearTimerStage2);
}

platform::Routine AppearAnimScript::Grow(float from, float to, float seconds) {
  float t = 0.0f;
  while (t < seconds) {
    // Time advances by the fixed step because the loop resumes once per physics step. A duration
    // of 0 skips the loop and goes straight to the final scale.
    t += GetEngine().GetTime().FixedDeltaTime();
    const float u = seconds > 0.0f ? t / seconds : 1.0f;
    GetTransform().SetLocalScale(startScale * platform::math::Lerp(from, to, u));
    co_await platform::NextPhysicsStep{};
  }
  // Steps rarely add up to the exact duration: with 0.02 steps, 0.05 seconds ends at 0.06. Setting
  // the target here makes the next stage start from the exact value.
  GetTransform().SetLocalScale(startScale * to);
}

}  // namespace game
