#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/Renderer.hpp"

namespace platform {

// A camera-facing ribbon through a list of points, drawn with its material (the aim line).
// With `useWorldSpace` the points are world positions; otherwise they are in the object's space and
// move with it. Fewer than two points draw nothing.
//   { "type": "LineRenderer", "width": 0.3, "material": "aimLine", "positions": [[0,0,0],[0,0,5]] }
class LineRenderer : public Renderer {
 public:
  static constexpr const char* kTypeName = "LineRenderer";
  static void Describe(FieldBuilder<LineRenderer>& f) {
    f.Field("positions", &LineRenderer::positions_)
        .Field("width", &LineRenderer::width)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
    DescribeMaterial(f);
  }

  float width = 0.2f;
  bool useWorldSpace = true;

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or drops the last ones; below 0 counts as 0.
  void SetPositionCount(int count);
  void SetPositions(std::span<const glm::vec3> points);
  // Out of range: SetPosition does nothing, GetPosition answers the origin.
  void SetPosition(int index, glm::vec3 point);
  glm::vec3 GetPosition(int index) const;
  const std::vector<glm::vec3>& Positions() const { return positions_; }

  // The points in world space, as drawn.
  std::vector<glm::vec3> WorldPoints() const;
  void Collect(RenderCollector& out) const override;

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace platform
