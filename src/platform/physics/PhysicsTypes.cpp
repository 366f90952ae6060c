#include "platform/physics/PhysicsTypes.hpp"

namespace platform {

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
