// Bodies and colliders of the physics world: slots, their Bullet objects, and keeping both in step.

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/BulletConvert.hpp"
#include "platform/physics/detail/PhysicsShapes.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"

namespace platform {
namespace {

using bullet::ObjectRole;
using bullet::ToBt;

constexpr int kAllFilters = btBroadphaseProxy::AllFilter;
constexpr int kDefaultFilter = btBroadphaseProxy::DefaultFilter;

// Inertia of a body whose shape gives none (no solid collider): a ball of radius 0.5.
constexpr float kBareInertiaPerMass = 0.1f;

// Reuses the index freed last, keeping the generation ReleaseSlot gave it, or appends a new slot.
// Appending may reallocate the vector, so references to other slots of the same kind must not be
// held across this call.
template <class Slot>
uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList) {
  if (!freeList.empty()) {
    const uint32_t index = freeList.back();
    freeList.pop_back();
    return index;
  }
  slots.emplace_back();
  slots.back().generation = 1;  // no live handle ever has generation 0
  return static_cast<uint32_t>(slots.size() - 1);
}

// Raises the generation so that handles to the old occupant stop matching; a counter that wraps to
// 0 becomes 1. Assigning Slot{} destroys what the slot owned, so its objects must have left the
// Bullet world before this.
template <class Slot>
void ReleaseSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, uint32_t index) {
  const uint32_t nextGeneration = std::max<uint32_t>(slots[index].generation + 1, 1);
  slots[index] = Slot{};
  slots[index].generation = nextGeneration;
  freeList.push_back(index);
}

// Zero, negative, infinite and NaN masses become 1. Bullet takes mass 0 to mean immovable, so it
// must not reach a dynamic body.
float SaneMass(float mass) {
  return std::isfinite(mass) && mass > 0.0f ? mass : 1.0f;
}

// Repairs the rotation and passes the position through. A rotation of non-finite or nearly zero
// length has no usable direction and becomes the identity.
Pose SanePose(const Pose& p) {
  Pose out = p;
  const float len = glm::length(p.rotation);
  if (!std::isfinite(len) || len <= 1e-6f) {
    out.rotation = glm::quat(1, 0, 0, 0);
  } else if (std::abs(len - 1.0f) > 1e-6f) {
    out.rotation = p.rotation / len;  // a unit rotation is kept bit for bit
  }
  return out;
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl() {
  world.getPairCache()->setOverlapFilterCallback(&pairFilter);
  world.setGravity(ToBt(gravity));
  // Objects that never move by themselves have their bounds refreshed by hand when moved.
  world.setForceUpdateAllAabbs(false);
  // Overlaps are pushed apart by position alone, never by added speed, so bounces keep their energy.
  world.getSolverInfo().m_splitImpulse = 1;
  // Bullet measures overlap as a negative distance and splits the impulse for contacts not above
  // this threshold, so 0 covers every overlap rather than just deep ones.
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
}

// The Bullet world holds plain pointers to objects the slots own, so everything is taken out while
// the slots still exist.
PhysicsWorldImpl::~PhysicsWorldImpl() {
  for (auto& b : bodies) {
    if (b.alive && b.rigid) world.removeRigidBody(b.rigid.get());
  }
  for (auto& c : colliders) {
    if (c.alive) RemoveColliderObject(c);
  }
}

// --- Lookup ----------------------------------------------------------------------------------------

BodySlot* PhysicsWorldImpl::Body(BodyId id) {
  if (id.index >= bodies.size()) return nullptr;
  BodySlot& b = bodies[id.index];
  // A reused slot carries a newer generation, so an old handle yields nullptr instead of the new
  // occupant.
  return b.alive && b.generation == id.generation ? &b : nullptr;
}

const BodySlot* PhysicsWorldImpl::Body(BodyId id) const {
  return const_cast<PhysicsWorldImpl*>(this)->Body(id);
}

ColliderSlot* PhysicsWorldImpl::Collider(ColliderId id) {
  if (id.index >= colliders.size()) return nullptr;
  ColliderSlot& c = colliders[id.index];
  return c.alive && c.generation == id.generation ? &c : nullptr;
}

const ColliderSlot* PhysicsWorldImpl::Collider(ColliderId id) const {
  return const_cast<PhysicsWorldImpl*>(this)->Collider(id);
}

// --- Bodies ----------------------------------------------------------------------------------------

BodyId PhysicsWorldImpl::CreateBody(const BodyDesc& desc, uint64_t key) {
  const uint32_t slot = TakeSlot(bodies, freeBodies);
  BodySlot& b = bodies[slot];
  b.alive = true;
  b.key = key;
  b.desc = desc;
  b.desc.mass = SaneMass(desc.mass);
  b.desc.pose = SanePose(desc.pose);
  b.pose = b.previousPose = b.desc.pose;
  b.compound = std::make_unique<btCompoundShape>(false, 1);
  // Mass 0 and the empty compound are placeholders. RebuildBody below chooses the shape, sets the
  // mass and flags, and adds the body to the world.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.compound.get());
  info.m_startWorldTransform = ToBt(b.pose);
  b.rigid = std::make_unique<btRigidBody>(info);
  b.rigid->setUserIndex(static_cast<int>(ObjectRole::BodySolids));
  b.rigid->setUserIndex2(static_cast<int>(slot));
  ++bodyCount;
  RebuildBody(slot);
  return BodyHandle(slot);
}

// Destroys the body together with its colliders. The rigid body leaves the world first because it
// may point at a shape that one of those colliders owns.
void PhysicsWorldImpl::DestroyBody(uint32_t slot) {
  BodySlot& b = bodies[slot];
  world.removeRigidBody(b.rigid.get());
  for (uint32_t c : b.colliders) {
    // Must come before ReleaseSlot: the pairs are found by a handle built from the slot's current
    // generation.
    ForgetPairsOf(c);
    RemoveColliderObject(colliders[c]);
    ReleaseSlot(colliders, freeColliders, c);
    // Marked after the release, since resetting the slot would wipe a mark set earlier.
    MarkChanged(c);
    --colliderCount;
  }
  ReleaseSlot(bodies, freeBodies, slot);
  --bodyCount;
  WakeDynamicBodies();
}

// Brings the rigid body in line with its solid, enabled colliders, its pose and its settings. It
// is taken out and added again so that Bullet sorts it by its new flags and finds its overlaps
// afresh. Anything that alters a solid collider's shape, local pose or presence has to end up
// here.
void PhysicsWorldImpl::RebuildBody(uint32_t slot) {
  BodySlot& b = bodies[slot];
  if (b.rigid->isInWorld()) world.removeRigidBody(b.rigid.get());
  btCompoundShape& compound = *b.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  // Filled in the order the compound's children are added below, so a child's index is also its
  // index here.
  b.childToCollider.clear();
  for (uint32_t c : b.colliders) {
    if (colliders[c].enabled && !colliders[c].trigger) b.childToCollider.push_back(c);
  }
  // A lone collider is used directly, with the rigid body standing at its centre: a collider at
  // local (0, 1, 0) gives that same offset. With none or several, the compound is used and the
  // rigid body stands at the body's own origin.
  if (b.childToCollider.size() == 1) {
    const ColliderSlot& only = colliders[b.childToCollider[0]];
    b.rigid->setCollisionShape(only.btShape.get());
    b.offset = ToBt(only.local);
  } else {
    for (uint32_t c : b.childToCollider)
      compound.addChildShape(ToBt(colliders[c].local), colliders[c].btShape.get());
    compound.recalculateLocalAabb();
    b.rigid->setCollisionShape(&compound);
    b.offset = btTransform::getIdentity();
  }
  const btTransform placed = RigidTransform(b, b.pose);
  b.rigid->setWorldTransform(placed);
  b.rigid->setInterpolationWorldTransform(placed);
  b.poseFromRigid = false;
  ApplyMotionSettings(b);
  world.addRigidBody(b.rigid.get(), kDefaultFilter, kAllFilters);
  // Comes after addRigidBody, which can hand the body the world's gravity by itself.
  ApplyGravity(b);
  UpdateAttachedObjects(slot);
}

void PhysicsWorldImpl::ApplyMotionSettings(BodySlot& b) {
  btRigidBody& r = *b.rigid;
  // Both type flags are cleared first, otherwise a body that changed type would keep the old one.
  int flags =
      r.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.desc.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (b.desc.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  r.setCollisionFlags(flags);
  b.resting = false;
  // Bullet multiplies the two sides' materials: anything not dynamic is neutral, so a dynamic body's
  // own material holds against it.
  const bool dynamic = b.desc.type == BodyType::Dynamic;
  r.setFriction(dynamic ? std::max(b.desc.friction, 0.0f) : 1.0f);
  r.setRestitution(dynamic ? std::clamp(b.desc.restitution, 0.0f, 1.0f) : 1.0f);
  ApplyDamping(b);
  ApplyRotationFreeze(b);
  ApplyMassProperties(b);
  // The states are forced because Bullet's plain setter will not leave DISABLE_DEACTIVATION, which
  // a formerly kinematic body still has. A dynamic body starts awake with its sleep timer at zero.
  switch (b.desc.type) {
    case BodyType::Static:
      r.forceActivationState(ISLAND_SLEEPING);
      break;
    case BodyType::Kinematic:
      r.forceActivationState(DISABLE_DEACTIVATION);
      break;
    case BodyType::Dynamic:
      r.forceActivationState(ACTIVE_TAG);
      r.setDeactivationTime(0.0f);
      break;
  }
}

// Needs childToCollider to be current, so RebuildBody fills that list before it gets here. Each
// path ends with updateInertiaTensor because setMassProps changes just the local inertia, not the
// world-space tensor derived from it.
void PhysicsWorldImpl::ApplyMassProperties(BodySlot& b) {
  if (b.desc.type != BodyType::Dynamic) {
    b.rigid->setMassProps(0.0f, btVector3(0, 0, 0));
    b.rigid->updateInertiaTensor();
    return;
  }
  const float mass = b.desc.mass;
  if (b.childToCollider.size() == 1) {
    // The rigid body sits at the collider's centre, in its axes.
    btVector3 inertia;
    colliders[b.childToCollider[0]].btShape->calculateLocalInertia(mass, inertia);
    b.rigid->setMassProps(mass, inertia);
    b.rigid->updateInertiaTensor();
    return;
  }
  float totalVolume = 0.0f;
  for (uint32_t c : b.childToCollider) totalVolume += bullet::Volume(colliders[c].shape);
  btVector3 inertia(0, 0, 0);
  // Each solid collider weighs its share of the volume; its inertia is turned into the body's axes
  // and moved to the body's origin (the diagonal is kept).
  for (uint32_t c : b.childToCollider) {
    const ColliderSlot& col = colliders[c];
    // With mass 8 and volumes 1 and 3, the shares are 2 and 6. With no solid collider the loop
    // does not run, so the zero total is not divided by.
    const float m = mass * bullet::Volume(col.shape) / totalVolume;
    btVector3 local;
    col.btShape->calculateLocalInertia(m, local);
    const btMatrix3x3 basis(ToBt(col.local.rotation));
    const btVector3 d = ToBt(col.local.position);
    for (int axis = 0; axis < 3; ++axis) {
      btScalar turned = 0;
      // Diagonal of the rotated inertia: each local moment is weighted by the squared basis entry.
      // A quarter turn about z thus swaps the x and y moments.
      for (int k = 0; k < 3; ++k) turned += basis[axis][k] * basis[axis][k] * local[k];
      // The parallel axis rule: mass 3 at offset (0, 2, 0) adds 12 about x and z and nothing about
      // y.
      inertia[axis] += turned + m * (d.length2() - d[axis] * d[axis]);
    }
  }
  if (b.childToCollider.empty()) {
    const btScalar bare = kBareInertiaPerMass * mass;
    inertia.setValue(bare, bare, bare);
  }
  b.rigid->setMassProps(mass, inertia);
  b.rigid->updateInertiaTensor();
}

void PhysicsWorldImpl::ApplyGravity(BodySlot& b) {
  btRigidBody& r = *b.rigid;
  const bool follows = b.desc.type == BodyType::Dynamic && b.desc.gravity && !b.drivenLinear;
  if (follows) {
    r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(ToBt(gravity));
  } else {
    // The flag keeps Bullet from giving this body the world's gravity later; the zero vector ends
    // the pull it has now.
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorldImpl::ApplyDamping(BodySlot& b) {
  // A driven motion goes exactly where it was sent.
  const float linear = b.drivenLinear ? 0.0f : std::clamp(b.desc.linearDamping, 0.0f, 1.0f);
  const float angular = b.drivenAngular ? 0.0f : std::clamp(b.desc.angularDamping, 0.0f, 1.0f);
  b.rigid->setDamping(linear, angular);
}

void PhysicsWorldImpl::ApplyRotationFreeze(BodySlot& b) {
  const btScalar factor = b.desc.freezeRotation ? 0 : 1;
  b.rigid->setAngularFactor(factor);
  // A zero angular factor blocks new spin but leaves existing spin in place, so that is cleared
  // too.
  if (b.desc.freezeRotation) b.rigid->setAngularVelocity(btVector3(0, 0, 0));
}

// Setting the same type again changes nothing and keeps the velocities. A real change stops the
// body, rebuilds it, and drops the pairs that no longer have a dynamic side.
void PhysicsWorldImpl::SetBodyType(uint32_t slot, BodyType type) {
  BodySlot& b = bodies[slot];
  if (b.desc.type == type) return;
  b.desc.type = type;
  b.rigid->setLinearVelocity(btVector3(0, 0, 0));
  b.rigid->setAngularVelocity(btVector3(0, 0, 0));
  RebuildBody(slot);
  ForgetUnqualifiedPairs();
  WakeDynamicBodies();
}

void PhysicsWorldImpl::Teleport(uint32_t slot, const Pose& pose) {
  BodySlot& b = bodies[slot];
  // Both poses are set alike so that no motion is left between the old place and the new one;
  // pending moves are dropped below for the same reason.
  b.pose = b.previousPose = SanePose(pose);
  b.poseFromRigid = false;
  b.movePosition.reset();
  b.moveRotation.reset();
  const btTransform t = RigidTransform(b, b.pose);
  b.rigid->setWorldTransform(t);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms, so a
  // jump in just one would count as very fast motion.
  b.rigid->setInterpolationWorldTransform(t);
  if (b.rigid->isInWorld()) world.updateSingleAabb(b.rigid.get());
  UpdateAttachedObjects(slot);
  // A dynamic body wakes itself. Moving any other kind may take away a support, so all dynamic
  // bodies wake.
  if (b.desc.type == BodyType::Dynamic) {
    b.rigid->activate(true);
  } else {
    WakeDynamicBodies();
  }
}

// --- Colliders -------------------------------------------------------------------------------------

ColliderId PhysicsWorldImpl::AddCollider(uint32_t bodySlot, const ShapeDesc& shape, const Pose& pose,
                                         bool trigger, uint64_t key) {
  // The pose is relative to the body, or a world pose when bodySlot is kNoSlot.
  const uint32_t slot = TakeSlot(colliders, freeColliders);
  ColliderSlot& c = colliders[slot];
  c.alive = true;
  c.body = bodySlot;
  c.key = key;
  c.shape = bullet::Sanitized(shape);
  c.local = SanePose(pose);
  c.trigger = trigger;
  c.btShape = bullet::MakeShape(c.shape);
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.btShape.get());
  c.object->setUserIndex2(static_cast<int>(slot));
  ++colliderCount;
  if (bodySlot != kNoSlot) {
    bodies[bodySlot].colliders.push_back(slot);
    // A trigger adds neither shape nor mass to the body, so no rebuild is needed.
    if (!trigger) RebuildBody(bodySlot);
  }
  SyncColliderObject(slot);
  if (!trigger) WakeDynamicBodies();
  return ColliderHandle(slot);
}

void PhysicsWorldImpl::RemoveCollider(uint32_t slot) {
  ColliderSlot& c = colliders[slot];
  ForgetPairsOf(slot);
  RemoveColliderObject(c);
  // Read now, because ReleaseSlot blanks the slot that c refers to.
  const uint32_t bodySlot = c.body;
  const bool wasSolid = !c.trigger && c.enabled;
  // The compound must let go of the shape before the shape goes.
  std::unique_ptr<btConvexShape> shape = std::move(c.btShape);
  ReleaseSlot(colliders, freeColliders, slot);
  MarkChanged(slot);
  --colliderCount;
  if (bodySlot != kNoSlot) {
    // Unlisted before the rebuild, which would otherwise visit the released slot.
    std::erase(bodies[bodySlot].colliders, slot);
    if (wasSolid) RebuildBody(bodySlot);
  }
  shape.reset();
  if (wasSolid) WakeDynamicBodies();
}

void PhysicsWorldImpl::SetColliderEnabled(uint32_t slot, bool enabled) {
  ColliderSlot& c = colliders[slot];
  if (c.enabled == enabled) return;
  c.enabled = enabled;
  // Pairs are dropped on enabling as well as on disabling, so touches start anew.
  ForgetPairsOf(slot);
  if (c.body != kNoSlot && !c.trigger) RebuildBody(c.body);
  SyncColliderObject(slot);
  if (!c.trigger) WakeDynamicBodies();
}

void PhysicsWorldImpl::SetColliderTrigger(uint32_t slot, bool trigger) {
  ColliderSlot& c = colliders[slot];
  if (c.trigger == trigger) return;
  // Taken out before the role changes; SyncColliderObject adds it again if it still needs its own
  // object, and Bullet then pairs it under the new role.
  RemoveColliderObject(c);
  c.trigger = trigger;
  ForgetPairsOf(slot);
  // Needed in both directions: the body gains or loses a solid. The trigger flag is already
  // updated, as RebuildBody selects by it.
  if (c.body != kNoSlot) RebuildBody(c.body);
  SyncColliderObject(slot);
  WakeDynamicBodies();
}

void PhysicsWorldImpl::SetColliderShape(uint32_t slot, const ShapeDesc& shape) {
  ColliderSlot& c = colliders[slot];
  RemoveColliderObject(c);
  // The old shape stays alive until the rebuild and sync are done, since the rigid body or
  // compound may still point at it.
  std::unique_ptr<btConvexShape> old = std::move(c.btShape);
  c.shape = bullet::Sanitized(shape);
  c.btShape = bullet::MakeShape(c.shape);
  c.object->setCollisionShape(c.btShape.get());
  if (c.body != kNoSlot && !c.trigger) RebuildBody(c.body);
  SyncColliderObject(slot);
  old.reset();
  WakeDynamicBodies();
}

void PhysicsWorldImpl::SetColliderLocalPose(uint32_t slot, const Pose& pose) {
  ColliderSlot& c = colliders[slot];
  c.local = SanePose(pose);
  if (c.body != kNoSlot && !c.trigger) {
    // A solid's local pose also decides the body's offset and inertia, so moving it takes a full
    // rebuild, which places the collider's own object as well.
    RebuildBody(c.body);
  } else {
    SyncColliderObject(slot);
  }
  WakeDynamicBodies();
}

btTransform PhysicsWorldImpl::ColliderWorldTransform(const ColliderSlot& c) const {
  if (c.body == kNoSlot) return ToBt(c.local);
  return ToBt(bodies[c.body].pose) * ToBt(c.local);
}

Pose PhysicsWorldImpl::ColliderWorldPose(const ColliderSlot& c) const {
  if (c.body == kNoSlot) return c.local;
  const Pose& b = bodies[c.body].pose;
  // With the body at (1, 0, 0) turned 90 degrees about +y, a local position of (0, 0, 2) lands at
  // (3, 0, 0).
  return {b.position + b.rotation * c.local.position, b.rotation * c.local.rotation};
}

// Puts the collider's own Bullet object in the state its fields call for, adding, removing or
// refreshing it as needed. Call it after changing the trigger, enabled, body or local fields.
void PhysicsWorldImpl::SyncColliderObject(uint32_t slot) {
  ColliderSlot& c = colliders[slot];
  MarkChanged(slot);
  // A solid on a body is represented in the world by the rigid body. Its own object stays outside
  // as a probe, or the shape would be there twice.
  const bool ownObject = c.trigger || c.body == kNoSlot;
  const bool wanted = ownObject && c.enabled;
  btCollisionObject& o = *c.object;
  o.setUserIndex(static_cast<int>(!ownObject  ? ObjectRole::Probe
                                  : c.trigger ? ObjectRole::Trigger
                                              : ObjectRole::StaticSolid));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // Set before the object is added, because Bullet computes its first bounds from this transform.
  o.setWorldTransform(ColliderWorldTransform(c));
  if (c.body == kNoSlot) {
    o.setFriction(1.0f);  // neutral, like every side that is not dynamic
    o.setRestitution(1.0f);
  }
  if (wanted && !c.inWorld) {
    world.addCollisionObject(&o, kDefaultFilter, kAllFilters);
    // Never simulated: its bounds are refreshed by hand whenever it moves.
    o.forceActivationState(ISLAND_SLEEPING);
    c.inWorld = true;
  } else if (!wanted && c.inWorld) {
    RemoveColliderObject(c);
  } else if (c.inWorld) {
    world.updateSingleAabb(&o);
  }
}

void PhysicsWorldImpl::RemoveColliderObject(ColliderSlot& c) {
  // Callers need not check first: an object already outside the world is left alone.
  if (!c.inWorld) return;
  world.removeCollisionObject(c.object.get());
  c.inWorld = false;
}

void PhysicsWorldImpl::UpdateAttachedObjects(uint32_t bodySlot) {
  // Uses the body's pose rather than the rigid body's transform, which may be shifted by the
  // offset. Probes outside the world are moved too, so their transforms stay current.
  const btTransform body = ToBt(bodies[bodySlot].pose);
  for (uint32_t slot : bodies[bodySlot].colliders) {
    ColliderSlot& c = colliders[slot];
    MarkChanged(slot);
    c.object->setWorldTransform(body * ToBt(c.local));
    if (c.inWorld) world.updateSingleAabb(c.object.get());
  }
}

void PhysicsWorldImpl::MarkChanged(uint32_t colliderSlot) {
  ColliderSlot& c = colliders[colliderSlot];
  // Repeated marks of a slot within one search round add a single entry.
  if (c.changedRound == searchRound) return;
  c.changedRound = searchRound;
  changedColliders.push_back(colliderSlot);
}

// Sleeping bodies do not notice that a support has moved or gone. Which body rests on what is not
// looked up here, so every dynamic one is woken.
void PhysicsWorldImpl::WakeDynamicBodies() {
  for (auto& b : bodies) {
    if (b.alive && b.desc.type == BodyType::Dynamic) b.rigid->activate(true);
  }
}

// --- Pairs -----------------------------------------------------------------------------------------

bool PhysicsWorldImpl::ContactQualifies(const bullet::ColliderPair& p) const {
  const ColliderSlot* a = Collider(p.a);
  const ColliderSlot* b = Collider(p.b);
  // A stale handle looks up as nullptr, so pairs of removed colliders fail here.
  if (!a || !b || !a->enabled || !b->enabled || a->trigger || b->trigger) return false;
  if (a->body != kNoSlot && a->body == b->body) return false;
  // One dynamic side is enough; static and kinematic bodies do not count as touching each other.
  return IsDynamic(a->body) || IsDynamic(b->body);
}

bool PhysicsWorldImpl::TriggerQualifies(const bullet::ColliderPair& p) const {
  const ColliderSlot* a = Collider(p.a);
  const ColliderSlot* b = Collider(p.b);
  // One trigger side is enough, and two triggers also qualify.
  if (!a || !b || !a->enabled || !b->enabled || !(a->trigger || b->trigger)) return false;
  if (a->body != kNoSlot && a->body == b->body) return false;
  return IsDynamic(a->body) || IsDynamic(b->body);
}

void PhysicsWorldImpl::ForgetPairsOf(uint32_t colliderSlot) {
  // The handle uses the current generation, so call this before the slot is released.
  const ColliderId id = ColliderHandle(colliderSlot);
  contacts.EraseCollider(id);
  triggers.EraseCollider(id);
}

// Pairs that still qualify are kept, so an ongoing touch is not treated as new.
void PhysicsWorldImpl::ForgetUnqualifiedPairs() {
  contacts.EraseIf([this](const bullet::ColliderPair& p) { return !ContactQualifies(p); });
  triggers.EraseIf([this](const bullet::ColliderPair& p) { return !TriggerQualifies(p); });
}

}  // namespace platform
