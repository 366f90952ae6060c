#pragma once

#include <string>

namespace platform {

class Animator;

// What a stick figure's animation says about its pose this frame, in the renderer's terms (see
// FigurePose). Read from the figure's Animator: the clip of its current state, the time in it, and
// the state being faded out with its share of the blend.
struct FigureAnimationState {
  std::string state = "idle";
  float stateTime = 0.0f;
  std::string previousState;
  float previousStateTime = 0.0f;
  float blend = 1.0f;
};

// An animator without a controller poses as "idle".
FigureAnimationState ReadFigureAnimation(const Animator& animator);

}  // namespace platform
