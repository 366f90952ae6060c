#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the shop button panel (the game's menu): every operation does nothing (and says so once in the
// log).
class ShopScreenUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ShopScreenUI";
  void ActivateTab(bool) { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
