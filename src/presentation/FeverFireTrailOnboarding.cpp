/*
 * Moves a trail object across the screen to the fever meter's label, then makes the meter pop and
 * destroys the trail. Start launches the flight as a routine that advances once per frame and
 * gives up quietly if its own RectTransform, the meter or the label is not there.
 */
#include "presentation/FeverFireTrailOnboarding.hpp"

#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/FeverGainUI.hpp"

namespace game {

void FeverFireTrailOnboarding::Describe(platform::FieldBuilder<FeverFireTrailOnboarding>& f) {
  f.Field("moveToLabelTimer", &FeverFireTrailOnboarding::moveToLabelTimer, platform::rules::Above(0.0))
      .Operation("FlyToLabel", &FeverFireTrailOnboarding::FlyToLabel);
}

void FeverFireTrailOnboarding::Start() {
  FlyToLabel();
}

void FeverFireTrailOnboarding::FlyToLabel() {
  StartRoutine(FlyToLabelCoroutine());
}

FeverGainUI* FeverFireTrailOnboarding::Meter() const {
  if (auto* meter = GetObject().GetComponentInParent<FeverGainUI>()) return meter;
  return FindSingle<FeverGainUI>();
}

platform::Routine FeverFireTrailOnboarding::FlyToLabelCoroutine() {
  auto* self = GetObject().GetComponent<platform::RectTransform>();
  FeverGainUI* found = Meter();
  if (!self || !found) co_return;
  // Held as a Ref because the meter may be destroyed while the routine is suspended between
  // frames; a raw pointer would then dangle.
  const platform::Ref<FeverGainUI> meter = found->SelfRef<FeverGainUI>();
  const glm::vec2 start = self->WorldPivot();
  float clock = 0.0f;
  while (true) {
    clock += GetEngine().GetTime().DeltaTime();
    const platform::RectTransform* label = meter ? meter->feverLabel.Get() : nullptr;
    if (!label) co_return;
    // The start stays fixed while the label's position is read anew each frame, so a label that is
    // itself moving is still met. With a clock of 0.1 and a timer of 0.4 the trail is a quarter of
    // the way.
    self->SetWorldPivot(platform::math::Lerp(start, label->WorldPivot(), clock / moveToLabelTimer));
    co_await platform::NextFrame{};
    // Tested after the wait, so the last position stays for a frame before the pop.
    if (platform::Time::Reached(clock, moveToLabelTimer)) break;
  }
  // A trail cleaned away this frame (the match ended) brings no late pop.
  if (GetObject().IsDestroyRequested() || !meter) co_return;
  // The pop runs as a routine of the meter, not of the trail, so destroying the trail next does
  // not cut it short.
  meter->PopUpAnim();
  GetScene().Destroy(GetObject());
}

}  // namespace game
