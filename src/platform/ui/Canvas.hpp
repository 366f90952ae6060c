#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/ui/RectLayout.hpp"

namespace platform {

class Object;

// A screen-space layer of UI. Its elements are the objects with a RectTransform under it; they are
// drawn and hit-tested in canvas order (ascending sortOrder, equal orders in scene order) and, within
// a canvas, in hierarchy order (a parent before its children, earlier siblings first), so later ones lie
// on top.
//
// A root canvas (one with no canvas above it) covers the whole screen: its own RectTransform, if any, is
// ignored. Its size in canvas units follows `referenceResolution` as RectLayout.hpp describes. A canvas
// inside another one lays out like any element of the outer canvas but draws as a layer of its own
// with its own sortOrder; it is shown only while every canvas above it is enabled too.
class Canvas final : public Component {
 public:
  static constexpr const char* kTypeName = "Canvas";
  static void Describe(FieldBuilder<Canvas>& f) {
    f.Field("sortOrder", &Canvas::sortOrder).Field("referenceResolution", &Canvas::referenceResolution);
  }

  static glm::vec2 DefaultReferenceResolution() { return {540.0f, 960.0f}; }

  int sortOrder = 0;
  glm::vec2 referenceResolution = DefaultReferenceResolution();

  // The canvas's units against the pixels of its engine's screen (of the reference resolution when the
  // canvas is not in a scene).
  CanvasScale Scale() const;
  bool IsRoot() const;

  // The outermost canvas on or above `object`; nullptr when there is none.
  static Canvas* RootOf(const Object& object);
};

}  // namespace platform
