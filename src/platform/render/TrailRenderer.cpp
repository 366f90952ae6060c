/*
 * Records where the object has been in LateUpdate and turns those points into a ribbon in Collect,
 * both on the scaled clock. New points go at the end, so the list runs from oldest to newest,
 * which expiry and drawing both rely on.
 */
#include "platform/render/TrailRenderer.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/render/RenderCollector.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

void TrailRenderer::Clear() {
  points_->clear();
}

void TrailRenderer::DropExpired(double now) {
  auto& points = *points_;
  // The first point young enough ends the expired run. With `time` 0.5 and now 10.0, a point from
  // 9.25 goes and one from 9.5 stays.
  auto alive =
      std::find_if(points.begin(), points.end(), [&](const Point& p) { return now - p.recorded <= time; });
  points.erase(points.begin(), alive);
}

void TrailRenderer::LateUpdate() {
  const double now = GetEngine().GetTime().ScaledTime();
  // Runs before the emitting test, so a trail that has stopped emitting still fades away.
  DropExpired(now);
  if (!emitting) return;
  const glm::vec3 position = GetTransform().Position();
  auto& points = *points_;
  // Measured from the last recorded point, not from the last frame, so slow movement adds up: at
  // 0.04 a frame and a minimum of 0.1, the third frame records.
  if (points.empty() || glm::distance(points.back().position, position) >= minVertexDistance)
    points.push_back({position, now});
}

RenderTrail TrailRenderer::Snapshot(double now) const {
  RenderTrail out;
  out.width = width;
  out.endWidth = endWidth;
  out.lifetime = time;
  out.color = color;
  if (material_) out.color *= material_->color * material_->GetColor(Material::kTintColor);
  for (const Point& p : *points_) {
    const double age = now - p.recorded;
    // Snapshot is const and may be asked for a later time than the last LateUpdate, so it skips
    // expired points itself.
    if (age > time) continue;
    out.points.push_back(p.position);
    out.ages.push_back(static_cast<float>(std::max(0.0, age)));
  }
  if (emitting && !out.points.empty()) {
    const glm::vec3 head = GetTransform().Position();
    // A head equal to the last point would add a segment of no length.
    if (head != out.points.back()) {
      out.points.push_back(head);
      out.ages.push_back(0.0f);
    }
  }
  return out;
}

void TrailRenderer::Collect(RenderCollector& out) const {
  RenderTrail trail = Snapshot(out.Now());
  // A ribbon needs two points, so an object at rest soon draws none.
  if (trail.points.size() < 2) return;
  out.Frame().trails.push_back(std::move(trail));
}

}  // namespace platform
