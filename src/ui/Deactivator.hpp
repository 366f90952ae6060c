/*
 * Offers one named operation that switches off the object owning the component, which then stays
 * inactive until something else activates it again.
 */
#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"

namespace game {

// Hides its own object (for animation events).
class Deactivator : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Deactivator";
  static void Describe(platform::FieldBuilder<Deactivator>& f) {
    f.Operation("Deactivate", &Deactivator::Deactivate);
  }

  void Deactivate() { GetObject().SetActive(false); }
};

}  // namespace game
