#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the fever meter: every operation does nothing (and says so once in the log).
class FeverGainUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "FeverGainUI";
  void ActivateTab(bool) { notice_.Say(); }
  void GainToOn() { notice_.Say(); }
  void OnToGain() { notice_.Say(); }
  void PopUpFever() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
