#pragma once

#include <vector>

#include "platform/ui/RectLayout.hpp"

namespace platform {

class Object;
class RectTransform;
class Scene;

// One UI element as laid out now.
struct UiElement {
  Object* object = nullptr;
  RectTransform* rect = nullptr;
  Rect2D canvasRect;        // canvas units
  CanvasScale scale;        // of its root canvas
  float groupAlpha = 1.0f;  // the CanvasGroups on and above it, multiplied
  bool groupInteractable = true;
  bool blocksRaycasts = true;

  Rect2D PixelRect() const { return scale.ToPixels(canvasRect); }
  bool Contains(glm::vec2 pixels) const { return canvasRect.Contains(scale.ToUnits(pixels)); }
};

// Every element (object with a RectTransform) of every enabled canvas of the scene, in drawing order:
// canvases by ascending sortOrder (equal orders in scene order), then hierarchy order; the last one is
// on top. Inactive objects, objects about to be destroyed and everything under a disabled canvas are
// left out. Alpha is not looked at here.
std::vector<UiElement> CollectUiElements(const Scene& scene);

}  // namespace platform
