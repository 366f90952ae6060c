#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"

namespace game {

// The unlock particle of a shop item: it hides its own object when its effect ends (an animation
// event of the layout calls Disable).
class UnlockItemParticle : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UnlockItemParticle";
  static void Describe(platform::FieldBuilder<UnlockItemParticle>& f) {
    f.Operation("Disable", &UnlockItemParticle::Disable);
  }
  void Disable() { GetObject().SetActive(false); }
};

}  // namespace game
