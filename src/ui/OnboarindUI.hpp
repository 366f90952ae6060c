#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the onboarding hint: every operation does nothing (and says so once in the log).
class OnboarindUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "OnboarindUI";
  void ActivateTab(bool) { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
