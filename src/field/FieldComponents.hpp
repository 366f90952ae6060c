#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers every component class of this folder that data may name: the level layout, its zones and
// defenders, the figures, the aim line, the touch input, the disc and the stand. A new component of the
// folder is added here; the program's assembly calls this once.
void RegisterFieldComponents(platform::ComponentRegistry& registry);

}  // namespace game
