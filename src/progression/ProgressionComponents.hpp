#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers every component class of this folder that data may name: the championships, the screens and their
// flow, the end-screen updater and the progress displays. A new component of the folder is added here; the
// program's assembly calls this once.
void RegisterProgressionComponents(platform::ComponentRegistry& registry);

}  // namespace game
