#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers every component class of this folder that data may name: the field environments, their palettes
// and props. A new component of the folder is added here; the program's assembly calls this once.
void RegisterEnvironmentComponents(platform::ComponentRegistry& registry);

}  // namespace game
