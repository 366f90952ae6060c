#pragma once

// What of a mesh instance the camera can see, and how finely it has to be drawn: bounding spheres,
// the view volume they are tested against, and the choice of mesh detail from the size of the
// instance's round outline on screen. Most of a frame's triangles are small round limbs far up the
// field; drawing them coarsely there and not at all outside the view keeps a software rasteriser fast.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/MeshGeometry.hpp"
#include "render/MeshInstance.hpp"
#include "render/SceneView.hpp"

namespace render {

struct InstanceBounds {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;       // a sphere holding the whole instance
  float roundRadius = 0.0f;  // the radius of its round outline; 0 for shapes without one
};

InstanceBounds BoundsOf(const MeshInstance& instance);

// The sphere holding the shadow an instance throws along the sun onto the shadow plane, and the
// instance itself.
InstanceBounds ShadowBoundsOf(const InstanceBounds& bounds, const glm::vec3& sunDirection, float shadowPlane);

// The six planes of a view-projection's clip volume.
class ViewVolume {
 public:
  explicit ViewVolume(const glm::mat4& viewProjection);

  bool Sees(const glm::vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // inside where dot(xyz, p) + w >= 0, xyz of unit length
};

// The coarsest detail whose outline strays less than `tolerancePixels` from the true round outline.
MeshDetail ChooseDetail(platform::MeshKind kind, const InstanceBounds& bounds, const SceneView& view,
                        float tolerancePixels);

}  // namespace render
