#pragma once

// The rigid-body world: bodies with box, sphere and capsule colliders, trigger volumes, one fixed
// step at a time, contact and trigger events, ray casts.
//
//   PhysicsWorld world;
//   world.AddStaticCollider(ShapeDesc::Box({50, 0.5f, 50}), Pose{{0, -0.5f, 0}}, false, groundKey);
//   BodyDesc disc;
//   disc.gravity = false;
//   disc.continuous = true;
//   const BodyId body = world.CreateBody(disc, discKey);
//   world.AddCollider(body, ShapeDesc::Sphere(0.1f), Pose{}, false, discColliderKey);
//   world.MovePosition(body, next);   // then, once per physics step:
//   world.Step(0.015f);
//   for (const PhysicsEvent& e : world.Events()) { ... e.kind, e.selfKey, e.otherKey ... }
//
// Reporting rule: a pair of colliders reports something only when at least one side belongs to a
// dynamic body. Kinematic-kinematic, kinematic-static and static-static pairs stay silent. Two
// colliders of the same body never pair, and triggers never push anything. A trigger pairs with
// solids and with other triggers alike.
//
//  - ContactBegin comes once when two solid colliders start touching, and again only after they
//    have separated.
//  - TriggerEnter comes once when an overlap with a trigger starts, TriggerExit once when it ends.
//    A pair that overlaps at some moment of a step but no longer at its end (a fast body passing
//    right through) gives both, enter first, in that step.
//  - Disabling or removing a collider, destroying its body, making it a trigger or a solid, or
//    changing a body's type so that a pair no longer qualifies ends that pair silently: no exit.
//    If the pair qualifies again while still overlapping (re-enabled, or a kinematic body made
//    dynamic inside a static trigger), it enters anew at the next step.
//
// One event per pair names both sides (see PhysicsEvent for which is `self`); whoever delivers
// them to scene objects hands each side its own view.
//
// Trigger overlaps are judged at the poses a step ends with. A contact is reported in the step in
// which Bullet's solver first meets it, which is the step after a swept body was stopped short.
//
// Dynamic bodies that are continuous, or moved with MovePosition/MoveRotation, are swept: they
// neither tunnel through thin solids nor step over triggers. (Kinematic bodies are not swept.)
//
// Events are gathered during Step and kept until the next Step, sorted by (self index, other
// index, kind). The caller may create, destroy, disable or move anything while reading them; an
// event may then name a collider that is gone, which IsValid tells. Every query on a stale or null
// handle answers a neutral value (zero, identity, false, null) and every change on one does
// nothing.
//
// Determinism: the same calls in the same order give bit-identical poses and event lists.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.hpp"

namespace platform {

struct PhysicsWorldImpl;

// Not copyable; a moved-from world may only be assigned to or destroyed.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;

  // --- Bodies ------------------------------------------------------------------------------------

  BodyId CreateBody(const BodyDesc& desc, uint64_t userKey = 0);
  // Removes the body and all its colliders; reports no exit or anything else for them.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  uint64_t BodyKey(BodyId body) const;

  // The body's settings as last set (type, mass, gravity, continuous, rotation freeze, material; its
  // pose is BodyPose's), all at once; null for no body.
  const BodyDesc* Settings(BodyId body) const;
  BodyType GetBodyType(BodyId body) const;
  // Velocities are reset to zero when the type changes.
  void SetBodyType(BodyId body, BodyType type);
  float Mass(BodyId body) const;
  void SetMass(BodyId body, float mass);
  bool GravityEnabled(BodyId body) const;
  void SetGravityEnabled(BodyId body, bool enabled);
  bool Continuous(BodyId body) const;
  void SetContinuous(BodyId body, bool continuous);
  bool RotationFrozen(BodyId body) const;
  void SetFreezeRotation(BodyId body, bool frozen);  // also stops any turning

  // A dynamic body's velocity; for a kinematic body, the velocity of its last move; zero otherwise.
  // It is the velocity of the centre of mass: a body with one solid collider has it at that
  // collider's centre, one with several at the body's origin.
  glm::vec3 Velocity(BodyId body) const;
  glm::vec3 AngularVelocity(BodyId body) const;  // radians per second about the world axes
  // Velocity changes apply to dynamic bodies only (kinematic ones move by MovePosition).
  void SetVelocity(BodyId body, glm::vec3 velocity);
  void AddVelocity(BodyId body, glm::vec3 delta);
  void SetAngularVelocity(BodyId body, glm::vec3 velocity);

  // Queued for the next Step (a later call replaces an earlier one). A kinematic body arrives
  // there during the step, pushing dynamic bodies in its way. A dynamic body travels there during
  // the step instead of following its own velocity, swept, stopped by what it hits; its velocity
  // is the same after the step as before. A static body simply jumps there.
  void MovePosition(BodyId body, glm::vec3 position);
  void MoveRotation(BodyId body, glm::quat rotation);
  // Puts the body there at once (no sweep, no push), dropping queued moves; velocity is kept.
  void Teleport(BodyId body, const Pose& pose);

  Pose BodyPose(BodyId body) const;
  // Between the pose before the last Step (alpha 0) and after it (alpha 1), for smooth drawing.
  Pose InterpolatedPose(BodyId body, float alpha) const;

  // --- Colliders ---------------------------------------------------------------------------------

  // A collider fixed to a body at `local` (relative to the body's pose). An invalid body gives a
  // null id.
  ColliderId AddCollider(BodyId body, const ShapeDesc& shape, const Pose& local, bool trigger,
                         uint64_t userKey = 0);
  // A collider that belongs to no body and never moves by itself (the ground, walls, zones).
  ColliderId AddStaticCollider(const ShapeDesc& shape, const Pose& world, bool trigger, uint64_t userKey = 0);
  void RemoveCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;
  uint64_t ColliderKey(ColliderId collider) const;
  BodyId ColliderBody(ColliderId collider) const;  // null for a static collider

  bool ColliderEnabled(ColliderId collider) const;
  void SetColliderEnabled(ColliderId collider, bool enabled);
  bool ColliderIsTrigger(ColliderId collider) const;
  void SetColliderTrigger(ColliderId collider, bool trigger);
  ShapeDesc ColliderShape(ColliderId collider) const;
  void SetColliderShape(ColliderId collider, const ShapeDesc& shape);
  // Relative to the body; for a static collider, its world pose.
  Pose ColliderLocalPose(ColliderId collider) const;
  void SetColliderLocalPose(ColliderId collider, const Pose& pose);
  Pose ColliderWorldPose(ColliderId collider) const;

  // --- World -------------------------------------------------------------------------------------

  glm::vec3 Gravity() const;
  void SetGravity(glm::vec3 gravity);  // default (0, -9.81, 0)

  // One step of dt seconds (exactly one internal substep). dt <= 0 (or not finite) simulates
  // nothing and leaves no events; queued moves then wait for the next real step. Step replaces the
  // events: finish reading them first.
  void Step(float dt);
  const std::vector<PhysicsEvent>& Events() const;

  // The nearest collider hit along dir (need not be unit length) within maxDistance. Disabled
  // colliders are never hit, triggers only when asked. A ray starting inside a collider does not
  // hit that collider.
  std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                bool hitTriggers = false) const;
  // A box that holds the collider where it is now (its shape's bounds with the shape's margin): a
  // ray that hits the collider passes through it. nullopt for no collider.
  std::optional<WorldBox> Bounds(ColliderId collider) const;

  std::size_t BodyCount() const;
  std::size_t ColliderCount() const;

 private:
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace platform
