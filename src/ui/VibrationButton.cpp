/*
 * Supplies the saved vibration flag to the shared colour toggle, read from GameData at each call,
 * so no copy here can go stale.
 */
#include "ui/VibrationButton.hpp"

#include "core/GameData.hpp"

namespace game {

void VibrationButton::Describe(platform::FieldBuilder<VibrationButton>& f) {
  DescribeToggle(f, "vibration", false);
  f.Operation("VibrationOn", &VibrationButton::VibrationOn)
      .Operation("VibrationOff", &VibrationButton::VibrationOff);
}

bool VibrationButton::FlagOn() const {
  return Single<GameData>().saved.Vibration();
}

}  // namespace game
