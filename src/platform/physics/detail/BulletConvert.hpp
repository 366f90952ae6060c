/*
 * Copies vectors, rotations and poses between the two libraries, component by component.
 */
#pragma once

// Conversions between GLM values and Bullet's (inside the physics world's sources only).

#include <btBulletCollisionCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsTypes.hpp"

namespace platform::bullet {

inline btVector3 ToBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const glm::quat& q) {
  // Bullet's constructor takes w last, while GLM's takes it first.
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Pose& p) {
  return btTransform(ToBt(p.rotation), ToBt(p.position));
}

inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline Pose ToPose(const btTransform& t) {
  // Bullet keeps the rotation as a matrix, so the quaternion read back may have the opposite sign
  // for the same rotation.
  return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

}  // namespace platform::bullet
