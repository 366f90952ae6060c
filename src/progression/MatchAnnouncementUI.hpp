#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the match announcement: every operation does nothing (and says so once in the log).
class MatchAnnouncementUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "MatchAnnouncementUI";
  void ActivateTabMainAnim(bool) { notice_.Say(); }
  void ActivateTabIdle(bool) { notice_.Say(); }
  void DeactivateTab() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
