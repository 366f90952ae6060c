#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the score flags: every operation does nothing (and says so once in the log).
class UI_Score : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_Score";
  void ActivateTab(bool) { notice_.Say(); }
  void UpdateFlags() { notice_.Say(); }
  void UpdateScoreAnimated(bool) { notice_.Say(); }
  void FlagsContinue() { notice_.Say(); }
  void FlagsContinueOff() { notice_.Say(); }
  void FlagsContinueOffSolid() { notice_.Say(); }
  void DelayedHideFlags() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
