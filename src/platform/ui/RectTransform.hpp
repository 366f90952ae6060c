#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/ui/RectLayout.hpp"

namespace platform {

class Object;

// The rectangle of a UI element, laid out in its parent's rect (the nearest object above it with a
// RectTransform, or the canvas) by anchors, pivot, anchored position and size delta — see
// AnchoredLayout. Coordinates are canvas units with y up (RectLayout.hpp). The local scale of the
// object's Transform (x and y) scales the element and everything under it about its pivot; the
// Transform's position and rotation play no part in UI layout. An object without a RectTransform
// between two elements passes its parent's rect through unchanged.
class RectTransform final : public Component {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  static void Describe(FieldBuilder<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
  }

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  void SetAnchoredX(float x) { anchoredPosition.x = x; }
  void SetAnchoredY(float y) { anchoredPosition.y = y; }
  AnchoredLayout Layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }

  // The frame this element's children are laid out in, given the frame of its parent.
  LayoutFrame Resolve(const LayoutFrame& parent) const;

  // Resolved through the parents up to the root canvas, as they are now.
  LayoutFrame ParentFrame() const;
  LayoutFrame Frame() const;
  Rect2D WorldRect() const;   // canvas units, y up
  Rect2D ScreenRect() const;  // pixels, y down
  glm::vec2 WorldPivot() const;
  // Moves the element (through anchoredPosition) so that its pivot lands on `canvasPoint`.
  void SetWorldPivot(glm::vec2 canvasPoint);

  // The frame of `child` given its parent's: changed by a RectTransform, passed through otherwise.
  static LayoutFrame ChildFrame(const LayoutFrame& parent, const Object& child);
  // The frame of the root canvas above `object` (or of a reference-sized screen when there is none),
  // and that canvas's scale.
  static LayoutFrame RootFrame(const Object& object, CanvasScale* scale = nullptr);
};

}  // namespace platform
