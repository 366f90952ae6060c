#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderFrame.hpp"

namespace render {

// One primitive to draw, resolved from a RenderMesh or generated (figure limbs): the renderer's
// internal, flat form of a mesh.
struct MeshInstance {
  platform::MeshKind kind = platform::MeshKind::Box;
  glm::mat4 world{1.0f};
  platform::Color color{1.0f};        // colour times tint
  glm::vec4 uvTransform{0, 0, 1, 1};  // offset xy, scale zw
  float capsuleRadius = 0.5f;         // capsules only, before `world`
  float capsuleHalfLength = 0.5f;
  int texture = 0;  // TextureLibrary id; 0 is plain white
  bool unlit = false;
  bool transparent = false;
  bool castShadow = true;
};

}  // namespace render
