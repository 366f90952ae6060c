/*
 * Fills a single component registry for the engine layer by passing it in turn to the animation,
 * audio, physics, render and UI modules, each of which registers its own classes.
 */
#include "platform/engine/EngineComponents.hpp"

#include "platform/animation/AnimationComponents.hpp"
#include "platform/audio/AudioComponents.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/ui/UiComponents.hpp"

namespace platform {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterAnimationComponents(registry);
  RegisterAudioComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace platform
