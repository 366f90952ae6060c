#pragma once

#include "ui/ColourToggle.hpp"

namespace game {

// The sound toggle: background and icon in the on or off colours of the saved sound flag.
class SoundButton : public ColourToggle {
 public:
  static constexpr const char* kTypeName = "SoundButton";
  static void Describe(platform::FieldBuilder<SoundButton>& f);

  bool FlagOn() const override;
  void SoundOn() { ShowState(true); }
  void SoundOff() { ShowState(false); }
};

}  // namespace game
