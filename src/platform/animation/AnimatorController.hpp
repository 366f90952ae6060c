#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A named operation that a clip calls when its time passes `time`, a fraction of the clip's length
// (0 = the first frame, 1 = the last), so retiming a clip keeps its events on the same pose.
struct AnimationEvent {
  float time = 0.0f;
  std::string call;
};

// One state of a controller: the clip it plays, how long that is, whether it loops, the events it
// calls, and (for a clip that does not loop) the state it goes on to when it ends.
struct AnimationState {
  std::string name;
  std::string clip;  // what the renderer poses; the state's name unless the data gives one
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time
  int next = -1;                       // state entered at the clip's end; -1: hold the last frame
  float nextCrossfade = 0.0f;
};

// On `trigger`, from any of `from` (every state when empty) to `to`.
struct AnimationTransition {
  std::string trigger;
  std::vector<int> from;
  int to = 0;
  float crossfade = 0.0f;
};

// The state machine of one kind of figure, read from a data file and shared by every animator that
// names it. States are addressed by index; names are unique.
class AnimatorController {
 public:
  AnimatorController(std::string file, std::vector<AnimationState> states,
                     std::vector<AnimationTransition> transitions, int entry);

  const std::string& File() const { return file_; }
  const std::vector<AnimationState>& States() const { return states_; }
  const std::vector<AnimationTransition>& Transitions() const { return transitions_; }
  const AnimationState& State(int index) const { return states_[static_cast<size_t>(index)]; }
  int Entry() const { return entry_; }

  // -1 when there is no state of that name.
  int FindState(std::string_view name) const;
  // The first transition, in data order, that `trigger` takes out of `state`; null when none does.
  const AnimationTransition* FindTransition(std::string_view trigger, int state) const;
  // Whether any transition listens for `trigger`.
  bool UsesTrigger(std::string_view trigger) const;

 private:
  std::string file_;
  std::vector<AnimationState> states_;
  std::vector<AnimationTransition> transitions_;
  int entry_ = 0;
};

}  // namespace platform
