#pragma once

// The physics world's inside: slots for bodies and colliders and the Bullet objects they own.
//
// Layout in Bullet: a body is one btRigidBody. With one enabled solid collider, the rigid body has
// that collider's shape and sits at the collider's pose (its centre of mass is the collider's
// centre); with several, its shape is a compound of them about the body's origin. Bullet keeps a
// compound child's contact only while the bounds overlap, so the common single-collider body is
// better off without one; for compounds, a contact Bullet dropped is kept while the two colliders
// are still within contact distance (StillNear).
//
// Each trigger collider, and each collider added without a body, is a collision object of its own.
// Trigger objects never form broadphase pairs, so Bullet makes no contacts for them: after each
// step the world tests the colliders of dynamic bodies against triggers itself, at the poses the
// step ended with. Each solid collider of a body owns a probe object (outside the world) that
// follows it for those tests.
//
// Fast bodies are swept by the world too (Bullet's own continuous detection skips compounds and
// triggers): after Bullet's step each collider of a swept body is cast from the step's start to its
// end; the body is pulled back to the first solid it had not already been touching, and every
// trigger met before that point counts as entered during the step. Bullet's next step sees the
// touch and responds to it.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/detail/BulletConvert.hpp"
#include "platform/physics/detail/PhysicsPairs.hpp"

namespace platform {

namespace bullet {

// What a Bullet collision object stands for: kept in its user index; the slot index is user index 2.
enum class ObjectRole : int { None = 0, BodySolids = 1, Trigger = 2, StaticSolid = 3, Probe = 4 };

inline ObjectRole RoleOf(const btCollisionObject* o) {
  return static_cast<ObjectRole>(o->getUserIndex());
}
inline uint32_t SlotOf(const btCollisionObject* o) {
  return static_cast<uint32_t>(o->getUserIndex2());
}

// Broadphase pairs: never a trigger, never two bodies that are both static or kinematic.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace bullet

inline constexpr uint32_t kNoSlot = PhysicsHandle<void>::kNoIndex;

struct ColliderSlot {
  uint32_t generation = 0;
  bool alive = false;
  uint32_t body = kNoSlot;  // owning body's slot; kNoSlot for a static collider
  uint64_t key = 0;
  ShapeDesc shape;
  Pose local;  // relative to the body; world pose for a static collider
  bool trigger = false;
  bool enabled = true;
  std::unique_ptr<btConvexShape> btShape;
  // Trigger or static collider: its object in the world. Solid collider of a body: a probe.
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  // The trigger search round in which the collider last changed (moved, turned trigger or solid,
  // was enabled, disabled, reshaped, added or removed), and the one in which it was last searched
  // from, with the colliders it overlapped then.
  uint64_t changedRound = 0;
  uint64_t searchedRound = 0;
  std::vector<uint32_t> overlapping;
};

struct BodySlot {
  uint32_t generation = 0;
  bool alive = false;
  uint64_t key = 0;
  BodyDesc desc;  // type, mass, gravity, continuous and material as last set
  Pose pose;      // as of the last step or teleport, exact for static and kinematic bodies
  Pose previousPose;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  btTransform offset = btTransform::getIdentity();  // the rigid body's pose relative to the body's
  std::vector<uint32_t> colliders;                  // collider slots, in the order they were added
  std::vector<uint32_t> childToCollider;            // compound child index -> collider slot
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
  // Scratch of the running step: which parts of the motion a queued move drives.
  bool driven = false;  // either of the two below
  bool drivenLinear = false;
  bool drivenAngular = false;
  bool sweptThisStep = false;  // continuous or driven
  // A dynamic body without solids, standing still: marked static for Bullet while it rests, so that
  // Bullet's step passes it by altogether (see RestStillBodies).
  bool resting = false;
  // Whether `pose` was last read from the rigid body (a resting one's stays as it was read).
  bool poseFromRigid = false;
  Pose driveTarget;
  Pose stepStart;
  btVector3 savedLinear{0, 0, 0}, savedAngular{0, 0, 0};
};

struct PhysicsWorldImpl {
  PhysicsWorldImpl();
  ~PhysicsWorldImpl();
  PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
  PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

  // --- Slots (PhysicsBodies.cpp) ---
  BodySlot* Body(BodyId id);
  const BodySlot* Body(BodyId id) const;
  ColliderSlot* Collider(ColliderId id);
  const ColliderSlot* Collider(ColliderId id) const;
  BodyId BodyHandle(uint32_t slot) const { return {slot, bodies[slot].generation}; }
  ColliderId ColliderHandle(uint32_t slot) const { return {slot, colliders[slot].generation}; }
  bool IsDynamic(uint32_t bodySlot) const {
    return bodySlot != kNoSlot && bodies[bodySlot].desc.type == BodyType::Dynamic;
  }
  bool ColliderIsDynamic(uint32_t colliderSlot) const { return IsDynamic(colliders[colliderSlot].body); }

  BodyId CreateBody(const BodyDesc& desc, uint64_t key);
  void DestroyBody(uint32_t slot);
  ColliderId AddCollider(uint32_t bodySlot, const ShapeDesc& shape, const Pose& pose, bool trigger,
                         uint64_t key);
  void RemoveCollider(uint32_t slot);
  void SetBodyType(uint32_t slot, BodyType type);
  void SetColliderEnabled(uint32_t slot, bool enabled);
  void SetColliderTrigger(uint32_t slot, bool trigger);
  void SetColliderShape(uint32_t slot, const ShapeDesc& shape);
  void SetColliderLocalPose(uint32_t slot, const Pose& pose);
  void Teleport(uint32_t slot, const Pose& pose);

  // Rebuilds the body's compound, mass, flags and gravity, and puts it back into the world.
  void RebuildBody(uint32_t slot);
  void ApplyMotionSettings(BodySlot& b);
  void ApplyMassProperties(BodySlot& b);
  void ApplyGravity(BodySlot& b);
  void ApplyDamping(BodySlot& b);
  void ApplyRotationFreeze(BodySlot& b);
  // Puts a trigger or static collider's object into the world when it should be there, out if not.
  void SyncColliderObject(uint32_t slot);
  void RemoveColliderObject(ColliderSlot& c);
  btTransform ColliderWorldTransform(const ColliderSlot& c) const;
  // Where the rigid body sits for a body pose, and the body pose of where it sits.
  static btTransform RigidTransform(const BodySlot& b, const Pose& pose) {
    return bullet::ToBt(pose) * b.offset;
  }
  static Pose PoseOfRigid(const BodySlot& b) {
    return bullet::ToPose(b.rigid->getWorldTransform() * b.offset.inverse());
  }
  Pose ColliderWorldPose(const ColliderSlot& c) const;
  // Moves the body's trigger objects and probes to follow it.
  void UpdateAttachedObjects(uint32_t bodySlot);
  void WakeDynamicBodies();

  // Pairs that no longer qualify are forgotten without an event.
  bool ContactQualifies(const bullet::ColliderPair& p) const;
  bool TriggerQualifies(const bullet::ColliderPair& p) const;
  void ForgetPairsOf(uint32_t colliderSlot);
  void ForgetUnqualifiedPairs();

  // --- Stepping (PhysicsStep.cpp) ---
  void Step(float dt);
  void ApplyQueuedMoves(float dt);
  // Puts the bodies that cannot move during the step to sleep through it.
  void RestStillBodies();
  static bool BareAndStill(const BodySlot& b);
  void DriveDynamicBody(BodySlot& b, const Pose& target, float dt);
  void FinishMoves();
  // Sweeps a body's colliders over the step: pulls the body back to where it first met a solid, and
  // notes the triggers it passed through before that (in sweptFindings).
  void SweepBody(uint32_t slot);
  void SetRigidRotation(BodySlot& b, const glm::quat& rotation);
  void CollectContacts();
  bool InCompound(uint32_t colliderSlot) const;
  bool StillNear(const bullet::ColliderPair& p);
  void CollectTriggers();
  // The colliders overlapping `self` at the end of the step (with one side a trigger), into `found`
  // and the collider's `overlapping`. A collider that has not changed since it was searched from in
  // the last round keeps what it overlapped then with the colliders that did not change either, and
  // is tested against those that did; any other is searched through the broadphase.
  void FindOverlaps(uint32_t self, std::vector<bullet::Finding>& found);
  void SearchOverlaps(uint32_t self);
  void UpdateOverlaps(uint32_t self);
  // The changed colliders that a broadphase search could find: with the object the broadphase
  // knows them by (their own, or their body's) and its bounds there.
  void GatherChangedInBroadphase();
  bool ShapesOverlap(uint32_t self, uint32_t other) const;
  // Notes that a collider changed for the trigger search (see ColliderSlot::changedRound).
  void MarkChanged(uint32_t colliderSlot);
  void SortEvents();

  // --- Queries (PhysicsQueries.cpp) ---
  // The collider behind a Bullet object (and compound child index); kNoSlot if none.
  uint32_t ColliderOf(const btCollisionObject* object, int childIndex) const;
  // Whether the collider behind `other` may pair with `self` for trigger purposes.
  bool MayOverlap(uint32_t self, const btCollisionObject* other) const;
  std::optional<WorldBox> Bounds(ColliderId collider) const;
  std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                bool hitTriggers) const;

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  bullet::PairFilter pairFilter;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  std::vector<BodySlot> bodies;
  std::vector<uint32_t> freeBodies;
  std::vector<ColliderSlot> colliders;
  std::vector<uint32_t> freeColliders;
  std::size_t bodyCount = 0;
  std::size_t colliderCount = 0;
  bullet::PairSet contacts;  // solid pairs touching
  bullet::PairSet triggers;  // trigger pairs overlapping
  std::vector<PhysicsEvent> events;
  std::vector<bullet::Finding> sweptFindings;  // scratch of the running step
  // The trigger search: the round under way (one a step), and the colliders changed during it.
  uint64_t searchRound = 1;
  std::vector<uint32_t> changedColliders;
  struct Placed {
    uint32_t slot;
    const btCollisionObject* object;
    btVector3 lo, hi;
  };
  std::vector<Placed> changedInBroadphase;
  // Scratch of the running step.
  std::vector<const btCollisionObject*> nearScratch;
  std::vector<bullet::Finding> foundScratch;
};

}  // namespace platform
