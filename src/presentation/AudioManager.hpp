#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the sound effects and music: every operation does nothing (and says so once in the log).
class AudioManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AudioManager";
  void Tap() { notice_.Say(); }
  void CatchSnd() { notice_.Say(); }
  void ThrowSnd() { notice_.Say(); }
  void StopWinMusic() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
