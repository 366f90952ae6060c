#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the shop's get-money offer: every operation does nothing (and says so once in the log).
class UI_GetMoneyShop : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_GetMoneyShop";
  void GetMoneyAfterReward() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
