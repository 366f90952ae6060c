#pragma once

#include <glm/glm.hpp>

namespace platform {

class Collider;
class Object;
class Rigidbody;

// What OnCollisionEnter is told: the other side and where they met. The pointers are good for the
// callback (and the rest of the frame).
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Object* object = nullptr;        // the other collider's object (its tag tells what was hit)
  Rigidbody* rigidbody = nullptr;  // the other side's body, or nullptr when it is static
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from the other side toward this one
  // The other side's Rigidbody object, or the collider's object when it is static: the object that
  // hears this contact on the other side (a figure whose collider sits on a child is its root here).
  Object* bodyObject = nullptr;
};

// What a ray cast hit.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace platform
