#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the chest room's keys: every operation does nothing (and says so once in the log).
class ChestRoomProcessor : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ChestRoomProcessor";
  void AddKeys() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
