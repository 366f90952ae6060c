/*
 * Climbs the parent chain to tell which canvas is outermost, and derives a canvas's scale from the
 * engine's screen size.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

CanvasScale Canvas::Scale() const {
  // Stays in use without a scene, so the reference is then scaled against itself.
  glm::ivec2 screen(referenceResolution);
  if (HasOwner() && GetObject().GetScene())
    screen = GetObject().GetScene()->GetEngine().GetInput().ScreenSize();
  return CanvasScale::For(screen, referenceResolution);
}

bool Canvas::IsRoot() const {
  if (!HasOwner()) return true;
  Object* parent = GetObject().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootOf(const Object& object) {
  Canvas* root = nullptr;
  for (const Object* o = &object; o; o = o->Parent()) {
    // Overwritten at each canvas met on the way up, so the highest one remains.
    if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

}  // namespace platform
