/*
 * Answers lookups by scanning states and transitions in data order; indexes are stored as given,
 * so whoever builds a controller must make them fit the states vector.
 */
#include "platform/animation/AnimatorController.hpp"

#include <algorithm>

namespace platform {

AnimatorController::AnimatorController(std::string file, std::vector<AnimationState> states,
                                       std::vector<AnimationTransition> transitions, int entry)
    : file_(std::move(file)),
      states_(std::move(states)),
      transitions_(std::move(transitions)),
      entry_(entry) {}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimationTransition* AnimatorController::FindTransition(std::string_view trigger, int state) const {
  for (const auto& t : transitions_) {
    if (t.trigger != trigger) continue;
    // An empty `from` matches every state, so such a transition wins over a more specific one for
    // the same trigger that is listed after it.
    if (t.from.empty() || std::find(t.from.begin(), t.from.end(), state) != t.from.end()) return &t;
  }
  return nullptr;
}

bool AnimatorController::UsesTrigger(std::string_view trigger) const {
  return std::any_of(transitions_.begin(), transitions_.end(),
                     [&](const AnimationTransition& t) { return t.trigger == trigger; });
}

}  // namespace platform
