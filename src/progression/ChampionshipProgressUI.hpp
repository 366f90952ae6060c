#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the championship progress of the start screen: every operation does nothing (and says
// so once in the log).
class ChampionshipProgressUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ChampionshipProgressUI";
  void DelayedActivateTab(bool, float) { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
