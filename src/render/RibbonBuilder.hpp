#pragma once

// Camera-facing geometry built on the CPU each frame: ribbons through points (aim lines, trails)
// and billboard squares (particles).

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderFrame.hpp"

namespace render {

struct WorldVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

struct WorldGeometry {
  std::vector<WorldVertex> vertices;
  std::vector<std::uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// A strip through `points` whose flat side faces `eye`, widths[i] wide at point i, coloured
// colors[i]. Texture u runs along the strip: distance / uTile when uTile > 0, else 0..1 over the
// whole strip; v is 0 on one edge and 1 on the other. uvTransform is (offset.xy, scale.zw).
// Fewer than two distinct points add nothing.
void AppendRibbon(std::span<const glm::vec3> points, std::span<const float> widths,
                  std::span<const platform::Color> colors, const glm::vec3& eye, float uTile,
                  const glm::vec4& uvTransform, WorldGeometry& out);

// The line of a RenderLine: constant width, the material's colour times its tint.
void AppendLine(const platform::RenderLine& line, const glm::vec3& eye, WorldGeometry& out);

// A trail: the parts younger than its lifetime, fading and narrowing with age.
void AppendTrail(const platform::RenderTrail& trail, const glm::vec3& eye, WorldGeometry& out);

// A square of `size` facing the camera, turned by `rotation` degrees in the screen plane.
void AppendBillboard(const glm::vec3& centre, float size, float rotation, const platform::Color& color,
                     const glm::vec3& cameraRight, const glm::vec3& cameraUp, WorldGeometry& out);

}  // namespace render
