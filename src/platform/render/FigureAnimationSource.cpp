/*
 * Turns an Animator's current state, and the one it is fading from, into the clip names, times in
 * seconds and blend weight of a figure's pose.
 */
#include "platform/render/FigureAnimationSource.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/math/EngineMath.hpp"

namespace platform {

namespace {

// Seconds into the faded-out state: its normalised time times its clip's length.
float PreviousSeconds(const Animator& animator) {
  const AnimatorController* controller = animator.Controller();
  if (!controller) return 0.0f;
  const int index = controller->FindState(animator.PreviousState());
  if (index < 0) return 0.0f;
  // A normalised time of 0.5 in a state 2 seconds long gives 1 second.
  return static_cast<float>(animator.PreviousNormalizedTime()) * controller->State(index).length;
}

}  // namespace

FigureAnimationState ReadFigureAnimation(const Animator& animator) {
  FigureAnimationState out;
  // Returning before any assignment keeps the default "idle" at full blend instead of overwriting
  // it with an empty name.
  if (animator.CurrentClip().empty()) return out;
  out.state = std::string(animator.CurrentClip());
  out.stateTime = static_cast<float>(animator.StateTime());
  out.blend = math::Clamp01(animator.BlendWeight());
  // At a blend of 1 the old state has no share left, so its name stays empty and its time zero.
  if (!animator.PreviousState().empty() && out.blend < 1.0f) {
    out.previousState = std::string(animator.PreviousClip());
    out.previousStateTime = PreviousSeconds(animator);
  } else {
    out.blend = 1.0f;
  }
  return out;
}

}  // namespace platform
