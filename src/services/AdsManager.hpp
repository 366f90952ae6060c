#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"
#include "services/RewardFor.hpp"

namespace game {

// Stand-in: the rewarded-video handling comes with the ad placements.
class AdsManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  void ProcessAfterRewarded(RewardFor) { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
