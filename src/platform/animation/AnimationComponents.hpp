#pragma once

#include "platform/data/ComponentRegistry.hpp"

namespace platform {

// Registers the animation components that data may name (Animator).
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace platform
