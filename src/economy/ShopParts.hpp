#pragma once

#include "platform/scene/Object.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

// Shows or hides a part of a shop layout that the layout may leave out.
inline void ShowPart(const platform::Ref<platform::Object>& part, bool shown) {
  if (platform::Object* object = part.Get()) object->SetActive(shown);
}

}  // namespace game
