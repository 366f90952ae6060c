/*
 * Registers Animator with the component registry that the caller passes in.
 */
#include "platform/animation/AnimationComponents.hpp"

#include "platform/animation/Animator.hpp"

namespace platform {

void RegisterAnimationComponents(ComponentRegistry& registry) {
  registry.Register<Animator>();
}

}  // namespace platform
