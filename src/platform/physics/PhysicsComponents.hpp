#pragma once

#include "platform/data/ComponentRegistry.hpp"

namespace platform {

// Registers the physics components that data may name (Rigidbody, BoxCollider, SphereCollider,
// CapsuleCollider).
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace platform
