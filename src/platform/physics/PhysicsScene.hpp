#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

class Collider;
class Object;
class Rigidbody;
class Scene;

// Ties the physics world to the scene's Rigidbody and Collider components: each physics step it
// takes the poses of kinematic bodies and static colliders from their transforms, steps the world,
// writes dynamic bodies' poses back to their transforms, and delivers contact-begin and trigger
// enter/exit to the components of the objects involved (a callback may disable or destroy anything).
//
// One step, in order:
//  1. Colliders whose parents changed find their owner again; every collider's shape, placement and
//     trigger flag are compared with what the world has and handed over when they differ.
//  2. Bodies: changed designer fields go to the world; a kinematic body whose transform moved travels
//     there (MovePosition), a dynamic one is teleported; then the queued MovePosition/MoveRotation.
//  3. The world steps.
//  4. Dynamic bodies (and kinematic ones moved by MovePosition/MoveRotation) write their world pose
//     back to their transforms, parents before children.
//  5. The world's events, in its order. ContactBegin goes to the components of each side's
//     Rigidbody object (the collider's own object for a static collider) with a Collision naming the
//     other side, its normal pointing toward the receiver. TriggerEnter/TriggerExit go to the
//     components of both colliders' objects and, where different, of each side's Rigidbody object,
//     each with the other collider. Before each delivery both colliders are looked up again: an event
//     naming one that an earlier callback disabled, or whose object it destroyed, is dropped.
class PhysicsScene {
 public:
  explicit PhysicsScene(Scene& scene);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  void Step(float seconds);
  PhysicsWorld& World() { return world_; }
  const PhysicsWorld& World() const { return world_; }

  // The nearest collider along `direction` within `maxDistance` (see PhysicsWorld::RayCast). A hit on
  // a collider added to World() by hand names no collider.
  std::optional<RaycastHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    bool hitTriggers = false) const;
  // A box that holds the collider where it is now (see PhysicsWorld::Bounds); nullopt while it is
  // out of the world.
  std::optional<WorldBox> Bounds(const Collider& collider) const;

  // Called by the components as they are enabled and disabled.
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // Hands a collider's or body's current fields to the world at once.
  void ColliderChanged(Collider& collider);
  void BodyChanged(Rigidbody& body);
  // A Rigidbody being destroyed: its colliders that stay find their next owner (or turn static).
  void BodyDestroyed(Rigidbody& body);

  // The Rigidbody a collider belongs to: the nearest one on its object or above, not being destroyed.
  static Rigidbody* NearestBody(const Collider& collider);
  // The component behind a user key of the world (an event's side, a ray hit); null when it is gone.
  Collider* ColliderByKey(uint64_t key) const;

 private:
  template <class T, class Id>
  struct Entry {
    Ref<T> ref;
    Id id;
  };

  void Place(Collider& collider);
  void RecordChain(Collider& collider, const Rigidbody* owner);
  void PutInWorld(Collider& collider, Rigidbody* owner);
  void TakeOut(Collider& collider);
  void Wait(Collider& collider);
  void Unwait(Collider& collider);
  bool OwnerMayHaveChanged(const Collider& collider) const;
  void SyncCollider(Collider& collider);
  // Whether nothing the collider is placed by changed since it was last synced: its own fields, its
  // transform and those above it, its owner.
  static bool Unchanged(const Collider& collider);
  static void Stamp(Collider& collider);
  static bool PoseSourceChanged(const Collider& collider, const Rigidbody* owner);
  static void RecordPoseSource(Collider& collider, const Rigidbody* owner);
  void ApplySettings(Rigidbody& body);
  void SyncBody(Rigidbody& body);
  void SyncBeforeStep();
  void WriteBack();
  void DeliverEvents();
  void DeliverContact(const PhysicsEvent& event);
  void DeliverTrigger(const PhysicsEvent& event);
  // The collider behind `key` if it may still take part in events: enabled, on an object not being
  // destroyed.
  Collider* LiveCollider(uint64_t key) const;

  Scene& scene_;
  PhysicsWorld world_;
  uint64_t nextKey_ = 1;
  // In the world, by user key (keys grow, so these iterate in the order things entered).
  std::map<uint64_t, Entry<Collider, ColliderId>> colliders_;
  std::map<uint64_t, Entry<Rigidbody, BodyId>> bodies_;
  // Enabled colliders kept out of the world because their body is disabled.
  std::vector<Ref<Collider>> waiting_;
  // Scratch of the running step: bodies whose pose goes back to their transform, with their depth.
  std::vector<std::pair<int, Rigidbody*>> writeBack_;
};

}  // namespace platform
