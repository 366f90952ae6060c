#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the flying-key animation: it shows nothing (and says so once in the log), but counts
// the keys it was asked to fly.
class AddKeyAnimationU : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AddKeyAnimationU";
  void ShowFlyingKey() {
    notice_.Say();
    ++flights;
  }

  int flights = 0;

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
