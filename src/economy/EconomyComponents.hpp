#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers every component class of this folder that data may name: money, keys, the chest room, the shop
// and the team colours. A new component of the folder is added here; the program's assembly calls this once.
void RegisterEconomyComponents(platform::ComponentRegistry& registry);

}  // namespace game
