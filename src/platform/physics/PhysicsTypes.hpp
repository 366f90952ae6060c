#pragma once

// Value types of the physics world: body kinds, poses, handles, shape and body descriptions, the
// events a step produces and ray-cast results. No physics library type appears here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// Static bodies never move by themselves; kinematic ones move only when told to (MovePosition,
// MoveRotation, Teleport) and push dynamic ones; dynamic ones are simulated.
enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

// A position and rotation in world space (or, for a collider, relative to its body).
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool operator==(const Pose&) const = default;
};

// An axis-aligned box in world space.
struct WorldBox {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  // Whether the segment from `from` to `to` passes through the box (or touches it).
  bool MeetsSegment(glm::vec3 from, glm::vec3 to) const;
};

// A generational handle: index names a slot, generation the occupant. Once the occupant is gone the
// handle is stale and every query on it answers a neutral value; it can never reach a newer
// occupant of the same slot. A default-constructed handle is null and never valid.
template <class Tag>
struct PhysicsHandle {
  static constexpr uint32_t kNoIndex = std::numeric_limits<uint32_t>::max();

  uint32_t index = kNoIndex;
  uint32_t generation = 0;

  bool IsNull() const { return index == kNoIndex; }
  bool operator==(const PhysicsHandle&) const = default;
  auto operator<=>(const PhysicsHandle&) const = default;
};

using BodyId = PhysicsHandle<struct BodyHandleTag>;
using ColliderId = PhysicsHandle<struct ColliderHandleTag>;

// A collider's geometry in its own frame, centred on the frame's origin.
struct ShapeDesc {
  enum class Kind : uint8_t { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  glm::vec3 halfExtents{0.5f};  // Box
  float radius = 0.5f;          // Sphere, Capsule
  float height = 2.0f;          // Capsule: total height, both caps included
  int axis = 1;                 // Capsule: the local axis it lies along, 0 = x, 1 = y, 2 = z

  static ShapeDesc Box(glm::vec3 halfExtents);
  static ShapeDesc Sphere(float radius);
  static ShapeDesc Capsule(float radius, float height, int axis = 1);
};

struct BodyDesc {
  BodyType type = BodyType::Dynamic;
  Pose pose;
  float mass = 1.0f;        // dynamic bodies only; a non-positive or non-finite mass counts as 1
  bool gravity = true;      // follows the world's gravity
  bool continuous = false;  // swept collision detection against solids and triggers (fast bodies)
  // Contacts and forces never turn the body (a running figure stays upright); rotation moves and
  // teleports still do.
  bool freezeRotation = false;
  // Material of all the body's solid colliders, in force while the body is dynamic. Against a static
  // or kinematic side a dynamic body's own material holds; two dynamic bodies multiply theirs.
  float friction = 0.5f;
  float restitution = 0.0f;  // bounciness, 0 to 1
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
};

// One event per pair of colliders, both sides named.
//  - ContactBegin: two solid colliders started touching. `self` belongs to a dynamic body (the lower
//    collider index when both do). `point` lies between the two surfaces; `normal` is a unit vector
//    pointing from `other` toward `self` (the way `self` is pushed).
//  - TriggerEnter / TriggerExit: `self` is the trigger (the lower collider index when both are
//    triggers), `other` the collider that came in or went out. `point` is the other collider's
//    centre at the end of the step; `normal` is zero.
struct PhysicsEvent {
  enum class Kind : uint8_t { ContactBegin, TriggerEnter, TriggerExit };

  Kind kind = Kind::ContactBegin;
  ColliderId self, other;
  uint64_t selfKey = 0, otherKey = 0;
  glm::vec3 point{0.0f}, normal{0.0f};
};

struct RayHit {
  ColliderId collider;
  BodyId body;  // null for a collider added with AddStaticCollider
  uint64_t key = 0;
  glm::vec3 point{0.0f}, normal{0.0f};
  float distance = 0.0f;
};

}  // namespace platform

template <class Tag>
struct std::hash<platform::PhysicsHandle<Tag>> {
  std::size_t operator()(const platform::PhysicsHandle<Tag>& h) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(h.generation) << 32) | h.index);
  }
};
