/*
 * Drives the filled half of a score dot with two coroutines that can run side by side, since one
 * writes only its scale and the other only its image's alpha. EnableAnimated starts the growth and
 * StartBlinking the blink, each stopping its own earlier run first. Awake reads the resting scale
 * from the filled dot, and the growth and the resets all end on that value.
 */
#include "progression/FlagDot.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void FlagDot::Describe(platform::FieldBuilder<FlagDot>& f) {
  f.Field("passiveDot", &FlagDot::passiveDot)
      .Field("activeDot", &FlagDot::activeDot)
      .Field("animTimer", &FlagDot::animTimer)
      .Field("scaleModifierAnim", &FlagDot::scaleModifierAnim)
      .Field("activeDotImage", &FlagDot::activeDotImage)
      .Field("blinkingTimer", &FlagDot::blinkingTimer)
      .Field("blinkingMinCoeff", &FlagDot::blinkingMinCoeff)
      .Operation("EnableAnimated", &FlagDot::EnableAnimated)
      .Operation("StartBlinking", &FlagDot::StartBlinking)
      .Operation("StopBlinking", &FlagDot::StopBlinking);
}

void FlagDot::Awake() {
  if (platform::Object* active = activeDot.Get()) startScale = active->GetTransform().LocalScale();
}

void FlagDot::OnDisable() {
  StopBlinking();
  // A growth cut short leaves the dot at its full size, not half grown.
  if (fillRoutine_.Running()) ScaleActive(startScale);
}

void FlagDot::ScaleActive(glm::vec3 scale) {
  if (platform::Object* active = activeDot.Get()) active->GetTransform().SetLocalScale(scale);
}

void FlagDot::SetStateEnabled(bool enabled) {
  if (platform::Object* active = activeDot.Get()) active->SetActive(enabled);
}

void FlagDot::EnableAnimated() {
  StopRoutine(fillRoutine_);
  SetStateEnabled(true);
  if (!IsActiveAndEnabled()) {  // nobody would see it grow
    ScaleActive(startScale);
    return;
  }
  fillRoutine_ = StartRoutine(Fill());
}

platform::Routine FlagDot::Fill() {
  // With the defaults each half lasts 0.25 s: the scale goes from 0 to 1.1 times rest, then back
  // to rest. An animTimer of 0 skips both loops and lands on the resting scale at once.
  const double half = animTimer * 0.5;
  const glm::vec3 peak = startScale * scaleModifierAnim;
  double t = 0.0;
  while (t < half) {
    t += GetEngine().GetTime().DeltaTime();
    ScaleActive(platform::math::Lerp(glm::vec3(0.0f), peak, static_cast<float>(t / half)));
    co_await platform::NextFrame{};
  }
  t = 0.0;
  while (t < half) {
    t += GetEngine().GetTime().DeltaTime();
    ScaleActive(platform::math::Lerp(peak, startScale, static_cast<float>(t / half)));
    co_await platform::NextFrame{};
  }
  // The last frame rarely hits the half exactly, so the resting scale is written once more.
  ScaleActive(startScale);
}

void FlagDot::StartBlinking() {
  StopRoutine(blinkRoutine_);
  if (IsActiveAndEnabled()) blinkRoutine_ = StartRoutine(Blink());
}

void FlagDot::StopBlinking() {
  StopRoutine(blinkRoutine_);
  if (platform::Image* image = activeDotImage.Get()) image->SetAlpha(1.0f);
}

platform::Routine FlagDot::Blink() {
  double t = 0.0;
  bool on = false;
  while (true) {
    t += GetEngine().GetTime().DeltaTime();
    // A zero timer would divide by zero, so the sweep then counts as finished on each frame.
    const double along = blinkingTimer > 0.0f ? t / blinkingTimer : 1.0;
    // With a coefficient of 0.5 the first sweep falls from 0.5 + 0.5 = 1.0 to 0.5 and the next one
    // rises again; a frame that overshoots the timer is caught by the clamp.
    const double alpha = blinkingMinCoeff + blinkingMinCoeff * (on ? along : 1.0 - along);
    if (platform::Image* image = activeDotImage.Get())
      image->SetAlpha(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    if (t >= blinkingTimer) {
      on = !on;
      t = 0.0;
    }
    co_await platform::NextFrame{};
  }
}

}  // namespace game
