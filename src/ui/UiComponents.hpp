#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers every component class of this folder that data may name: settings, name entry, tips, onboarding
// and the interface helpers. A new component of the folder is added here; the program's assembly calls this
// once.
void RegisterUiComponents(platform::ComponentRegistry& registry);

}  // namespace game
