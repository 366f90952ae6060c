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
}
void Transform::SetLocalRotation(glm::quat q) {
  localRotation_ = glm::normalize(q);
}
void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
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
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1.0f);
  return m;
}

glm::mat4 Transform::LocalToWorld() const {
  const Transform* parent = Parent();
  return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec3 world) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(glm::quat world) {
  const Transform* parent = Parent();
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
  return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 direction = target - Position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::RotateAround(glm::vec3 pivot, glm::vec3 axis, float degrees) {
  glm::quat turn = math::AngleAxis(degrees, axis);
  SetPosition(pivot + turn * (Position() - pivot));
  SetRotation(turn * Rotation());
}

void Transform::RotateLocal(glm::vec3 eulerDegrees) {
  SetLocalRotation(localRotation_ * math::Euler(eulerDegrees));
}

}  // namespace platform
