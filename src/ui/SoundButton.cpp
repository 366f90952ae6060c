/*
 * Supplies the saved sound flag to the shared colour toggle, read from GameData at each call.
 */
#include "ui/SoundButton.hpp"

#include "core/GameData.hpp"

namespace game {

void SoundButton::Describe(platform::FieldBuilder<SoundButton>& f) {
  DescribeToggle(f, "sound", true);
  f.Operation("SoundOn", &SoundButton::SoundOn).Operation("SoundOff", &SoundButton::SoundOff);
}

bool SoundButton::FlagOn() const {
  return Single<GameData>().saved.Sound();
}

}  // namespace game
