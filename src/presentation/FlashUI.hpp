#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the screen flashes: every operation does nothing (and says so once in the log).
class FlashUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "FlashUI";
  void Flash() { notice_.Say(); }
  void BlackFlash() { notice_.Say(); }
  void FastBlackFlash() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
