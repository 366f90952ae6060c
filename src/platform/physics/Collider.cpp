/*
 * Links collider components to the physics scene: enabling adds the collider, disabling removes
 * it, and SetTrigger passes on a change while the shape is in the world. The concrete colliders
 * describe their shape before scaling, and Scaled returns a copy with an object's lossy scale
 * applied.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/physics/PhysicsScene.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace platform {

void Collider::Describe(FieldBuilder<Collider>& f) {
  DescribeBase(f);
}

void Collider::OnEnable() {
  GetEngine().Physics().AddCollider(*this);
}
void Collider::OnDisable() {
  GetEngine().Physics().RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  if (InWorld()) GetEngine().Physics().ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // While registered, the stored owner answers; otherwise the hierarchy is searched, so a disabled
  // collider can still find its body.
  if (link_->registered) return link_->owner.Get();
  return HasOwner() ? PhysicsScene::NearestBody(*this) : nullptr;
}

ShapeDesc Collider::Scaled(const ShapeDesc& shape, glm::vec3 lossyScale) {
  // A mirrored object has a negative scale, which must not make sizes negative.
  const glm::vec3 s = glm::abs(lossyScale);
  ShapeDesc out = shape;
  switch (shape.kind) {
    case ShapeDesc::Kind::Box:
      out.halfExtents = shape.halfExtents * s;
      break;
    case ShapeDesc::Kind::Sphere:
      out.radius = shape.radius * std::max({s.x, s.y, s.z});
      break;
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(shape.axis, 0, 2);
      out.axis = axis;
      out.height = shape.height * s[axis];
      // The other two axes wrap modulo 3: axis 1 gives 2 and 0, so scale (2, 3, 4) multiplies
      // height by 3 and radius by 4.
      out.radius = shape.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      break;
    }
  }
  return out;
}

void BoxCollider::Describe(FieldBuilder<BoxCollider>& f) {
  DescribeBase(f);
  f.Field("size", &BoxCollider::size);
}

ShapeDesc BoxCollider::Shape() const {
  // ShapeDesc holds half extents: size 1 becomes 0.5.
  return ShapeDesc::Box(size * 0.5f);
}

void SphereCollider::Describe(FieldBuilder<SphereCollider>& f) {
  DescribeBase(f);
  f.Field("radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::Shape() const {
  return ShapeDesc::Sphere(radius);
}

void CapsuleCollider::Describe(FieldBuilder<CapsuleCollider>& f) {
  DescribeBase(f);
  f.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::Shape() const {
  return ShapeDesc::Capsule(radius, height, direction);
}

}  // namespace platform
