#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the level bar of plain levels: every operation does nothing (and says so once in the log).
class LevelBarUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LevelBarUI";
  void ActivateTab(bool) { notice_.Say(); }
  void DeactivateTab() { notice_.Say(); }
  void StartLevelReset() { notice_.Say(); }
  void LevelPassed() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
