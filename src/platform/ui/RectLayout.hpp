#pragma once

// The arithmetic of anchored rectangles, shared by RectTransform (one element on demand) and the UI
// system (every element of every canvas in one walk).
//
// Canvas units: x right, y UP, origin at the bottom-left corner of the screen. A canvas is
// `referenceResolution` units high whatever the screen (540 x 960 by default): one unit is
// screenHeight / referenceHeight pixels, and the canvas is as many units wide as the screen's aspect
// gives. At 540 x 960 pixels a unit is a pixel. Screen pixels (input, render snapshot) have their origin
// at the top-left corner with y down.

#include <glm/vec2.hpp>

namespace platform {

struct Rect2D {
  glm::vec2 min{0.0f}, max{0.0f};

  glm::vec2 Size() const { return max - min; }
  glm::vec2 Centre() const { return (min + max) * 0.5f; }
  // Edges included.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The point at `normalised` (0,0 = min corner, 1,1 = max corner).
  glm::vec2 PointAt(glm::vec2 normalised) const { return min + Size() * normalised; }
};

// Local coordinates of an element to canvas units: canvas = local * scale + offset. Rotation is not
// part of the UI layout.
struct UiMapping {
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 Apply(glm::vec2 local) const { return local * scale + offset; }
  // The mapped rect with min and max sorted (a negative scale mirrors it).
  Rect2D Apply(const Rect2D& local) const;
  // Canvas units back to local coordinates; a zero scale maps everything to the pivot's image.
  glm::vec2 Inverse(glm::vec2 canvas) const;
  // This mapping after scaling the local space by `scale` about the local point `pivot`.
  UiMapping ScaledAbout(glm::vec2 pivot, glm::vec2 scale) const;
};

// Where the children of an element are laid out: the element's rect in its own local coordinates
// and how those map to canvas units.
struct LayoutFrame {
  Rect2D rect;
  UiMapping toCanvas;

  Rect2D CanvasRect() const { return toCanvas.Apply(rect); }
};

// The anchored layout of one element inside its parent's rect: the anchors are fractions of the
// parent's rect, the pivot a fraction of the element's own rect; `anchoredPosition` is the pivot's
// offset from the anchor reference point (the anchors' rect at the pivot's fractions) and
// `sizeDelta` what the element's size adds to the distance between its anchors.
struct AnchoredLayout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // The element's rect in the parent's local coordinates.
  Rect2D Place(const Rect2D& parent) const;
  // The anchoredPosition that puts the pivot on `point` (parent-local coordinates).
  glm::vec2 AnchoredPositionFor(const Rect2D& parent, glm::vec2 point) const;
};

// Canvas units against screen pixels for one screen size.
struct CanvasScale {
  glm::vec2 screen{540.0f, 960.0f};  // pixels
  float pixelsPerUnit = 1.0f;

  // Matches the screen's height to the reference height; a reference height of 0 or less keeps one
  // unit per pixel.
  static CanvasScale For(glm::ivec2 screenPixels, glm::vec2 referenceResolution);

  Rect2D CanvasRect() const { return {{0.0f, 0.0f}, screen / pixelsPerUnit}; }
  glm::vec2 ToPixels(glm::vec2 units) const;
  Rect2D ToPixels(const Rect2D& units) const;
  glm::vec2 ToUnits(glm::vec2 pixels) const;
};

}  // namespace platform
