/*
 * Plays one figure's state machine on the frame clock. Awake fetches the shared controller and
 * OnEnable enters its entry state; without a controller state_ stays -1 and Update does nothing.
 * Each Update takes at most one trigger, then moves the crossfade, then plays the current state
 * and fires its events. Jumps go through Enter, which raises generation_ so that FireEvents
 * notices when an operation it called has changed the state.
 */
#include "platform/animation/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

namespace {

// A time within a microsecond of a mark counts as having reached it, so frame times that add up a
// rounding error short of the mark still fire it on the frame that should.
constexpr double kReachedEpsilon = 1e-6;
// A frame never plays more passes of a clip than this (a very short loop under a long frame).
constexpr int kMaxPassesPerUpdate = 1000;

}  // namespace

void Animator::Awake() {
  if (controller.empty()) return;
  auto* library = GetEngine().Service<AnimationLibrary>();
  if (!library) {
    GetEngine().Log().Error("Animator on " + GetObject().Name() + ": no animation library to load \"" +
                            controller + "\" from");
    return;
  }
  controller_ = library->Load(controller);
}

void Animator::OnEnable() {
  Restart();
}

void Animator::Restart() {
  triggers_.clear();
  previous_ = -1;
  state_ = -1;
  if (!controller_) return;
  Enter(controller_->Entry(), 0.0f);
}

void Animator::Update() {
  if (!Current()) return;
  // An event's operation may drop the last other reference to this animator; this one keeps it
  // alive until Update returns.
  auto keep = shared_from_this();
  double seconds = static_cast<double>(GetEngine().GetTime().DeltaTime()) * std::max(0.0f, speed);
  TakeTrigger();
  // Runs after TakeTrigger, so a crossfade begun this frame gets the same frame time as the state
  // it leads to.
  AdvanceFade(seconds);
  Advance(seconds);
}

void Animator::SetTrigger(std::string_view trigger) {
  if (!controller_) return;
  if (!controller_->UsesTrigger(trigger)) {
    ReportOnce("Animator on " + GetObject().Name() + " (" + controller_->File() +
               "): no transition takes trigger \"" + std::string(trigger) + "\"");
    return;
  }
  // A trigger set twice before it is taken is held once and causes one transition.
  if (!IsTriggerSet(trigger)) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
  std::erase(triggers_, trigger);
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

bool Animator::Play(std::string_view state, float crossfade) {
  if (!controller_) return false;
  int index = controller_->FindState(state);
  if (index < 0) {
    ReportOnce("Animator on " + GetObject().Name() + " (" + controller_->File() + "): no state \"" +
               std::string(state) + "\" to play");
    return false;
  }
  Enter(index, std::max(0.0f, crossfade));
  return true;
}

std::string_view Animator::CurrentState() const {
  return Current() ? std::string_view(Current()->name) : "";
}
std::string_view Animator::CurrentClip() const {
  return Current() ? std::string_view(Current()->clip) : "";
}

double Animator::NormalizedTime() const {
  return Current() ? time_ / Current()->length : 0.0;
}

std::string_view Animator::PreviousState() const {
  return previous_ < 0 ? "" : std::string_view(controller_->State(previous_).name);
}

std::string_view Animator::PreviousClip() const {
  return previous_ < 0 ? "" : std::string_view(controller_->State(previous_).clip);
}

double Animator::PreviousNormalizedTime() const {
  return previous_ < 0 ? 0.0 : previousTime_ / controller_->State(previous_).length;
}

float Animator::BlendWeight() const {
  // With 0.025 of a 0.1 second fade elapsed, the current state's share is 0.25.
  if (previous_ < 0 || fadeLength_ <= 0.0) return 1.0f;
  return static_cast<float>(std::clamp(fadeElapsed_ / fadeLength_, 0.0, 1.0));
}

const AnimationState* Animator::Current() const {
  return controller_ && state_ >= 0 ? &controller_->State(state_) : nullptr;
}

void Animator::TakeTrigger() {
  for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
    // A trigger with no way out of the current state is passed over but stays latched for a later
    // one. The erase invalidates the iterator, so the loop must end here.
    if (const auto* transition = controller_->FindTransition(*it, state_)) {
      triggers_.erase(it);
      Enter(transition->to, transition->crossfade);
      return;
    }
  }
}

void Animator::Enter(int state, float crossfade) {
  if (crossfade > 0.0f && state_ >= 0) {
    // A jump during a running fade drops the state that was fading out; the state left now takes
    // its place.
    previous_ = state_;
    previousTime_ = time_;
    fadeElapsed_ = 0.0;
    fadeLength_ = crossfade;
  } else {
    previous_ = -1;
  }
  state_ = state;
  time_ = 0.0;
  // Below 0, so that an event at time 0 still counts as not yet fired.
  firedThrough_ = -1.0;
  ++generation_;
}

// Plays the frame's time in passes. With a looping clip of 0.8 s at 0.7 and a frame of 0.3, the
// first pass fires events up to 0.8 and leaves a rest of 0.2, which the second pass plays from 0.
// A rest of 0 still goes round again, so the next pass fires its events at 0 in this frame.
void Animator::Advance(double seconds) {
  for (int pass = 0; pass < kMaxPassesPerUpdate; ++pass) {
    const AnimationState& state = *Current();
    double end = time_ + seconds;
    if (end + kReachedEpsilon < state.length) {
      // Set before the events fire: an operation that calls Play resets time_ to 0, and a later
      // write would undo that.
      time_ = end;
      FireEvents(end);
      return;
    }
    double rest = std::max(0.0, end - state.length);
    time_ = state.length;
    if (!FireEvents(state.length)) return;
    if (state.loop) {
      time_ = 0.0;
      firedThrough_ = -1.0;
    } else if (state.next >= 0) {
      Enter(state.next, state.nextCrossfade);
      // Update has already moved the fades for this frame, so the fade begun here gets its share
      // of the time now.
      AdvanceFade(rest);
    } else {
      return;  // holds the last frame
    }
    seconds = rest;
  }
}

void Animator::AdvanceFade(double seconds) {
  if (previous_ < 0) return;
  fadeElapsed_ += seconds;
  if (fadeElapsed_ + kReachedEpsilon >= fadeLength_) {
    previous_ = -1;
    return;
  }
  const AnimationState& faded = controller_->State(previous_);
  previousTime_ += seconds;
  // The fading clip keeps its own end rule: a 0.5 s loop at 0.55 wraps to 0.05, while a clip that
  // does not loop stays at 0.5.
  previousTime_ = faded.loop ? std::fmod(previousTime_, static_cast<double>(faded.length))
                             : std::min(previousTime_, static_cast<double>(faded.length));
}

bool Animator::FireEvents(double until) {
  const AnimationState& state = *Current();
  const double from = firedThrough_;
  const double limit = until + kReachedEpsilon;
  // Moved before the calls, because an operation that jumps resets the mark to -1; writing it
  // afterwards would skip the new state's events at 0.
  firedThrough_ = std::max(firedThrough_, limit);
  const uint64_t generation = generation_;
  for (const auto& event : state.events) {
    double at = static_cast<double>(event.time) * state.length;
    // Each call covers the times after `from` up to and including `limit`. An event at 0.4 reached
    // at 0.3999995 fires, as the limit is 0.4000005, and the next call starts from that limit and
    // skips it.
    if (at <= from) continue;
    if (at > limit) break;
    CallEvent(event.call, state);
    // Comparing generations also catches a jump back into the same state, which state_ alone would
    // not show. The old pass's remaining events are dropped.
    if (generation != generation_ || !IsActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::CallEvent(const std::string& operation, const AnimationState& state) {
  // Works on a copy, since an operation may add or remove components during the loop.
  std::vector<std::shared_ptr<Component>> targets(GetObject().Components());
  bool received = false;
  for (auto& target : targets) {
    if (target.get() == this || !target->IsActiveAndEnabled()) continue;
    // The call stands left of the ||, so later components are still called after one has received
    // the event.
    received = target->CallOperation(operation) || received;
  }
  if (!received)
    ReportOnce("Animator on " + GetObject().Name() + " (" + controller_->File() + "): the event \"" +
               operation + "\" of state \"" + state.name +
               "\" reaches no enabled component with that operation");
}

void Animator::ReportOnce(const std::string& message) {
  if (reported_.insert(message).second) GetEngine().Log().Error(message);
}

}  // namespace platform
