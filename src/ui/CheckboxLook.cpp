/*
 * Reduces the animator's current state to one amount between off and on, then places the knob and
 * tints the track from that same amount. Nothing is kept between frames, so the look follows
 * whatever the animator reports in LateUpdate().
 */
#include "ui/CheckboxLook.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

void CheckboxLook::Describe(platform::FieldBuilder<CheckboxLook>& f) {
  f.Field("animator", &CheckboxLook::animator)
      .Field("knob", &CheckboxLook::knob)
      .Field("track", &CheckboxLook::track)
      .Field("knobOffX", &CheckboxLook::knobOffX)
      .Field("knobOnX", &CheckboxLook::knobOnX)
      .Field("offColor", &CheckboxLook::offColor)
      .Field("onColor", &CheckboxLook::onColor);
}

// At rest the time is ignored. "turning_off" runs the eased curve backwards: where "turning_on"
// would give 0.25, it gives 0.75. A state with any other name draws as off.
float CheckboxLook::OnAmount(std::string_view state, double normalizedTime) {
  const float t = platform::math::SmoothStep(0.0f, 1.0f, static_cast<float>(normalizedTime));
  if (state == "on") return 1.0f;
  if (state == "turning_on") return t;
  if (state == "turning_off") return 1.0f - t;
  return 0.0f;
}

void CheckboxLook::LateUpdate() {
  const platform::Animator* states = animator.Get();
  if (!states) return;
  const float on = OnAmount(states->CurrentState(), states->NormalizedTime());
  if (platform::RectTransform* rect = knob.Get())
    rect->SetAnchoredX(platform::math::Lerp(knobOffX, knobOnX, on));
  if (platform::Image* image = track.Get()) image->color = platform::math::Lerp(offColor, onColor, on);
}

}  // namespace game
