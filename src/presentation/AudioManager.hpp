#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// Stand-in for the sound effects and music: every operation does nothing (and says so once in the log).
class AudioManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AudioManager";
  // The celebration's animation events call these by name.
  static void Describe(platform::FieldBuilder<AudioManager>& f) {
    f.Operation("DelayedWinMusic", &AudioManager::DelayedWinMusic).Operation("StagePassed", &AudioManager::StagePassed);
  }
  void Tap() { notice_.Say(); }
  void DelayedWinMusic() { notice_.Say(); }
  void StagePassed() { notice_.Say(); }
  void CatchSnd() { notice_.Say(); }
  void ThrowSnd() { notice_.Say(); }
  void StopWinMusic() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
