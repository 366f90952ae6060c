#pragma once

#include <string>

#include "platform/scene/Object.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

// Small helpers for the end screens' optional elements: each does nothing when the element is missing.
namespace game::end_screen {

inline bool IsShown(const platform::Ref<platform::Object>& element) {
  platform::Object* object = element.Get();
  return object && object->ActiveSelf();
}

// Moves the element to `height` in its parent's anchored coordinates, keeping its horizontal position.
inline void MoveToHeight(const platform::Ref<platform::Object>& element, float height) {
  platform::Object* object = element.Get();
  if (auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr)
    rect->SetAnchoredY(height);
}

// Shows the translation of `term` (an empty term leaves the text as it is).
inline void ShowTerm(const platform::Ref<platform::Text>& text, const std::string& term) {
  if (platform::Text* found = text.Get()) found->SetTerm(term);
}

}  // namespace game::end_screen
