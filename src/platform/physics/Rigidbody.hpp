#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsTypes.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/ResetOnCopy.hpp"

namespace platform {

// A physics body on its object. Kinematic bodies follow their transform (code moves them); dynamic
// ones are moved by the world and write their pose back to the transform after each step. The
// colliders on this object and on its children (down to the next Rigidbody) belong to it.
//
//   auto& body = disc.AddComponent<Rigidbody>();
//   body.SetUseGravity(false);
//   body.SetContinuous(true);
//   body.MovePosition(next);        // from FixedUpdate or a routine waiting for the physics step
//
// Each physics step, before the world steps: a kinematic body whose transform moved since the last
// step travels there (pushing what is in its way); a dynamic body that code moved through its
// transform is put there at once (its velocity kept); then the queued MovePosition/MoveRotation
// apply. After the step a dynamic body's world pose (and a kinematic one's, when it was moved with
// MovePosition/MoveRotation) is written back to the transform; the object's scale is kept.
//
// While the component is disabled the body and all its colliders are out of the world (its colliders
// wait for it rather than turning static); enabling it again brings them back, with no velocity.
// The designer fields may be written directly too: the next step hands them to the world. The setters
// do it at once.
class Rigidbody final : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody";
  static void Describe(FieldBuilder<Rigidbody>& f);

  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  bool interpolate = false;     // the renderer may draw it between physics steps
  bool continuous = false;      // swept collision for small fast bodies
  bool freezeRotation = false;  // contacts never turn it (running figures stay upright)

  bool IsKinematic() const { return isKinematic; }
  // Either way the body stays where it is and loses its velocity.
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool on);
  void SetContinuous(bool on);
  void SetMass(float kilograms);
  void SetFreezeRotation(bool on);

  // Zero for a kinematic body and for one that is not in the world.
  glm::vec3 Velocity() const;
  glm::vec3 AngularVelocity() const;  // radians per second about the world axes
  // Velocity changes apply at once, to a dynamic body only.
  void SetVelocity(glm::vec3 velocity);
  void AddVelocity(glm::vec3 delta);  // a velocity change, whatever the mass
  void SetAngularVelocity(glm::vec3 radiansPerSecond);

  // Queued for the next physics step; a dynamic body moved this way still collides on its way.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  // The body's pose as the physics world has it (the transform follows after each step); the
  // transform's while the body is not in the world.
  glm::vec3 Position() const;
  glm::quat Rotation() const;

  BodyId Body() const { return link_->body; }
  // Whether the body is in the physics world (enabled on an active object).
  bool InWorld() const { return link_->key != 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene;

  // The body's place in the physics world. A copy (a template being instantiated) starts unlinked.
  struct Link {
    BodyId body{};
    uint64_t key = 0;  // 0 while not in the world
    Pose synced;       // the transform's world pose when last synced with the body
    // The body's pose last written to the transform, and the transform's version right after.
    std::optional<Pose> written;
    uint64_t writtenVersion = 0;
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    bool dying = false;  // OnDestroy has begun: colliders no longer count it as theirs
  };
  ResetOnCopy<Link> link_;
};

}  // namespace platform
