/*
 * Hides the tab object some time after the component is enabled, or sooner on a tap. Both ways end
 * in Disable().
 */
#include "ui/Disabler.hpp"

#include "platform/data/FieldRules.hpp"
#include "platform/scene/Object.hpp"
#include "presentation/HapticManager.hpp"

namespace game {

void Disabler::Describe(platform::FieldBuilder<Disabler>& f) {
  f.Field("disableTimer", &Disabler::disableTimer, platform::rules::AtLeast(0))
      .Field("tab", &Disabler::tab)
      .Operation("Disable", &Disabler::Disable)
      .Operation("DisableOnTap", &Disabler::DisableOnTap);
}

void Disabler::OnEnable() {
  DelayedDisable();
  Single<HapticManager>().HapticTap();
}

void Disabler::DelayedDisable() {
  Invoke("Disable", disableTimer);
}

void Disabler::Disable() {
  // After a tap the timer is still pending; left running, it could hide a tab that had been shown
  // again.
  CancelInvoke();
  if (platform::Object* hidden = tab.Get()) hidden->SetActive(false);
}

void Disabler::DisableOnTap() {
  Single<HapticManager>().HapticTap();
  Disable();
}

}  // namespace game
