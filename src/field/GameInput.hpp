#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the touch input and the button handlers.
class GameInput : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameInput";
  void ActivateController() { notice_.Say(); }
  void DeactivateController() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
