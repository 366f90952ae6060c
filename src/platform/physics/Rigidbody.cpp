/*
 * Connects a scene object's body settings to the physics world. The designer fields live in the
 * component, and each setter stores its field before calling BodyChanged, which is handed only the
 * component and so has to find the new value there. Enabling, disabling and destroying go to the
 * PhysicsScene, and the link tells whether the body is in the world. Velocity changes reach the
 * world at once, while moves wait in the link.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/physics/PhysicsScene.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

void Rigidbody::Describe(FieldBuilder<Rigidbody>& f) {
  f.Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("mass", &Rigidbody::mass)
      .Field("interpolate", &Rigidbody::interpolate)
      .Field("continuous", &Rigidbody::continuous)
      .Field("freezeRotation", &Rigidbody::freezeRotation);
}

void Rigidbody::OnEnable() {
  GetEngine().Physics().AddBody(*this);
}
void Rigidbody::OnDisable() {
  GetEngine().Physics().RemoveBody(*this);
}
void Rigidbody::OnDestroy() {
  GetEngine().Physics().BodyDestroyed(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  // Outside the world only the field changes, as there is no body to update yet.
  if (InWorld()) GetEngine().Physics().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity = on;
  if (InWorld()) GetEngine().Physics().BodyChanged(*this);
}

void Rigidbody::SetContinuous(bool on) {
  continuous = on;
  if (InWorld()) GetEngine().Physics().BodyChanged(*this);
}

void Rigidbody::SetMass(float kilograms) {
  mass = kilograms;
  if (InWorld()) GetEngine().Physics().BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool on) {
  freezeRotation = on;
  if (InWorld()) GetEngine().Physics().BodyChanged(*this);
}

glm::vec3 Rigidbody::Velocity() const {
  // The flag can be written directly before the world hears of it, so both the component and the
  // world must call the body dynamic. Without these checks a kinematic body would answer with the
  // velocity of its last move.
  if (!InWorld() || isKinematic) return glm::vec3(0.0f);
  const PhysicsWorld& world = GetEngine().Physics().World();
  return world.GetBodyType(link_->body) == BodyType::Dynamic ? world.Velocity(link_->body) : glm::vec3(0.0f);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  if (!InWorld() || isKinematic) return glm::vec3(0.0f);
  const PhysicsWorld& world = GetEngine().Physics().World();
  return world.GetBodyType(link_->body) == BodyType::Dynamic ? world.AngularVelocity(link_->body)
                                                             : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  if (!InWorld()) return;
  PhysicsScene& physics = GetEngine().Physics();
  // Settings go first because a change of type resets the velocity to zero, which would wipe out a
  // velocity set before it.
  physics.BodyChanged(*this);  // a kinematic flag written directly counts from here
  physics.World().SetVelocity(link_->body, velocity);
}

void Rigidbody::AddVelocity(glm::vec3 delta) {
  if (!InWorld()) return;
  PhysicsScene& physics = GetEngine().Physics();
  physics.BodyChanged(*this);
  physics.World().AddVelocity(link_->body, delta);
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
  if (!InWorld()) return;
  PhysicsScene& physics = GetEngine().Physics();
  physics.BodyChanged(*this);
  physics.World().SetAngularVelocity(link_->body, radiansPerSecond);
}

void Rigidbody::MovePosition(glm::vec3 position) {
  // Stored whether or not the body is in the world; a later call overwrites a move still waiting.
  link_->movePosition = position;
}
void Rigidbody::MoveRotation(glm::quat rotation) {
  link_->moveRotation = rotation;
}

glm::vec3 Rigidbody::Position() const {
  if (!InWorld()) return GetTransform().Position();
  return GetEngine().Physics().World().BodyPose(link_->body).position;
}

glm::quat Rigidbody::Rotation() const {
  if (!InWorld()) return GetTransform().Rotation();
  return GetEngine().Physics().World().BodyPose(link_->body).rotation;
}

}  // namespace platform
