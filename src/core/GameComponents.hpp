#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers every component class of the game, so that data can name it.
void RegisterGameComponents(platform::ComponentRegistry& registry);

}  // namespace game
