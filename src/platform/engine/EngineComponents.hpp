#pragma once

#include "platform/data/ComponentRegistry.hpp"

namespace platform {

// Registers every component class of the engine layer that data may name.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace platform
