#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for a shop screen: every operation does nothing (and says so once in the log).
class UI_ShopScreen : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_ShopScreen";
  void ActivateTab(bool) { notice_.Say(); }
  void RewardedOpening() { notice_.Say(); }
  void UpdateUnlockPrice() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
