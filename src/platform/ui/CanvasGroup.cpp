/*
 * Combines the groups from an object up to the top of its hierarchy: alphas multiply, while a
 * single enabled, non-interactable group refuses interaction.
 */
#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>

#include "platform/scene/Object.hpp"

namespace platform {

float CanvasGroupAlpha(const Object& object) {
  float alpha = 1.0f;
  for (const Object* o = &object; o; o = o->Parent()) {
    for (auto* group : o->GetComponents<CanvasGroup>()) {
      // Clamped per group, so an alpha of 2 counts as 1 and cannot cancel another's 0.5.
      if (group->Enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
  }
  return alpha;
}

bool CanvasGroupsAllowInteraction(const Object& object) {
  for (const Object* o = &object; o; o = o->Parent()) {
    for (auto* group : o->GetComponents<CanvasGroup>()) {
      if (group->Enabled() && !group->interactable) return false;
    }
  }
  return true;
}

}  // namespace platform
