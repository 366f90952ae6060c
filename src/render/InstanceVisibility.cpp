#include "render/InstanceVisibility.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace render {
namespace {

using platform::MeshKind;

// Half the extent of each unit shape along its own axes (capsules: with the instance's own radius
// and half length).
glm::vec3 HalfExtent(const MeshInstance& m) {
  switch (m.kind) {
    case MeshKind::Capsule:
      return {m.capsuleRadius, m.capsuleRadius + m.capsuleHalfLength, m.capsuleRadius};
    case MeshKind::Cylinder:
      return {0.5f, 1.0f, 0.5f};
    case MeshKind::Plane:
      return {0.5f, 0.0f, 0.5f};
    case MeshKind::Quad:
      return {0.5f, 0.5f, 0.0f};
    case MeshKind::Disc:
      return {0.5f, 0.05f, 0.5f};
    case MeshKind::Box:
    case MeshKind::Sphere:
      break;
  }
  return glm::vec3(0.5f);
}

float RoundRadius(const MeshInstance& m, const glm::vec3& axisLengths) {
  const float across = std::max(axisLengths.x, axisLengths.z);
  switch (m.kind) {
    case MeshKind::Sphere:
      return 0.5f * std::max(across, axisLengths.y);
    case MeshKind::Capsule:
      return m.capsuleRadius * std::max(across, axisLengths.y);
    case MeshKind::Cylinder:
    case MeshKind::Disc:
      return 0.5f * across;
    case MeshKind::Box:
    case MeshKind::Plane:
    case MeshKind::Quad:
      break;
  }
  return 0.0f;
}

}  // namespace

InstanceBounds BoundsOf(const MeshInstance& instance) {
  const glm::mat4& w = instance.world;
  const glm::vec3 axisLengths(glm::length(glm::vec3(w[0])), glm::length(glm::vec3(w[1])),
                              glm::length(glm::vec3(w[2])));
  const glm::vec3 half = HalfExtent(instance);
  InstanceBounds bounds;
  bounds.centre = glm::vec3(w[3]);
  // The sum over the axes holds even for sheared matrices.
  bounds.radius = glm::dot(axisLengths, half);
  bounds.roundRadius = RoundRadius(instance, axisLengths);
  return bounds;
}

InstanceBounds ShadowBoundsOf(const InstanceBounds& bounds, const glm::vec3& sunDirection,
                              float shadowPlane) {
  // As the shadow pass flattens: along the sun, never flatter than the shader allows.
  glm::vec3 d = sunDirection;
  d.y = std::min(d.y, -0.08f);
  const float height = std::max(bounds.centre.y - shadowPlane, 0.0f);
  const glm::vec3 shadow = bounds.centre + d * (height / -d.y);
  InstanceBounds result = bounds;
  result.centre = (bounds.centre + shadow) * 0.5f;
  result.radius = 0.5f * glm::length(shadow - bounds.centre) + bounds.radius * glm::length(d) / -d.y;
  return result;
}

ViewVolume::ViewVolume(const glm::mat4& m) {
  // Rows of the matrix: clip x, y, z, w. Inside: -w <= x, y, z <= w.
  const glm::vec4 rowX(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 rowY(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 rowZ(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 rowW(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {rowW + rowX, rowW - rowX, rowW + rowY, rowW - rowY, rowW + rowZ, rowW - rowZ};
  for (glm::vec4& plane : planes_) {
    const float length = glm::length(glm::vec3(plane));
    if (length > 0.0f) plane /= length;
  }
}

bool ViewVolume::Sees(const glm::vec3& centre, float radius) const {
  return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& plane) {
    return glm::dot(glm::vec3(plane), centre) + plane.w >= -radius;
  });
}

MeshDetail ChooseDetail(MeshKind kind, const InstanceBounds& bounds, const SceneView& view,
                        float tolerancePixels) {
  if (bounds.roundRadius <= 0.0f) return MeshDetail::Full;
  // The nearest the instance comes to the camera sets its size on screen.
  const float depth = glm::dot(bounds.centre - view.cameraPosition, view.cameraForward) - bounds.radius;
  if (depth <= 1e-3f) return MeshDetail::Full;
  const float pixels = bounds.roundRadius * view.pixelsPerUnitAtUnitDepth / depth;
  for (const MeshDetail detail : {MeshDetail::Far, MeshDetail::Coarse, MeshDetail::Medium}) {
    const int segments = RoundSegments(kind, detail);
    // A polygon of n sides inside a circle of radius r strays from it by at most r (1 - cos(pi / n)).
    const float error = pixels * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(segments)));
    if (error <= tolerancePixels) return detail;
  }
  return MeshDetail::Full;
}

}  // namespace render
