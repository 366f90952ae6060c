/*
 * Runs a colour flash whose lifetime is tied to its object's activation. Enabling shows the start
 * colour and starts a routine that pauses, fades and finally deactivates the object, so it can be
 * triggered again by activating it.
 */
#include "presentation/Flash.hpp"

#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void Flash::Describe(platform::FieldBuilder<Flash>& f) {
  f.Field("flash", &Flash::flash)
      .Field("flashTimer", &Flash::flashTimer, platform::rules::Above(0.0))
      .Field("flashPause", &Flash::flashPause, platform::rules::AtLeast(0.0))
      .Field("startColor", &Flash::startColor)
      .Field("finishColor", &Flash::finishColor);
}

void Flash::OnEnable() {
  // Shown before the routine starts, so the start colour holds throughout the pause.
  Show(startColor);
  flashCoroutine = StartRoutine(FlashRoutine());
}

void Flash::OnDisable() {
  // Also reached when the routine itself deactivates the object at its end.
  StopRoutine(flashCoroutine);
}

void Flash::Show(const platform::Color& color) {
  if (platform::Image* image = flash.Get()) image->color = color;
}

platform::Routine Flash::FlashRoutine() {
  co_await platform::WaitSeconds{flashPause};
  float clock = 0.0f;
  while (true) {
    clock += GetEngine().GetTime().DeltaTime();
    // The clock starts after the pause, so the pause takes nothing from the fade. With the default
    // colours and a timer of 0.3, a clock of 0.15 gives an alpha of 0.5.
    Show(platform::math::Lerp(startColor, finishColor, clock / flashTimer));
    co_await platform::NextFrame{};
    if (platform::Time::Reached(clock, flashTimer)) break;
  }
  GetObject().SetActive(false);
}

}  // namespace game
