// The physics world's public face: checks handles and arguments, then hands over to PhysicsWorldImpl.

#include "platform/physics/PhysicsWorld.hpp"

#include <cmath>

#include "platform/physics/detail/BulletConvert.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"

namespace platform {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

// NaN and infinity both fail. The setters drop such a value before it can reach the simulation,
// where it would spread into poses and contacts.
bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The length test also turns away a quaternion near zero, which names no rotation and could not be
// normalised.
bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
         glm::length(q) > 1e-6f;
}

}  // namespace

// The implementation is held by pointer and is a complete type here, which the defaulted
// destructor and moves need. A moved-from world holds none, so it may only be destroyed or
// assigned to.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

// --- Bodies ----------------------------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc, uint64_t userKey) {
  // Works on a copy so that a bad pose can be replaced: creation goes ahead at the origin or
  // unrotated, whereas Teleport ignores a bad pose altogether.
  BodyDesc d = desc;
  if (!Finite(d.pose.position)) d.pose.position = glm::vec3(0.0f);
  if (!Finite(d.pose.rotation)) d.pose.rotation = glm::quat(1, 0, 0, 0);
  return impl_->CreateBody(d, userKey);
}

void PhysicsWorld::DestroyBody(BodyId body) {
  // The implementation takes a bare slot index here, so the generation must be checked first;
  // otherwise a stale handle would destroy the slot's newer occupant. The other calls that pass an
  // index on follow the same pattern.
  if (impl_->Body(body)) impl_->DestroyBody(body.index);
}

bool PhysicsWorld::IsValid(BodyId body) const {
  return impl_->Body(body) != nullptr;
}

uint64_t PhysicsWorld::BodyKey(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  return b ? b->key : 0;
}

const BodyDesc* PhysicsWorld::Settings(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  // Points at the live description in the slot, not at a copy, so later setter calls show through
  // it.
  return b ? &b->desc : nullptr;
}

BodyType PhysicsWorld::GetBodyType(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  // A stale handle reads as Static, just like a real static body; IsValid tells the two apart.
  return b ? b->desc.type : BodyType::Static;
}

void PhysicsWorld::SetBodyType(BodyId body, BodyType type) {
  if (impl_->Body(body)) impl_->SetBodyType(body.index, type);
}

float PhysicsWorld::Mass(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  return b ? b->desc.mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId body, float mass) {
  BodySlot* b = impl_->Body(body);
  // An unusable mass leaves the old one in place, unlike at creation, where it counts as 1.
  if (!b || !std::isfinite(mass) || mass <= 0.0f) return;
  b->desc.mass = mass;
  impl_->ApplyMassProperties(*b);
}

bool PhysicsWorld::GravityEnabled(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  return b && b->desc.gravity;
}

void PhysicsWorld::SetGravityEnabled(BodyId body, bool enabled) {
  BodySlot* b = impl_->Body(body);
  // Setting the same value again returns early, so it doesn't wake a sleeping body.
  if (!b || b->desc.gravity == enabled) return;
  b->desc.gravity = enabled;
  impl_->ApplyGravity(*b);
  // Bullet doesn't integrate a sleeping body, so without this one at rest would hang in place
  // after the change.
  if (b->desc.type == BodyType::Dynamic) b->rigid->activate(true);
}

bool PhysicsWorld::Continuous(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  return b && b->desc.continuous;
}

void PhysicsWorld::SetContinuous(BodyId body, bool continuous) {
  BodySlot* b = impl_->Body(body);
  // Only the stored setting changes here; the rigid body is not touched.
  if (b) b->desc.continuous = continuous;
}

bool PhysicsWorld::RotationFrozen(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  return b && b->desc.freezeRotation;
}

void PhysicsWorld::SetFreezeRotation(BodyId body, bool frozen) {
  BodySlot* b = impl_->Body(body);
  if (!b) return;
  b->desc.freezeRotation = frozen;
  impl_->ApplyRotationFreeze(*b);
}

glm::vec3 PhysicsWorld::Velocity(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  if (!b || b->desc.type == BodyType::Static) return glm::vec3(0.0f);
  return ToGlm(b->rigid->getLinearVelocity());
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  if (!b || b->desc.type == BodyType::Static) return glm::vec3(0.0f);
  return ToGlm(b->rigid->getAngularVelocity());
}

void PhysicsWorld::SetVelocity(BodyId body, glm::vec3 velocity) {
  BodySlot* b = impl_->Body(body);
  // Velocity is an input for dynamic bodies only; calls on static and kinematic ones are ignored.
  if (!b || b->desc.type != BodyType::Dynamic || !Finite(velocity)) return;
  b->rigid->setLinearVelocity(ToBt(velocity));
  b->rigid->activate(true);
}

void PhysicsWorld::AddVelocity(BodyId body, glm::vec3 delta) {
  BodySlot* b = impl_->Body(body);
  if (!b || b->desc.type != BodyType::Dynamic || !Finite(delta)) return;
  // Adds straight to the velocity, whatever the mass: (1, 0, 0) plus a delta of (0, 2, 0) gives
  // (1, 2, 0).
  b->rigid->setLinearVelocity(b->rigid->getLinearVelocity() + ToBt(delta));
  b->rigid->activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyId body, glm::vec3 velocity) {
  BodySlot* b = impl_->Body(body);
  // A frozen body refuses spin, since a velocity set directly would turn it without any contact or
  // force.
  if (!b || b->desc.type != BodyType::Dynamic || b->desc.freezeRotation || !Finite(velocity)) return;
  b->rigid->setAngularVelocity(ToBt(velocity));
  b->rigid->activate(true);
}

void PhysicsWorld::MovePosition(BodyId body, glm::vec3 position) {
  BodySlot* b = impl_->Body(body);
  // Only records a target: BodyPose does not change with this call, and a second call before the
  // target is used replaces the first.
  if (b && Finite(position)) b->movePosition = position;
}

void PhysicsWorld::MoveRotation(BodyId body, glm::quat rotation) {
  BodySlot* b = impl_->Body(body);
  if (!b || !Finite(rotation)) return;
  const float len = glm::length(rotation);
  // Finite has ruled out a length near zero, so the division holds. A quaternion with w = 2 and
  // the rest 0 becomes w = 1; one already of unit length is kept exactly as given.
  b->moveRotation = std::abs(len - 1.0f) > 1e-6f ? rotation / len : rotation;
}

void PhysicsWorld::Teleport(BodyId body, const Pose& pose) {
  // Position and rotation are accepted or refused together, so a bad rotation also cancels the
  // move.
  if (impl_->Body(body) && Finite(pose.position) && Finite(pose.rotation)) impl_->Teleport(body.index, pose);
}

Pose PhysicsWorld::BodyPose(BodyId body) const {
  const BodySlot* b = impl_->Body(body);
  return b ? b->pose : Pose{};
}

Pose PhysicsWorld::InterpolatedPose(BodyId body, float alpha) const {
  const BodySlot* b = impl_->Body(body);
  if (!b) return Pose{};
  // A NaN or infinite alpha falls back to 1, the latest pose; std::clamp would let NaN through.
  const float t = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
  // Both ends return the stored poses untouched, free of rounding. Between them, alpha 0.25 with x
  // going from 2 to 6 gives 3.
  if (t >= 1.0f) return b->pose;
  if (t <= 0.0f) return b->previousPose;
  return {glm::mix(b->previousPose.position, b->pose.position, t),
          glm::slerp(b->previousPose.rotation, b->pose.rotation, t)};
}

// --- Colliders -------------------------------------------------------------------------------------

ColliderId PhysicsWorld::AddCollider(BodyId body, const ShapeDesc& shape, const Pose& local, bool trigger,
                                     uint64_t userKey) {
  // A stale body yields a null collider. It must not fall through to a collider without a body,
  // which is what AddStaticCollider makes.
  if (!impl_->Body(body)) return ColliderId{};
  return impl_->AddCollider(body.index, shape, local, trigger, userKey);
}

ColliderId PhysicsWorld::AddStaticCollider(const ShapeDesc& shape, const Pose& world, bool trigger,
                                           uint64_t userKey) {
  // kNoSlot marks a collider that belongs to no body, so its pose is given in world space.
  return impl_->AddCollider(kNoSlot, shape, world, trigger, userKey);
}

void PhysicsWorld::RemoveCollider(ColliderId collider) {
  if (impl_->Collider(collider)) impl_->RemoveCollider(collider.index);
}

bool PhysicsWorld::IsValid(ColliderId collider) const {
  return impl_->Collider(collider) != nullptr;
}

uint64_t PhysicsWorld::ColliderKey(ColliderId collider) const {
  const ColliderSlot* c = impl_->Collider(collider);
  return c ? c->key : 0;
}

BodyId PhysicsWorld::ColliderBody(ColliderId collider) const {
  const ColliderSlot* c = impl_->Collider(collider);
  // Null has two meanings here: the collider is gone, or it was added without a body.
  return c && c->body != kNoSlot ? impl_->BodyHandle(c->body) : BodyId{};
}

bool PhysicsWorld::ColliderEnabled(ColliderId collider) const {
  const ColliderSlot* c = impl_->Collider(collider);
  return c && c->enabled;
}

void PhysicsWorld::SetColliderEnabled(ColliderId collider, bool enabled) {
  if (impl_->Collider(collider)) impl_->SetColliderEnabled(collider.index, enabled);
}

bool PhysicsWorld::ColliderIsTrigger(ColliderId collider) const {
  const ColliderSlot* c = impl_->Collider(collider);
  return c && c->trigger;
}

void PhysicsWorld::SetColliderTrigger(ColliderId collider, bool trigger) {
  if (impl_->Collider(collider)) impl_->SetColliderTrigger(collider.index, trigger);
}

ShapeDesc PhysicsWorld::ColliderShape(ColliderId collider) const {
  const ColliderSlot* c = impl_->Collider(collider);
  // A stale handle gets the default shape, a box with half extents of 0.5, which can't be told
  // from a real one.
  return c ? c->shape : ShapeDesc{};
}

void PhysicsWorld::SetColliderShape(ColliderId collider, const ShapeDesc& shape) {
  if (impl_->Collider(collider)) impl_->SetColliderShape(collider.index, shape);
}

Pose PhysicsWorld::ColliderLocalPose(ColliderId collider) const {
  const ColliderSlot* c = impl_->Collider(collider);
  return c ? c->local : Pose{};
}

void PhysicsWorld::SetColliderLocalPose(ColliderId collider, const Pose& pose) {
  if (impl_->Collider(collider) && Finite(pose.position) && Finite(pose.rotation)) {
    impl_->SetColliderLocalPose(collider.index, pose);
  }
}

Pose PhysicsWorld::ColliderWorldPose(ColliderId collider) const {
  const ColliderSlot* c = impl_->Collider(collider);
  return c ? impl_->ColliderWorldPose(*c) : Pose{};
}

// --- World -----------------------------------------------------------------------------------------

glm::vec3 PhysicsWorld::Gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  if (!Finite(gravity)) return;
  impl_->gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
  // Each live body has its gravity applied again, so that its own gravity setting is taken into
  // account. Destroyed bodies leave slots behind in this list, hence the alive test.
  for (auto& b : impl_->bodies) {
    if (!b.alive) continue;
    impl_->ApplyGravity(b);
    // Resting bodies must wake too, or they would stay put when gravity turns or vanishes.
    if (b.desc.type == BodyType::Dynamic) b.rigid->activate(true);
  }
}

void PhysicsWorld::Step(float dt) {
  impl_->Step(dt);
}

const std::vector<PhysicsEvent>& PhysicsWorld::Events() const {
  // Refers to the world's own list, so copy whatever must outlive the world.
  return impl_->events;
}

std::optional<WorldBox> PhysicsWorld::Bounds(ColliderId collider) const {
  // The whole handle is passed on rather than its index, so no check is made here.
  return impl_->Bounds(collider);
}

std::optional<RayHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            bool hitTriggers) const {
  return impl_->RayCast(origin, direction, maxDistance, hitTriggers);
}

std::size_t PhysicsWorld::BodyCount() const {
  // A separate count, because the slot list also holds dead entries.
  return impl_->bodyCount;
}
std::size_t PhysicsWorld::ColliderCount() const {
  return impl_->colliderCount;
}

}  // namespace platform
