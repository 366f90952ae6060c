#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the crowd stand.
class Tribune : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Tribune";
  void StartFansJumping() { notice_.Say(); }
  void ResetFans() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
