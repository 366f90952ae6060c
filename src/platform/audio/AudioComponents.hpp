#pragma once

#include "platform/data/ComponentRegistry.hpp"

namespace platform {

// Registers the audio components that data may name (AudioSource).
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace platform
