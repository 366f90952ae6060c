#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers the screens, the end-screen updater and its companions, the ads manager and the
// stand-ins of the screens the flow calls.
void RegisterScreenComponents(platform::ComponentRegistry& registry);

}  // namespace game
