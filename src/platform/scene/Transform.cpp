/*
 * Holds an object's local position, rotation and scale, and derives its world values from them on
 * demand. The local setters end in LocalChanged, which bumps the counts and marks the cached world
 * values stale here and below; the world setters convert into the parent's space and then use
 * those same local setters. World getters go through Derived, which brings the parents up to date
 * before filling the cache. Since that cache is written from const methods, reading a world value
 * can modify this transform and its ancestors.
 */
#include "platform/scene/Transform.hpp"

#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

Transform* Transform::Parent() const {
  Object* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  LocalChanged(false);
}
void Transform::SetLocalRotation(glm::quat q) {
  // Kept at unit length because rotations are multiplied down the chain, where any error in length
  // would build up. For a zero quaternion glm::normalize gives the identity.
  localRotation_ = glm::normalize(q);
  LocalChanged(false);
}
void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  LocalChanged(true);
}

void Transform::LocalChanged(bool scale) {
  // Counts every set, even one that stores the value already held.
  ++version_;
  if (scale) ++scaleVersion_;
  MarkWorldStale();
}

void Transform::MarkWorldStale() {
  // Whatever lies below a stale transform is stale already: a world value is only ever derived after
  // those of the parents.
  if (!world_.valid) return;
  world_.valid = false;
  world_.inverseValid = false;
  for (auto& child : owner_.Children()) child->GetTransform().MarkWorldStale();
}

const Transform::World& Transform::Derived() const {
  if (world_.valid) return world_;
  // The same operations as deriving each value through the parents one by one, bit for bit.
  if (const Transform* parent = Parent()) {
    // Recurses upwards until it meets a transform that is still valid, so a chain is derived only
    // as far as it is stale.
    const World& above = parent->Derived();
    world_.matrix = above.matrix * LocalMatrix();
    world_.position = glm::vec3(above.matrix * glm::vec4(localPosition_, 1.0f));
    world_.rotation = above.rotation * localRotation_;
    // Multiplied per axis, regardless of the rotation in between. Under a parent scaled (2, 1, 1),
    // a child of scale 1 turned 90 degrees about z reports (2, 1, 1), although the matrix
    // stretches the child's own y axis.
    world_.scale = above.scale * localScale_;
  } else {
    world_.matrix = LocalMatrix();
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  ++world_.derivations;
  world_.valid = true;
  world_.inverseValid = false;
  return world_;
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(math::Euler(degrees));
}
glm::vec3 Transform::LocalEulerAngles() const {
  return math::EulerAngles(localRotation_);
}

glm::mat4 Transform::LocalMatrix() const {
  // translate * rotate * scale, composed without the matrix products (the same values, bit for bit).
  glm::mat4 m = glm::mat4_cast(localRotation_);
  // Scaling the columns equals multiplying by a scale matrix on the right, so scale applies before
  // rotation.
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1.0f);
  return m;
}

glm::mat4 Transform::LocalToWorld() const {
  return Derived().matrix;
}

glm::mat4 Transform::WorldToLocal() const {
  // Must come before the inverseValid test: deriving again clears that flag. A zero scale here or
  // above leaves the matrix without an inverse.
  const World& world = Derived();
  if (!world.inverseValid) {
    world_.inverse = glm::inverse(world.matrix);
    world_.inverseValid = true;
  }
  return world_.inverse;
}

glm::vec3 Transform::Position() const {
  return Derived().position;
}
glm::quat Transform::Rotation() const {
  return Derived().rotation;
}
glm::vec3 Transform::LossyScale() const {
  return Derived().scale;
}

void Transform::SetPosition(glm::vec3 world) {
  const Transform* parent = Parent();
  // With an unrotated root parent at (10, 0, 0) and scale 2, world (14, 0, 0) is stored as local
  // (2, 0, 0).
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(glm::quat world) {
  const Transform* parent = Parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
  return math::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(math::Euler(degrees));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
  // Uses the rotation alone, so the vector's length is kept whatever the scale.
  return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 direction = target - Position();
  // The length is squared: a target nearer than 1e-6 gives no usable direction, and the rotation
  // stays as it was.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::RotateAround(glm::vec3 pivot, glm::vec3 axis, float degrees) {
  glm::quat turn = math::AngleAxis(degrees, axis);
  // Swings the offset from the pivot: 180 degrees about y through (1, 0, 0) takes (3, 0, 0) to
  // (-1, 0, 0).
  SetPosition(pivot + turn * (Position() - pivot));
  SetRotation(turn * Rotation());
}

void Transform::RotateLocal(glm::vec3 eulerDegrees) {
  // The new turn is on the right, so it acts about the object's own axes; RotateAround puts it on
  // the left for world axes.
  SetLocalRotation(localRotation_ * math::Euler(eulerDegrees));
}

}  // namespace platform
