/*
 * Adds the rigid body and the three collider shapes to the given registry, one Register call for
 * each type.
 */
#include "platform/physics/PhysicsComponents.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace platform {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody>();
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
}

}  // namespace platform
