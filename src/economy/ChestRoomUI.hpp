#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the chest room: it opens nothing (and says so once in the log), but counts the times
// it was asked to open.
class ChestRoomUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ChestRoomUI";
  void Activate(bool enable) {
    notice_.Say();
    if (enable) ++openings;
  }

  int openings = 0;

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
