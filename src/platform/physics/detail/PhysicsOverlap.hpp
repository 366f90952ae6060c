#pragma once

// Yes-or-no overlap tests of two colliders' shapes, cheaper than a full contact (no penetration
// depth): exact formulas for the sphere and capsule pairs and sphere-box, GJK for the rest.

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsTypes.hpp"

namespace platform::bullet {

// A collider's shape where it is: its description, its Bullet shape and its world transform.
struct PlacedShape {
  const ShapeDesc& desc;
  const btConvexShape& shape;
  const btTransform& at;
};

// Whether the shapes overlap or touch. Boxes tested by GJK count with their edges rounded by their
// small collision margin.
bool Overlap(const PlacedShape& a, const PlacedShape& b);

}  // namespace platform::bullet
