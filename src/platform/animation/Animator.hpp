#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

// Plays a figure's state machine. `controller` names a controller file of the AnimationLibrary
// service (resolved when the animator wakes). Each Update advances the current state by the scaled
// frame time × `speed`:
// - Triggers latch until a transition takes them (or ResetTrigger). An Update takes at most one
//   trigger transition, before the time advances: the earliest-set trigger that has a transition out
//   of the current state. So two triggers set in one frame fire on two consecutive frames, in the
//   order they were set, the second from the state the first led to.
// - An event fires when the state's time reaches its mark, once per pass of the clip (again on each
//   loop); it calls the named operation of every enabled component on the animator's object. An
//   event at 0 fires as the state is entered, one at 1 as the clip ends.
// - A clip that does not loop goes on to its "next" state at its end (carrying the rest of the
//   frame's time) or holds its last frame.
// - Disabling and enabling restarts it: the entry state at time 0, no triggers, no crossfade.
// - A trigger that no transition takes is an error line (once) and latches nothing. A missing or
//   broken controller file throws DataError as the animator wakes, like any broken template.
// For the renderer, a transition fades from the previous state to the current one over its
// crossfade; BlendWeight() is the current state's share (1 when not fading). Only the current state
// fires events; the one fading out plays on silently.
class Animator final : public Component {
 public:
  static constexpr const char* kTypeName = "Animator";
  static void Describe(FieldBuilder<Animator>& f) {
    f.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
  }

  std::string controller;  // file name in the data folder, e.g. "animation/stickman.json"
  float speed = 1.0f;      // playback rate; below 0 counts as 0

  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;
  // Jumps to `state` at time 0 (fading over `crossfade` seconds); latched triggers stay. False, with
  // an error line, when the controller has no such state.
  bool Play(std::string_view state, float crossfade = 0.0f);

  // Empty until a controller is loaded.
  std::string_view CurrentState() const;
  std::string_view CurrentClip() const;
  double StateTime() const { return time_; }  // seconds into the current pass of the clip
  double NormalizedTime() const;              // StateTime() / the clip's length, 0 to 1

  // The state being faded out; empty when no crossfade is running.
  std::string_view PreviousState() const;
  std::string_view PreviousClip() const;
  double PreviousNormalizedTime() const;
  float BlendWeight() const;

  const AnimatorController* Controller() const { return controller_.get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Restart();
  void TakeTrigger();
  void Enter(int state, float crossfade);
  void Advance(double seconds);
  void AdvanceFade(double seconds);
  // Fires the events of the current state between the last mark and `until` (seconds); false when
  // an event's operation changed the state or switched the animator off.
  bool FireEvents(double until);
  void CallEvent(const std::string& operation, const AnimationState& state);
  void ReportOnce(const std::string& message);
  const AnimationState* Current() const;

  std::shared_ptr<const AnimatorController> controller_;
  int state_ = -1;
  double time_ = 0.0;
  double firedThrough_ = -1.0;  // events up to this time (seconds) of the current pass have fired
  int previous_ = -1;
  double previousTime_ = 0.0;
  double fadeElapsed_ = 0.0;
  double fadeLength_ = 0.0;
  uint64_t generation_ = 0;  // changes with every jump, so event dispatch notices one
  std::vector<std::string> triggers_;
  std::set<std::string> reported_;  // error lines already written, so a loop does not flood the log
};

}  // namespace platform
