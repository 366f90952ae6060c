#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the team colours: every operation does nothing (and says so once in the log).
class ClothColorManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ClothColorManager";
  void UpdateColors() { notice_.Say(); }
  void UpdateColorsPlayer() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
