#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Registers every component class of this folder that data may name: the camera, slow motion, the fever meter
// and the in-match feedback. A new component of the folder is added here; the program's assembly calls this
// once.
void RegisterPresentationComponents(platform::ComponentRegistry& registry);

}  // namespace game
