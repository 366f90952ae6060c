/*
 * Passes a trigger name to the referenced animator, or logs an error and changes nothing when the
 * reference is empty.
 */
#include "ui/AnimationStateSetter.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

void AnimationStateSetter::SetTrigger(std::string_view trigger) {
  if (platform::Animator* target = animator.Get()) {
    target->SetTrigger(trigger);
    return;
  }
  GetEngine().Log().Error("animator not set up");
}

}  // namespace game
