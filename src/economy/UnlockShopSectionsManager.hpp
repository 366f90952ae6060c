#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the shop sections: every operation does nothing (and says so once in the log).
class UnlockShopSectionsManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UnlockShopSectionsManager";
  // Whether another shop section can still be unlocked: unknown until the shop exists, so no.
  bool CanUnlockSection() {
    notice_.Say();
    return false;
  }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
