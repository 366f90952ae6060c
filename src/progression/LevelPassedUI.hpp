#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the level-passed screen: every operation does nothing (and says so once in the log).
class LevelPassedUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LevelPassedUI";
  void ProcessMoneyMultUI() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
