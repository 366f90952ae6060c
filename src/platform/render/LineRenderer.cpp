/*
 * Keeps an editable list of points and adds it to the frame as one line, converting the points to
 * world space when they are stored in the object's own.
 */
#include "platform/render/LineRenderer.hpp"

#include <algorithm>

#include "platform/render/RenderCollector.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  // The clamp comes before the cast, since a negative count would turn into a huge size_t. Points
  // below the new count keep their values.
  positions_.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.0f));
}

void LineRenderer::SetPositions(std::span<const glm::vec3> points) {
  positions_.assign(points.begin(), points.end());
}

void LineRenderer::SetPosition(int index, glm::vec3 point) {
  if (index < 0 || index >= PositionCount()) return;
  positions_[static_cast<size_t>(index)] = point;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
  return positions_[static_cast<size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return positions_;
  std::vector<glm::vec3> out;
  out.reserve(positions_.size());
  const glm::mat4 world = GetTransform().LocalToWorld();
  // The w of 1 makes the matrix's translation apply, so the points follow the object's position as
  // well as its rotation and scale.
  for (const auto& p : positions_) out.push_back(glm::vec3(world * glm::vec4(p, 1.0f)));
  return out;
}

void LineRenderer::Collect(RenderCollector& out) const {
  if (positions_.size() < 2) return;
  RenderLine line;
  line.points = WorldPoints();
  line.width = width;
  line.material = DrawMaterial();
  out.Frame().lines.push_back(std::move(line));
}

}  // namespace platform
