#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the settings button and panel: every operation does nothing (and says so once in the log).
class SettingsUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "SettingsUI";
  void ActivateTab(bool) { notice_.Say(); }
  void DelayedActivateTab() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
