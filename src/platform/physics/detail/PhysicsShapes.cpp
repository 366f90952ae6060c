/*
 * Cleans up shape descriptions, builds Bullet shapes from them and measures them. Sanitized has to
 * run first, because the other functions use the sizes as given and a capsule shorter than its
 * width would get a negative core length.
 */
#include "platform/physics/detail/PhysicsShapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::bullet {
namespace {

// Bullet keeps a collision margin inside boxes; it rounds their edges, so it stays small next to
// the box's own size.
constexpr float kMaxBoxMargin = 0.04f;
constexpr float kBoxMarginShare = 0.2f;

float SaneSize(float v) {
  // Infinity and NaN become the minimum size too, as do zero and negative values.
  return std::isfinite(v) ? std::max(v, kMinShapeSize) : kMinShapeSize;
}

}  // namespace

ShapeDesc Sanitized(const ShapeDesc& desc) {
  ShapeDesc s = desc;
  s.halfExtents = {SaneSize(desc.halfExtents.x), SaneSize(desc.halfExtents.y), SaneSize(desc.halfExtents.z)};
  s.radius = SaneSize(desc.radius);
  // Uses the radius already corrected above: radius 0.5 with height 0.2 gives height 1, a capsule
  // that is just a sphere.
  s.height = std::max(SaneSize(desc.height), 2.0f * s.radius);
  s.axis = std::clamp(desc.axis, 0, 2);
  return s;
}

std::unique_ptr<btConvexShape> MakeShape(const ShapeDesc& desc) {
  switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
      const glm::vec3& h = desc.halfExtents;
      auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
      // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upward the cap of 0.04
      // holds.
      box->setMargin(std::min(kMaxBoxMargin, kBoxMarginShare * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ShapeDesc::Kind::Sphere:
      return std::make_unique<btSphereShape>(desc.radius);
    case ShapeDesc::Kind::Capsule: {
      // Bullet wants the length without the caps, not the full height.
      const float between = desc.height - 2.0f * desc.radius;  // distance between the cap centres
      if (desc.axis == 0) return std::make_unique<btCapsuleShapeX>(desc.radius, between);
      if (desc.axis == 2) return std::make_unique<btCapsuleShapeZ>(desc.radius, between);
      return std::make_unique<btCapsuleShape>(desc.radius, between);
    }
  }
  return std::make_unique<btSphereShape>(desc.radius);
}

float Volume(const ShapeDesc& desc) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float r = desc.radius;
  switch (desc.kind) {
    case ShapeDesc::Kind::Box:
      return 8.0f * desc.halfExtents.x * desc.halfExtents.y * desc.halfExtents.z;
    case ShapeDesc::Kind::Sphere:
      return 4.0f / 3.0f * kPi * r * r * r;
    case ShapeDesc::Kind::Capsule:
      // A cylinder plus the two caps, which make one sphere: radius 0.5 and height 2 give about
      // 0.785 + 0.524 = 1.309.
      return kPi * r * r * (desc.height - 2.0f * r) + 4.0f / 3.0f * kPi * r * r * r;
  }
  return 0.0f;
}

float InnerRadius(const ShapeDesc& desc) {
  if (desc.kind == ShapeDesc::Kind::Box) {
    return std::min({desc.halfExtents.x, desc.halfExtents.y, desc.halfExtents.z});
  }
  // This holds for capsules as well, since their half height is at least the radius.
  return desc.radius;
}

}  // namespace platform::bullet
