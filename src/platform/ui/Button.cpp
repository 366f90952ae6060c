/*
 * Gates a click on the component's state and its canvas groups, then runs the bound operations
 * ahead of the code callbacks.
 */
#include "platform/ui/Button.hpp"

#include "platform/scene/Object.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UiBinding.hpp"

namespace platform {

bool Button::IsInteractable() const {
  return interactable && HasOwner() && CanvasGroupsAllowInteraction(GetObject());
}

bool Button::Click() {
  // Tested once, before the first operation; nothing here tests it again between the calls.
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  auto keep = shared_from_this();  // a callback may destroy the button's object
  for (const std::string& name : firstCalls) CallBoundOperation(*this, target, name);
  CallBoundOperation(*this, target, handler);
  onClick.Invoke();
  return true;
}

}  // namespace platform
