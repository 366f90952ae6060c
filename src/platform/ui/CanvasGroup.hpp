#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

class Object;

// Settings for a whole subtree of UI: its alpha multiplies the alpha of every image and text on this
// object and below (nested groups multiply), `interactable` false makes every button and input field
// there non-interactable, and `blocksRaycasts` false lets the pointer through all of them. A disabled
// group has no effect.
class CanvasGroup final : public Component {
 public:
  static constexpr const char* kTypeName = "CanvasGroup";
  static void Describe(FieldBuilder<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// What the enabled groups on and above `object` say together.
float CanvasGroupAlpha(const Object& object);
bool CanvasGroupsAllowInteraction(const Object& object);

}  // namespace platform
