/*
 * Turns polylines, ageing trails and single squares into triangles appended to a WorldGeometry.
 * AppendLine and AppendTrail prepare points, widths and colours for AppendRibbon, which drops
 * near-duplicate points, finds a sideways direction at each one left and emits a pair of vertices
 * there. AppendBillboard builds its corners straight from the camera axes. Geometry already in the
 * output stays, so new indices are offset by the vertex count found on entry.
 */
#include "render/RibbonBuilder.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace render {
namespace {

constexpr float kMinStep = 1e-5f;

// Points with consecutive duplicates removed, with the index of the original each came from.
std::vector<size_t> DistinctPoints(std::span<const glm::vec3> points) {
  std::vector<size_t> kept;
  for (size_t i = 0; i < points.size(); ++i) {
    // Distance is measured from the last kept point, not the previous input, so a run of tiny
    // steps still yields a point once it has drifted more than kMinStep.
    if (kept.empty() || glm::distance(points[kept.back()], points[i]) > kMinStep) kept.push_back(i);
  }
  return kept;
}

glm::vec3 SideAt(std::span<const glm::vec3> points, const std::vector<size_t>& kept, size_t k,
                 const glm::vec3& eye, const glm::vec3& previous) {
  const glm::vec3& p = points[kept[k]];
  const glm::vec3 before = points[kept[k > 0 ? k - 1 : k]];
  const glm::vec3 after = points[kept[k + 1 < kept.size() ? k + 1 : k]];
  const glm::vec3 tangent = glm::normalize(after - before);
  const glm::vec3 side = glm::cross(tangent, eye - p);
  const float length = glm::length(side);
  // Looking straight along the strip makes the cross product almost zero and its direction
  // meaningless, so the side of the point before is reused.
  return length > kMinStep ? side / length : previous;
}

}  // namespace

void AppendRibbon(std::span<const glm::vec3> points, std::span<const float> widths,
                  std::span<const platform::Color> colors, const glm::vec3& eye, float uTile,
                  const glm::vec4& uvTransform, WorldGeometry& out) {
  // An empty array would make size() - 1 wrap around in the clamps below.
  if (widths.empty() || colors.empty()) return;
  const std::vector<size_t> kept = DistinctPoints(points);
  if (kept.size() < 2) return;
  float total = 0.0f;
  for (size_t k = 1; k < kept.size(); ++k) total += glm::distance(points[kept[k - 1]], points[kept[k]]);
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  // Used only if the first point has no usable side of its own.
  glm::vec3 side(1, 0, 0);
  float travelled = 0.0f;
  for (size_t k = 0; k < kept.size(); ++k) {
    const size_t i = kept[k];
    if (k > 0) travelled += glm::distance(points[kept[k - 1]], points[i]);
    side = SideAt(points, kept, k, eye, side);
    // Arrays are indexed by the original point, not by k, and a short one repeats its last entry;
    // this is how AppendLine gets by with a single width.
    const float halfWidth = 0.5f * widths[std::min(i, widths.size() - 1)];
    const platform::Color& color = colors[std::min(i, colors.size() - 1)];
    const float u = (uTile > 0.0f ? travelled / uTile : travelled / total) * uvTransform.z + uvTransform.x;
    out.vertices.push_back({points[i] + side * halfWidth, {u, uvTransform.y}, color});
    out.vertices.push_back({points[i] - side * halfWidth, {u, uvTransform.y + uvTransform.w}, color});
  }
  for (std::uint32_t k = 0; k + 1 < kept.size(); ++k) {
    // Point k owns vertices a and a + 1, and the next point a + 2 and a + 3. With base 0 the first
    // segment is 0,1,3 and 0,3,2, the second 2,3,5 and 2,5,4.
    const std::uint32_t a = base + 2 * k;
    out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

void AppendLine(const platform::RenderLine& line, const glm::vec3& eye, WorldGeometry& out) {
  if (line.points.size() < 2 || line.width <= 0.0f) return;
  const float width = line.width;
  const platform::Color color = line.material.color * line.material.tint;
  const glm::vec4 uv(line.material.textureOffset, line.material.textureScale);
  AppendRibbon(line.points, std::span<const float>(&width, 1), std::span<const platform::Color>(&color, 1),
               eye, width, uv, out);
}

void AppendTrail(const platform::RenderTrail& trail, const glm::vec3& eye, WorldGeometry& out) {
  if (trail.lifetime <= 0.0f) return;
  // Each run of points younger than the lifetime becomes one ribbon.
  std::vector<glm::vec3> points;
  std::vector<float> widths;
  std::vector<platform::Color> colors;
  auto flush = [&] {
    AppendRibbon(points, widths, colors, eye, 0.0f, {0, 0, 1, 1}, out);
    points.clear();
    widths.clear();
    colors.clear();
  };
  for (size_t i = 0; i < trail.points.size(); ++i) {
    const float age = i < trail.ages.size() ? trail.ages[i] : 0.0f;
    // An expired point ends the current ribbon, so the live points on either side of it are not
    // joined.
    if (age > trail.lifetime) {
      flush();
      continue;
    }
    const float t = std::clamp(age / trail.lifetime, 0.0f, 1.0f);
    points.push_back(trail.points[i]);
    widths.push_back(trail.width + (trail.endWidth - trail.width) * t);
    platform::Color color = trail.color;
    // Squared fade: at half the lifetime a quarter of the alpha is left, while the width is only
    // halfway to endWidth.
    color.a *= (1.0f - t) * (1.0f - t);
    colors.push_back(color);
  }
  flush();
}

void AppendBillboard(const glm::vec3& centre, float size, float rotation, const platform::Color& color,
                     const glm::vec3& cameraRight, const glm::vec3& cameraUp, WorldGeometry& out) {
  const float radians = glm::radians(rotation);
  const float c = std::cos(radians), s = std::sin(radians);
  // Half-size axes turned within the camera plane; at 90 degrees right becomes cameraUp and up
  // becomes minus cameraRight.
  const glm::vec3 right = (cameraRight * c + cameraUp * s) * (size * 0.5f);
  const glm::vec3 up = (cameraUp * c - cameraRight * s) * (size * 0.5f);
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  out.vertices.push_back({centre - right - up, {0, 1}, color});
  out.vertices.push_back({centre + right - up, {1, 1}, color});
  out.vertices.push_back({centre + right + up, {1, 0}, color});
  out.vertices.push_back({centre - right + up, {0, 0}, color});
  out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace render
