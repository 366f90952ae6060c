#pragma once

// The primitive shapes as triangle lists, built once on the CPU and uploaded by the renderer.
// Shapes follow the unit sizes documented with platform::MeshKind.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/RenderFrame.hpp"

namespace render {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  // Capsules only: -1 for the lower half-sphere, +1 for the upper one. The vertex shader places a
  // capsule vertex at position * radius + (0, capsuleEnd * halfLength, 0), so one mesh serves every
  // radius and length without stretching the round ends.
  float capsuleEnd = 0.0f;
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// Coarse meshes have far fewer vertices; they serve where only the outline counts (shadows).
enum class MeshDetail { Full, Coarse };

MeshGeometry BuildMesh(platform::MeshKind kind, MeshDetail detail = MeshDetail::Full);

// The capsule's shape parameters for the unit capsule of MeshKind::Capsule.
constexpr float kUnitCapsuleRadius = 0.5f;
constexpr float kUnitCapsuleHalfLength = 0.5f;

}  // namespace render
