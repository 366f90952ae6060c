/*
 * Registers AudioSource with the component registry that the caller passes in.
 */
#include "platform/audio/AudioComponents.hpp"

#include "platform/audio/AudioSource.hpp"

namespace platform {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>();
}

}  // namespace platform
