#pragma once

#include "ui/ColourToggle.hpp"

namespace game {

// The vibration toggle: an icon (no background) in the on or off colour of the saved vibration flag.
class VibrationButton : public ColourToggle {
 public:
  static constexpr const char* kTypeName = "VibrationButton";
  static void Describe(platform::FieldBuilder<VibrationButton>& f);

  bool FlagOn() const override;
  void VibrationOn() { ShowState(true); }
  void VibrationOff() { ShowState(false); }
};

}  // namespace game
