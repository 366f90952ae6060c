#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the section-progress reward screen: every operation does nothing (and says so once in the
// log).
class RewardScreenUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "RewardScreenUI";
  void ActivateTab(bool) { notice_.Say(); }
  void RewardedProcessing() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
