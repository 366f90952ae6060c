#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers every component class of this folder that data may name: the match record, the match controller
// and the developer cheats. A new component of the folder is added here; the program's assembly calls this
// once.
void RegisterCoreComponents(platform::ComponentRegistry& registry);

}  // namespace game
