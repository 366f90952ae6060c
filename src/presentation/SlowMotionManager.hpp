#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for slow motion: every operation does nothing (and says so once in the log).
class SlowMotionManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "SlowMotionManager";
  void NormalTime() { notice_.Say(); }
  void SlowMotionAiming() { notice_.Say(); }
  void SlowMotionOnFever() { notice_.Say(); }
  void SlowMotionOnThrow() { notice_.Say(); }
  void SlowMotionOnRiskyMoment() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
