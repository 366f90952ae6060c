/*
 * Clips a segment against a box one axis at a time, and builds shape descriptions in which fields
 * the chosen kind doesn't use keep their defaults.
 */
#include "platform/physics/PhysicsTypes.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

bool WorldBox::MeetsSegment(glm::vec3 from, glm::vec3 to) const {
  // The part of the segment (0..1) inside each pair of faces, narrowed axis by axis.
  float enter = 0.0f, leave = 1.0f;
  const glm::vec3 step = to - from;
  for (int axis = 0; axis < 3; ++axis) {
    // A step this small would blow up the division, so the start alone decides.
    if (std::abs(step[axis]) < 1e-12f) {
      if (from[axis] < min[axis] || from[axis] > max[axis]) return false;
      continue;
    }
    float near = (min[axis] - from[axis]) / step[axis];
    float far = (max[axis] - from[axis]) / step[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    // For x from -1 to -0.5 against 0..1, near is 2, past leave at 1: a miss.
    if (enter > leave) return false;
  }
  return true;
}

ShapeDesc ShapeDesc::Box(glm::vec3 halfExtents) {
  ShapeDesc d;
  d.kind = Kind::Box;
  d.halfExtents = halfExtents;
  return d;
}

ShapeDesc ShapeDesc::Sphere(float radius) {
  ShapeDesc d;
  d.kind = Kind::Sphere;
  d.radius = radius;
  return d;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, int axis) {
  ShapeDesc d;
  d.kind = Kind::Capsule;
  d.radius = radius;
  d.height = height;
  d.axis = axis;
  return d;
}

}  // namespace platform
