#include "platform/engine/EngineComponents.hpp"

#include "platform/animation/AnimationComponents.hpp"
#include "platform/audio/AudioComponents.hpp"

namespace platform {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterAnimationComponents(registry);
  RegisterAudioComponents(registry);
}

}  // namespace platform
