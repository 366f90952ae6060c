// One step of the physics world: queued moves, Bullet's step, then contacts and trigger overlaps
// turned into events.

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/BulletConvert.hpp"
#include "platform/physics/detail/PhysicsOverlap.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"

namespace platform {
namespace {

using bullet::ColliderPair;
using bullet::Finding;
using bullet::ToBt;
using bullet::ToGlm;

// Two solids start touching when their surfaces come this close; they stay touching for as long as
// Bullet keeps a contact point between them (a little farther apart), so resting bodies do not
// flicker in and out of contact.
constexpr float kContactBeginDistance = 0.005f;
// A body that moves less than this in a step is not swept.
constexpr float kMinSweepDistance = 1e-5f;

bool ByPair(const Finding& x, const Finding& y) {
  return x.pair < y.pair;
}

// Merges the findings of each pair: the deepest contact point, and whether a trigger overlap lasts
// to the end of the step.
std::vector<Finding> MergeByPair(std::vector<Finding> found) {
  std::stable_sort(found.begin(), found.end(), ByPair);
  std::vector<Finding> merged;
  for (const Finding& f : found) {
    if (merged.empty() || merged.back().pair != f.pair) {
      merged.push_back(f);
      continue;
    }
    Finding& m = merged.back();
    if (f.distance < m.distance) {
      m.distance = f.distance;
      m.point = f.point;
      m.normal = f.normal;
    }
    m.atEnd = m.atEnd || f.atEnd;
  }
  return merged;
}

// Collects the objects whose bounds meet a collider's at the end of the step.
class BoundsCallback : public btBroadphaseAabbCallback {
 public:
  BoundsCallback(const PhysicsWorldImpl& w, uint32_t self, std::vector<const btCollisionObject*>& out)
      : w_(w), self_(self), out_(out) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (w_.MayOverlap(self_, other)) out_.push_back(other);
    return true;
  }

 private:
  const PhysicsWorldImpl& w_;
  uint32_t self_;
  std::vector<const btCollisionObject*>& out_;
};

// One collider's sweep from where its body began the step to where it ended. A solid collider
// notes the first solid it meets (except those it already touched) and every trigger it passes
// through; a trigger notes everything it passes through. Each with the fraction of the motion done.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  struct Hit {
    uint32_t collider;
    btScalar fraction;
  };

  SweepCallback(const PhysicsWorldImpl& w, uint32_t self, std::vector<Hit>& passed)
      : w_(w), self_(self), selfTrigger_(w.colliders[self].trigger), passed_(passed) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (w_.MayOverlap(self_, other)) return true;
    const bullet::ObjectRole role = bullet::RoleOf(other);
    if (selfTrigger_) return false;
    return role == bullet::ObjectRole::StaticSolid ||
           (role == bullet::ObjectRole::BodySolids && bullet::SlotOf(other) != w_.colliders[self_].body);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const uint32_t slot = w_.ColliderOf(r.m_hitCollisionObject, child);
    if (slot == kNoSlot) return m_closestHitFraction;
    if (selfTrigger_ || w_.colliders[slot].trigger) {
      passed_.push_back({slot, r.m_hitFraction});
    } else if (!w_.contacts.Contains(ColliderPair::Of(w_.ColliderHandle(self_), w_.ColliderHandle(slot)))) {
      firstSolid = std::min(firstSolid, r.m_hitFraction);
    }
    return m_closestHitFraction;  // stays 1: every hit is reported
  }

  btScalar firstSolid = 1;

 private:
  const PhysicsWorldImpl& w_;
  uint32_t self_;
  bool selfTrigger_;
  std::vector<Hit>& passed_;
};

// Whether two colliders come within Bullet's contact-breaking distance of each other.
struct NearCallback : btCollisionWorld::ContactResultCallback {
  NearCallback() { m_closestDistanceThreshold = gContactBreakingThreshold; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    found = found || cp.getDistance() <= gContactBreakingThreshold;
    return 0;
  }
  bool found = false;
};

}  // namespace

void PhysicsWorldImpl::Step(float dt) {
  events.clear();
  if (!std::isfinite(dt) || dt <= 0.0f) return;
  for (auto& b : bodies) {
    if (!b.alive) continue;
    b.stepStart = b.previousPose = b.pose;
    b.sweptThisStep =
        b.desc.type == BodyType::Dynamic && (b.desc.continuous || b.movePosition || b.moveRotation);
  }
  ApplyQueuedMoves(dt);
  RestStillBodies();
  world.stepSimulation(dt, 0, dt);
  FinishMoves();
  CollectContacts();
  CollectTriggers();
  SortEvents();
}

void PhysicsWorldImpl::ApplyQueuedMoves(float dt) {
  for (uint32_t slot = 0; slot < bodies.size(); ++slot) {
    BodySlot& b = bodies[slot];
    if (!b.alive || (!b.movePosition && !b.moveRotation)) continue;
    Pose target = b.pose;
    if (b.movePosition) target.position = *b.movePosition;
    if (b.moveRotation) target.rotation = *b.moveRotation;
    switch (b.desc.type) {
      case BodyType::Static:
        Teleport(slot, target);
        b.stepStart = target;
        break;
      case BodyType::Kinematic:
        // Bullet gives the body the velocity that takes it from its last pose to this one.
        b.rigid->setWorldTransform(RigidTransform(b, target));
        b.pose = target;
        break;
      case BodyType::Dynamic:
        DriveDynamicBody(b, target, dt);
        break;
    }
    b.movePosition.reset();
    b.moveRotation.reset();
  }
}

// Bullet works out a kinematic body's velocity from its move at every step and refreshes its bounds,
// for as long as the body is awake. One that has not moved since its last step, and whose velocity
// that step already found to be zero, would get zeros again and the same bounds: it sleeps through
// the step instead, and wakes as soon as it is moved. Only a moving kinematic body wakes the dynamic
// bodies it touches, as only a moving one can push them.
//
// A dynamic body without a solid collider touches nothing, so nothing but its own velocity and
// gravity moves it: one standing still with gravity off would stay exactly where it is. It sleeps
// through the step, marked static so that Bullet does not even work out where its zero velocity takes
// it; a velocity, gravity or a move given to it wakes it, and it is a dynamic body again at the next
// step.
void PhysicsWorldImpl::RestStillBodies() {
  for (BodySlot& b : bodies) {
    if (!b.alive) continue;
    btRigidBody& r = *b.rigid;
    if (b.desc.type == BodyType::Kinematic) {
      const bool still = r.getWorldTransform() == r.getInterpolationWorldTransform() &&
                         r.getLinearVelocity().isZero() && r.getAngularVelocity().isZero();
      const int state = still ? ISLAND_SLEEPING : DISABLE_DEACTIVATION;
      if (r.getActivationState() != state) r.forceActivationState(state);
    } else if (b.desc.type == BodyType::Dynamic) {
      const bool rest = BareAndStill(b);
      if (rest != b.resting) {
        r.setCollisionFlags(rest ? r.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT
                                 : r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        b.resting = rest;
      }
      if (rest && r.getActivationState() != ISLAND_SLEEPING) r.forceActivationState(ISLAND_SLEEPING);
    }
  }
}

bool PhysicsWorldImpl::BareAndStill(const BodySlot& b) {
  const btRigidBody& r = *b.rigid;
  return b.childToCollider.empty() && !b.driven && r.getLinearVelocity().isZero() &&
         r.getAngularVelocity().isZero() && (r.getFlags() & BT_DISABLE_WORLD_GRAVITY) != 0 &&
         r.getGravity().isZero() && r.getTotalForce().isZero() && r.getTotalTorque().isZero();
}

void PhysicsWorldImpl::DriveDynamicBody(BodySlot& b, const Pose& target, float dt) {
  btRigidBody& r = *b.rigid;
  b.driven = true;
  b.drivenLinear = b.movePosition.has_value();
  b.drivenAngular = b.moveRotation.has_value();
  b.driveTarget = target;
  b.savedLinear = r.getLinearVelocity();
  b.savedAngular = r.getAngularVelocity();
  // The velocities that carry the rigid body (at its centre of mass) from where it is to the target.
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(r.getWorldTransform(), RigidTransform(b, target), dt, linear, angular);
  if (b.drivenLinear) r.setLinearVelocity(linear);
  if (b.drivenAngular) r.setAngularVelocity(angular);
  ApplyGravity(b);
  ApplyDamping(b);
  r.activate(true);
}

void PhysicsWorldImpl::FinishMoves() {
  for (uint32_t slot = 0; slot < bodies.size(); ++slot) {
    BodySlot& b = bodies[slot];
    if (!b.alive) continue;
    if (b.driven) {
      if (b.drivenAngular) SetRigidRotation(b, b.driveTarget.rotation);
      if (b.drivenLinear) b.rigid->setLinearVelocity(b.savedLinear);
      if (b.drivenAngular) b.rigid->setAngularVelocity(b.savedAngular);
      b.driven = b.drivenLinear = b.drivenAngular = false;
      ApplyGravity(b);
      ApplyDamping(b);
    }
    if (b.desc.type == BodyType::Dynamic && !(b.resting && b.poseFromRigid)) {
      b.pose = PoseOfRigid(b);
      b.poseFromRigid = true;
    }
    if (b.sweptThisStep) SweepBody(slot);
    if (b.desc.type == BodyType::Static || b.pose == b.stepStart) continue;
    // Bullet leaves a body's bounds where its solver expected it to go; the queries after the step
    // want them where it went.
    if (b.desc.type == BodyType::Dynamic) world.updateSingleAabb(b.rigid.get());
    UpdateAttachedObjects(slot);
  }
}

void PhysicsWorldImpl::SetRigidRotation(BodySlot& b, const glm::quat& rotation) {
  // Bullet limits how far a body turns in one step; a rotation move arrives all the same.
  Pose pose = PoseOfRigid(b);
  pose.rotation = rotation;
  const btTransform placed = RigidTransform(b, pose);
  b.rigid->setWorldTransform(placed);
  b.rigid->setInterpolationWorldTransform(placed);
}

void PhysicsWorldImpl::SweepBody(uint32_t slot) {
  BodySlot& b = bodies[slot];
  if (glm::length(b.pose.position - b.stepStart.position) <= kMinSweepDistance &&
      b.pose.rotation == b.stepStart.rotation) {
    return;
  }
  const btTransform start = ToBt(b.stepStart);
  const btTransform end = ToBt(b.pose);
  struct Passed {
    uint32_t self;
    SweepCallback::Hit hit;
  };
  std::vector<Passed> passed;
  std::vector<SweepCallback::Hit> hits;
  btScalar first = 1;
  for (uint32_t c : b.colliders) {
    const ColliderSlot& col = colliders[c];
    if (!col.enabled) continue;
    hits.clear();
    SweepCallback sweep(*this, c, hits);
    world.convexSweepTest(col.btShape.get(), start * ToBt(col.local), end * ToBt(col.local), sweep);
    first = std::min(first, sweep.firstSolid);
    for (const SweepCallback::Hit& h : hits) passed.push_back({c, h});
  }
  // Only what was met before the first solid counts; the body is pulled back to that solid.
  for (const Passed& p : passed) {
    if (p.hit.fraction > first) continue;
    Finding f;
    f.pair = ColliderPair::Of(ColliderHandle(p.self), ColliderHandle(p.hit.collider));
    sweptFindings.push_back(f);
  }
  if (first >= 1) return;
  b.pose = {glm::mix(b.stepStart.position, b.pose.position, static_cast<float>(first)),
            glm::slerp(b.stepStart.rotation, b.pose.rotation, static_cast<float>(first))};
  b.poseFromRigid = false;
  const btTransform clamped = RigidTransform(b, b.pose);
  b.rigid->setWorldTransform(clamped);
  b.rigid->setInterpolationWorldTransform(clamped);
}

void PhysicsWorldImpl::CollectContacts() {
  std::vector<Finding> found;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      const uint32_t a = ColliderOf(m->getBody0(), pt.m_index0);
      const uint32_t b = ColliderOf(m->getBody1(), pt.m_index1);
      if (a == kNoSlot || b == kNoSlot || a == b) continue;
      Finding f;
      f.pair = ColliderPair::Of(ColliderHandle(a), ColliderHandle(b));
      f.distance = pt.getDistance();
      f.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      // Bullet's normal points from body 1 toward body 0.
      f.normal = ToGlm(pt.m_normalWorldOnB) * (f.pair.a.index == a ? 1.0f : -1.0f);
      found.push_back(f);
    }
  }
  std::vector<ColliderPair> touching;
  const std::vector<Finding> merged = MergeByPair(std::move(found));
  for (const Finding& f : merged) {
    if (!ContactQualifies(f.pair)) continue;
    if (contacts.Contains(f.pair)) {
      touching.push_back(f.pair);
      continue;
    }
    if (f.distance > kContactBeginDistance) continue;
    touching.push_back(f.pair);
    // `self` is the dynamic side (the lower index when both are).
    const bool aSelf = ColliderIsDynamic(f.pair.a.index);
    PhysicsEvent e;
    e.kind = PhysicsEvent::Kind::ContactBegin;
    e.self = aSelf ? f.pair.a : f.pair.b;
    e.other = aSelf ? f.pair.b : f.pair.a;
    e.selfKey = colliders[e.self.index].key;
    e.otherKey = colliders[e.other.index].key;
    e.point = f.point;
    e.normal = aSelf ? f.normal : -f.normal;
    const float len = glm::length(e.normal);
    if (len > 0.0f) e.normal /= len;
    events.push_back(e);
  }
  // Bullet drops a compound child's contact as soon as the bounds part, even by a hair: such pairs
  // stay touching while they are still within the distance single shapes keep contact at.
  for (const ColliderPair& p : contacts.Items()) {
    const bool seen = std::binary_search(merged.begin(), merged.end(), Finding{p}, ByPair);
    if (!seen && ContactQualifies(p) && (InCompound(p.a.index) || InCompound(p.b.index)) && StillNear(p)) {
      touching.push_back(p);
    }
  }
  contacts.Assign(std::move(touching));
}

bool PhysicsWorldImpl::InCompound(uint32_t colliderSlot) const {
  const uint32_t body = colliders[colliderSlot].body;
  return body != kNoSlot && bodies[body].childToCollider.size() > 1;
}

bool PhysicsWorldImpl::StillNear(const ColliderPair& p) {
  // Asked of the poses Bullet's contact search saw: dynamic bodies where the step began, the others
  // where their moves put them.
  auto place = [this](ColliderSlot& c) {
    const btTransform now = c.object->getWorldTransform();
    if (c.body != kNoSlot && bodies[c.body].desc.type == BodyType::Dynamic) {
      c.object->setWorldTransform(ToBt(bodies[c.body].stepStart) * ToBt(c.local));
    }
    return now;
  };
  ColliderSlot& a = colliders[p.a.index];
  ColliderSlot& b = colliders[p.b.index];
  const btTransform aNow = place(a), bNow = place(b);
  NearCallback near;
  world.contactPairTest(a.object.get(), b.object.get(), near);
  a.object->setWorldTransform(aNow);
  b.object->setWorldTransform(bNow);
  return near.found;
}

void PhysicsWorldImpl::CollectTriggers() {
  std::vector<Finding>& found = foundScratch;
  found.clear();
  found.insert(found.end(), sweptFindings.begin(), sweptFindings.end());
  sweptFindings.clear();
  std::sort(changedColliders.begin(), changedColliders.end());
  changedColliders.erase(std::unique(changedColliders.begin(), changedColliders.end()),
                         changedColliders.end());
  GatherChangedInBroadphase();
  for (const BodySlot& b : bodies) {
    if (!b.alive || b.desc.type != BodyType::Dynamic) continue;
    for (uint32_t slot : b.colliders) {
      if (colliders[slot].enabled) FindOverlaps(slot, found);
    }
  }
  changedColliders.clear();
  ++searchRound;
  std::vector<ColliderPair> inside;
  auto emit = [this](PhysicsEvent::Kind kind, const ColliderPair& p) {
    // `self` is the trigger (the lower index when both are).
    const bool aSelf = colliders[p.a.index].trigger;
    PhysicsEvent e;
    e.kind = kind;
    e.self = aSelf ? p.a : p.b;
    e.other = aSelf ? p.b : p.a;
    e.selfKey = colliders[e.self.index].key;
    e.otherKey = colliders[e.other.index].key;
    e.point = ColliderWorldPose(colliders[e.other.index]).position;
    events.push_back(e);
  };
  for (const Finding& f : MergeByPair(found)) {
    if (!TriggerQualifies(f.pair)) continue;
    const bool was = triggers.Contains(f.pair);
    if (f.atEnd) inside.push_back(f.pair);
    if (!was) emit(PhysicsEvent::Kind::TriggerEnter, f.pair);
    if (!was && !f.atEnd) emit(PhysicsEvent::Kind::TriggerExit, f.pair);
  }
  std::sort(inside.begin(), inside.end());
  for (const ColliderPair& p : triggers.Items()) {
    if (std::binary_search(inside.begin(), inside.end(), p) || !TriggerQualifies(p)) continue;
    emit(PhysicsEvent::Kind::TriggerExit, p);
  }
  triggers.Assign(std::move(inside));
}

void PhysicsWorldImpl::FindOverlaps(uint32_t self, std::vector<Finding>& found) {
  ColliderSlot& c = colliders[self];
  const bool unchanged = c.searchedRound + 1 == searchRound && c.changedRound != searchRound;
  if (unchanged) {
    UpdateOverlaps(self);
  } else {
    SearchOverlaps(self);
  }
  c.searchedRound = searchRound;
  for (uint32_t other : c.overlapping) {
    Finding f;
    f.pair = ColliderPair::Of(ColliderHandle(self), ColliderHandle(other));
    f.atEnd = true;
    found.push_back(f);
  }
}

void PhysicsWorldImpl::SearchOverlaps(uint32_t self) {
  ColliderSlot& c = colliders[self];
  btVector3 lo, hi;
  c.btShape->getAabb(c.object->getWorldTransform(), lo, hi);
  std::vector<const btCollisionObject*>& near = nearScratch;
  near.clear();
  BoundsCallback bounds(*this, self, near);
  broadphase.aabbTest(lo, hi, bounds);
  c.overlapping.clear();
  auto test = [&](uint32_t other) {
    if (ShapesOverlap(self, other)) c.overlapping.push_back(other);
  };
  for (const btCollisionObject* o : near) {
    if (bullet::RoleOf(o) == bullet::ObjectRole::BodySolids) {
      for (uint32_t child : bodies[bullet::SlotOf(o)].childToCollider) test(child);
    } else {
      test(bullet::SlotOf(o));
    }
  }
}

void PhysicsWorldImpl::UpdateOverlaps(uint32_t self) {
  ColliderSlot& c = colliders[self];
  // Pairs of two colliders that did not change overlap as they did; only the changed ones are tested.
  std::erase_if(c.overlapping,
                [this](uint32_t other) { return colliders[other].changedRound == searchRound; });
  if (changedInBroadphase.empty()) return;
  btVector3 lo, hi;
  c.btShape->getAabb(c.object->getWorldTransform(), lo, hi);
  for (const Placed& other : changedInBroadphase) {
    // As the broadphase would: bounds that meet, a pair that may overlap, then the shapes.
    if (TestAabbAgainstAabb2(lo, hi, other.lo, other.hi) && MayOverlap(self, other.object) &&
        ShapesOverlap(self, other.slot)) {
      c.overlapping.push_back(other.slot);
    }
  }
}

void PhysicsWorldImpl::GatherChangedInBroadphase() {
  changedInBroadphase.clear();
  for (uint32_t slot : changedColliders) {
    const ColliderSlot& o = colliders[slot];
    if (!o.alive || !o.enabled) continue;
    const btCollisionObject* object = o.object.get();
    if (o.trigger || o.body == kNoSlot) {
      if (!o.inWorld) continue;
    } else {
      const BodySlot& b = bodies[o.body];
      if (!b.rigid->isInWorld()) continue;
      object = b.rigid.get();
    }
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (proxy) changedInBroadphase.push_back({slot, object, proxy->m_aabbMin, proxy->m_aabbMax});
  }
}

bool PhysicsWorldImpl::ShapesOverlap(uint32_t self, uint32_t other) const {
  const ColliderSlot& c = colliders[self];
  const ColliderSlot& o = colliders[other];
  return bullet::Overlap({c.shape, *c.btShape, c.object->getWorldTransform()},
                         {o.shape, *o.btShape, o.object->getWorldTransform()});
}

void PhysicsWorldImpl::SortEvents() {
  std::stable_sort(events.begin(), events.end(), [](const PhysicsEvent& x, const PhysicsEvent& y) {
    if (x.self.index != y.self.index) return x.self.index < y.self.index;
    if (x.other.index != y.other.index) return x.other.index < y.other.index;
    return x.kind < y.kind;
  });
}

}  // namespace platform
