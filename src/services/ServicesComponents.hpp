#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers every component class of this folder that data may name: the ads manager, the remote
// configuration and the notifications. A new component of the folder is added here; the program's assembly
// calls this once.
void RegisterServicesComponents(platform::ComponentRegistry& registry);

}  // namespace game
