#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/ui/CallbackList.hpp"

namespace platform {

class Object;

// A clickable element. A click calls the operations named in `firstCalls`, then the one named
// `handler`, on the `target` object (see CallBoundOperation; the button's own object when no target
// is set), then the `onClick` callbacks in the order added. The button is bound to `handler`: that is
// the name it is found by. The pointer clicks it through the UiSystem (press and release over it); code
// and the script click it with Click().
class Button final : public Component {
 public:
  static constexpr const char* kTypeName = "Button";
  static void Describe(FieldBuilder<Button>& f) {
    f.Field("handler", &Button::handler)
        .Field("firstCalls", &Button::firstCalls)
        .Field("target", &Button::target)
        .Field("interactable", &Button::interactable);
  }

  std::string handler;                  // the name of the operation a click calls
  std::vector<std::string> firstCalls;  // operations called before it, in order (an ad before going on)
  Ref<Object> target;
  bool interactable = true;
  CallbackList<> onClick;  // code's callbacks; not copied with the component

  // Its own flag and every enabled CanvasGroup on or above its object allow interaction.
  bool IsInteractable() const;
  // Clicks it; false, and nothing called, when it is not active and enabled or not interactable.
  bool Click();
};

}  // namespace platform
