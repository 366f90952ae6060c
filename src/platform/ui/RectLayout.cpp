/*
 * Places anchored rectangles and converts between local coordinates, canvas units and screen
 * pixels. The functions are pure arithmetic on their arguments and members, so they can be called
 * in any order.
 */
#include "platform/ui/RectLayout.hpp"

#include <algorithm>

#include <glm/common.hpp>

namespace platform {

Rect2D UiMapping::Apply(const Rect2D& local) const {
  glm::vec2 a = Apply(local.min);
  glm::vec2 b = Apply(local.max);
  return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 UiMapping::Inverse(glm::vec2 canvas) const {
  glm::vec2 out{0.0f};
  // Axes are inverted separately, so a collapsed axis gives 0 instead of a division by zero and
  // leaves the other one usable.
  for (int i = 0; i < 2; ++i) out[i] = scale[i] == 0.0f ? 0.0f : (canvas[i] - offset[i]) / scale[i];
  return out;
}

UiMapping UiMapping::ScaledAbout(glm::vec2 pivot, glm::vec2 by) const {
  // local' = pivot + by * (p - pivot), then this mapping.
  UiMapping inner{by, pivot - by * pivot};
  // The pivot stays where it was: with pivot 10 and by 2 the inner offset is -10, so 10 maps to 10
  // and 15 to 20.
  return {scale * inner.scale, scale * inner.offset + offset};
}

Rect2D AnchoredLayout::Place(const Rect2D& parent) const {
  glm::vec2 anchorLow = parent.PointAt(anchorMin);
  glm::vec2 anchorHigh = parent.PointAt(anchorMax);
  // On one axis, a parent from 0 to 400 with anchors 0 and 1, sizeDelta -20, pivot 0.5 and
  // position 0 gives size 380, pivot point 200 and a rect from 10 to 390.
  glm::vec2 size = (anchorHigh - anchorLow) + sizeDelta;
  glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  Rect2D rect;
  rect.min = pivotPoint - size * pivot;
  rect.max = rect.min + size;
  return rect;
}

glm::vec2 AnchoredLayout::AnchoredPositionFor(const Rect2D& parent, glm::vec2 point) const {
  glm::vec2 anchorLow = parent.PointAt(anchorMin);
  glm::vec2 anchorHigh = parent.PointAt(anchorMax);
  return point - (anchorLow + (anchorHigh - anchorLow) * pivot);
}

CanvasScale CanvasScale::For(glm::ivec2 screenPixels, glm::vec2 referenceResolution) {
  CanvasScale result;
  // At least one pixel each way keeps a positive reference height from producing a zero scale, by
  // which ToUnits would divide.
  result.screen = glm::vec2(std::max(screenPixels.x, 1), std::max(screenPixels.y, 1));
  if (referenceResolution.y > 0.0f) result.pixelsPerUnit = result.screen.y / referenceResolution.y;
  return result;
}

glm::vec2 CanvasScale::ToPixels(glm::vec2 units) const {
  return {units.x * pixelsPerUnit, screen.y - units.y * pixelsPerUnit};
}

Rect2D CanvasScale::ToPixels(const Rect2D& units) const {
  // Flipping y turns the lower edge into the larger pixel value, so the corners are sorted again.
  glm::vec2 a = ToPixels(units.min);
  glm::vec2 b = ToPixels(units.max);
  return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 CanvasScale::ToUnits(glm::vec2 pixels) const {
  return {pixels.x / pixelsPerUnit, (screen.y - pixels.y) / pixelsPerUnit};
}

}  // namespace platform
