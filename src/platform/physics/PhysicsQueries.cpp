// How the physics world reads Bullet's objects back: which collider an object stands for, which
// pairs may form, and ray casts.

#include <cmath>

#include "platform/physics/detail/BulletConvert.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"

namespace platform {

namespace bullet {

// Bullet asks this before it keeps two objects as a candidate pair. Objects without contact
// response form none, so their overlaps have to be searched for apart from Bullet's contacts. Two
// objects that are both static or kinematic form none either, as neither could be pushed.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
  return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
}

}  // namespace bullet

namespace {

using bullet::ObjectRole;
using bullet::RoleOf;
using bullet::SlotOf;

// The nearest hit along a ray, remembering which child of a compound it was.
class NearestRayCallback : public btCollisionWorld::RayResultCallback {
 public:
  explicit NearestRayCallback(bool hitTriggers) : hitTriggers_(hitTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    switch (RoleOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) {
      case ObjectRole::BodySolids:
      case ObjectRole::StaticSolid:
        return true;
      case ObjectRole::Trigger:
        return hitTriggers_;
      default:
        return false;
    }
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A ray that starts inside a shape reports it at distance zero: that is not a hit.
    if (r.m_hitFraction <= btScalar(0) || r.m_hitNormalLocal.length2() < btScalar(1e-12))
      return m_closestHitFraction;
    // Lowering the fraction makes Bullet pass over anything farther, so the last hit accepted is
    // the nearest in whatever order objects come.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // For a compound shape Bullet puts the child's index in m_triangleIndex; without shape info,
    // -1 stands for the object as a whole.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  int child = -1;
  btVector3 normal{0, 0, 0};

 private:
  bool hitTriggers_;
};

}  // namespace

uint32_t PhysicsWorldImpl::ColliderOf(const btCollisionObject* object, int childIndex) const {
  switch (RoleOf(object)) {
    case ObjectRole::BodySolids: {
      // The slot of a BodySolids object is its body's, so the child index must pick the collider.
      // With childToCollider {4, 7, 9}, child 2 gives 9, while -1 gives kNoSlot because three
      // colliders could be meant.
      const BodySlot& b = bodies[SlotOf(object)];
      if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= b.childToCollider.size()) {
        // A body with one solid collider is hit as a whole.
        return b.childToCollider.size() == 1 ? b.childToCollider[0] : kNoSlot;
      }
      return b.childToCollider[static_cast<std::size_t>(childIndex)];
    }
    // These objects carry their collider's own slot, so the child index plays no part.
    case ObjectRole::Trigger:
    case ObjectRole::StaticSolid:
    case ObjectRole::Probe:
      return SlotOf(object);
    default:
      return kNoSlot;
  }
}

// Answers for trigger overlaps alone: two solids give false here.
bool PhysicsWorldImpl::MayOverlap(uint32_t self, const btCollisionObject* other) const {
  const ColliderSlot& s = colliders[self];
  switch (RoleOf(other)) {
    case ObjectRole::Trigger: {
      const ColliderSlot& o = colliders[SlotOf(other)];
      // Two static colliders both have kNoSlot as their body, so comparing bodies alone would
      // wrongly treat them as parts of one body.
      return SlotOf(other) != self && (s.body == kNoSlot || o.body != s.body);
    }
    case ObjectRole::BodySolids:
      // Here SlotOf is a body's slot, hence the comparison with s.body: a trigger does not overlap
      // the solids of its own body.
      return s.trigger && SlotOf(other) != s.body;
    case ObjectRole::StaticSolid:
      return s.trigger;
    default:
      return false;
  }
}

std::optional<WorldBox> PhysicsWorldImpl::Bounds(ColliderId id) const {
  const ColliderSlot* c = Collider(id);
  if (!c) return std::nullopt;
  btVector3 lo, hi;
  // Uses the collider's own shape and object, so the box is this collider's and not that of its
  // whole body.
  c->btShape->getAabb(c->object->getWorldTransform(), lo, hi);
  return WorldBox{bullet::ToGlm(lo), bullet::ToGlm(hi)};
}

std::optional<RayHit> PhysicsWorldImpl::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                bool hitTriggers) const {
  const float length = glm::length(direction);
  // A NaN length would slip through the comparison with zero, so isfinite has to catch it.
  if (!std::isfinite(length) || length <= 0.0f || !std::isfinite(maxDistance) || maxDistance <= 0.0f) {
    return std::nullopt;
  }
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return std::nullopt;
  // The direction may have any length: (0, 0, 2) with a maxDistance of 10 still ends 10 units
  // away, not 20.
  const glm::vec3 unit = direction / length;
  const btVector3 from = bullet::ToBt(origin);
  const btVector3 to = bullet::ToBt(origin + unit * maxDistance);
  NearestRayCallback nearest(hitTriggers);
  world.rayTest(from, to, nearest);
  if (!nearest.hasHit()) return std::nullopt;
  const uint32_t slot = ColliderOf(nearest.m_collisionObject, nearest.child);
  if (slot == kNoSlot) return std::nullopt;
  const ColliderSlot& c = colliders[slot];
  RayHit hit;
  hit.collider = ColliderHandle(slot);
  hit.body = c.body == kNoSlot ? BodyId{} : BodyHandle(c.body);
  hit.key = c.key;
  // The fraction is a share of the whole ray: 0.25 of a maxDistance of 40 is a distance of 10.
  hit.distance = nearest.m_closestHitFraction * maxDistance;
  hit.point = origin + unit * hit.distance;
  const btVector3 n = nearest.normal.length2() > 0 ? nearest.normal.normalized() : btVector3(0, 0, 0);
  hit.normal = bullet::ToGlm(n);
  return hit;
}

}  // namespace platform
