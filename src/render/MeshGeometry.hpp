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

// How finely round shapes are divided. The renderer picks per instance the coarsest one whose outline
// stays within a fraction of a pixel of the true shape (see InstanceVisibility).
enum class MeshDetail : std::uint8_t { Full, Medium, Coarse, Far };
constexpr int kMeshDetails = 4;

MeshGeometry BuildMesh(platform::MeshKind kind, MeshDetail detail = MeshDetail::Full);

// Segments around the round outline of a shape at a detail; 0 for shapes without one (box, flat ones).
int RoundSegments(platform::MeshKind kind, MeshDetail detail);

// The capsule's shape parameters for the unit capsule of MeshKind::Capsule.
constexpr float kUnitCapsuleRadius = 0.5f;
constexpr float kUnitCapsuleHalfLength = 0.5f;

}  // namespace render
