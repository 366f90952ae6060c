#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/ui/CallbackList.hpp"

namespace platform {

class Object;

// A clickable element. A click calls the operation named `handler` on the `target` object (see
// CallBoundOperation; the button's own object when no target is set), then the `onClick` callbacks
// in the order added. The pointer clicks it through the UiSystem (press and release over it); code
// and the script click it with Click().
class Button : public Component {
 public:
  static constexpr const char* kTypeName = "Button";
  static void Describe(FieldBuilder<Button>& f) {
    f.Field("handler", &Button::handler)
        .Field("target", &Button::target)
        .Field("interactable", &Button::interactable);
  }

  std::string handler;  // the name of the operation a click calls
  Ref<Object> target;
  bool interactable = true;
  CallbackList<> onClick;  // code's callbacks; not copied with the component

  // Its own flag and every enabled CanvasGroup on or above its object allow interaction.
  bool IsInteractable() const;
  // Clicks it; false, and nothing called, when it is not active and enabled or not interactable.
  bool Click();
};

}  // namespace platform
