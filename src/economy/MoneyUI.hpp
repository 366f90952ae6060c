#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the money counter: every operation does nothing (and says so once in the log).
class MoneyUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "MoneyUI";
  void ActivateTab(bool) { notice_.Say(); }
  void UpdateMoneyCount() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
