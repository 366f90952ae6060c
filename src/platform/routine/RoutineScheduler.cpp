/*
 * Drives coroutines from one suspension to the next. Start wraps a coroutine in a shared state and
 * resumes it; each co_await builds an awaiter that files the state in the queue for its kind of
 * wait, or among the waiters of another routine. The frame-loop methods later pick the due states
 * out of those queues and hand them to Resume, which calls Finish once the coroutine is done, has
 * thrown or was asked to stop. Finish drops a state from byOwner_ but not from the wait queues, so
 * the queue loops skip finished entries.
 */
#include "platform/routine/RoutineScheduler.hpp"

#include <algorithm>

#include "platform/engine/Time.hpp"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

// Release empties the handle, so a frame is destroyed here only if the routine was not handed
// over, such as a child named by a stopped parent.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

using WaitAwaiter = Routine::promise_type::WaitAwaiter;
using ChildAwaiter = Routine::promise_type::ChildAwaiter;

WaitAwaiter Routine::promise_type::await_transform(NextPhysicsStep) {
  return {state, WaitKind::PhysicsStep, 0};
}
WaitAwaiter Routine::promise_type::await_transform(WaitSeconds wait) {
  return {state, WaitKind::ScaledTime, wait.seconds};
}
WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds wait) {
  return {state, WaitKind::RealTime, wait.seconds};
}
WaitAwaiter Routine::promise_type::await_transform(NextFrame) { return {state, WaitKind::Frame, 0}; }
WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) { return {state, WaitKind::EndOfFrame, 0}; }

ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  ChildAwaiter awaiter{state, {}};
  // A stopped routine ends at this wait: the child it names never starts.
  if (!state->stopRequested) state->scheduler->StartChild(*state, std::move(child), awaiter.child);
  return awaiter;
}

ChildAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  return {state, other.State()};
}

void WaitAwaiter::await_suspend(Handle) const { state->scheduler->Wait(*state, kind, seconds); }

// A child that ended during its first run, or a handle whose routine is gone, needs no suspension.
// Waiting for itself could not end, so that counts as ready too.
bool ChildAwaiter::await_ready() {
  if (state->stopRequested) return false;  // suspend, so that the scheduler ends it here
  auto target = child.lock();
  return !target || target->finished || target.get() == state;
}

void ChildAwaiter::await_suspend(Handle) const {
  auto target = child.lock();
  // Checked again because a stop request suspends the routine even when there is nothing to wait
  // for.
  if (target && !target->finished && target.get() != state) state->scheduler->WaitFor(*state, target);
}

bool RoutineHandle::Running() const {
  auto state = state_.lock();
  return state && !state->finished && !state->stopRequested;
}

void RoutineHandle::Stop() {
  if (auto state = state_.lock()) state->scheduler->Stop(state);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& [owner, states] : byOwner_) {
    for (auto& state : states) {
      // Finish is not used here, since it erases from byOwner_ while this loop walks it.
      if (state->handle) state->handle.destroy();
      state->handle = {};
      state->finished = true;
    }
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->scheduler = this;
  state->owner = owner;
  // The awaiters reach the scheduler through this pointer, so it must be set before the first
  // Resume. The state is also listed under its owner first, so that StopAll finds it during that
  // run.
  state->handle.promise().state = state.get();
  byOwner_[owner].push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::StartChild(RoutineState& parent, Routine child, std::weak_ptr<RoutineState>& out) {
  out = Start(parent.owner, std::move(child)).State();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  state->waitKind = WaitKind::None;
  state->executing = true;
  state->handle.resume();
  state->executing = false;
  // The exception pointer is copied out first, because Finish destroys the frame and the promise
  // that holds it.
  if (auto error = state->handle.promise().error) {
    Finish(state);
    std::rethrow_exception(error);
  }
  if (state->handle.done() || state->stopRequested) Finish(state);
}

// A coroutine may be destroyed only while suspended, so a routine that stops itself, directly or
// through a call it makes, is just marked and Resume finishes it.
void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state->finished) return;
  if (state->executing) {
    state->stopRequested = true;  // it ends at its next wait, once it is off the stack
    return;
  }
  Finish(state);
}

void RoutineScheduler::StopAll(Component* owner) {
  auto found = byOwner_.find(owner);
  if (found == byOwner_.end()) return;
  // A copy, because Finish erases from the owner's list and may remove the list itself.
  Queue states = found->second;
  for (auto& state : states) Stop(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
  if (state->finished) return;
  state->finished = true;
  state->waitKind = WaitKind::None;
  if (state->handle) state->handle.destroy();
  state->handle = {};
  auto found = byOwner_.find(state->owner);
  if (found != byOwner_.end()) {
    std::erase(found->second, state);
    if (found->second.empty()) byOwner_.erase(found);
  }
  // Waiters are queued rather than resumed here, so they run from RunReady and not inside whoever
  // called Stop.
  for (auto& waiter : state->waiters) {
    auto w = waiter.lock();
    if (w && !w->finished && w->waitKind == WaitKind::Routine) ready_.push_back(w);
  }
  state->waiters.clear();
}

RoutineScheduler::Queue& RoutineScheduler::QueueFor(WaitKind kind) {
  switch (kind) {
    case WaitKind::PhysicsStep: return physicsStep_;
    case WaitKind::ScaledTime: return scaledTime_;
    case WaitKind::RealTime: return realTime_;
    case WaitKind::Frame: return frame_;
    case WaitKind::EndOfFrame: return endOfFrame_;
    default: return ready_;
  }
}

void RoutineScheduler::Wait(RoutineState& state, WaitKind kind, double seconds) {
  state.waitKind = kind;
  switch (kind) {
    // At scaled time 12.0 a wait of 1.5 seconds gets the deadline 13.5.
    case WaitKind::ScaledTime: state.deadline = time_.ScaledTime() + seconds; break;
    case WaitKind::RealTime: state.deadline = time_.RealTime() + seconds; break;
    default: break;
  }
  state.waitStamp = kind == WaitKind::PhysicsStep ? time_.PhysicsStepCount() : time_.FrameCount();
  // In frame 10 the stamp becomes 11, which RunEndOfFrameWaits accepts in frame 11; without this
  // the wait could end in the frame it began.
  if (kind == WaitKind::EndOfFrame && inEndOfFrame_) ++state.waitStamp;  // this frame's end has passed
  QueueFor(kind).push_back(state.shared_from_this());
}

void RoutineScheduler::WaitFor(RoutineState& waiter, const std::shared_ptr<RoutineState>& target) {
  waiter.waitKind = WaitKind::Routine;
  target->waiters.push_back(waiter.shared_from_this());
}

// Takes the whole queue out first, so a routine that waits again for the same kind lands in the
// emptied `queue` and is not visited twice in one pass. Waits not yet due keep their place ahead
// of the new ones.
void RoutineScheduler::RunQueue(Queue& queue, const std::function<bool(const RoutineState&)>& due) {
  Queue waiting;
  waiting.swap(queue);
  Queue later;
  for (auto& state : waiting) {
    if (state->finished) continue;
    if (due(*state)) {
      Resume(state);
    } else {
      later.push_back(state);
    }
  }
  // Routines that began a new wait of this kind meanwhile were added to `queue`; keep both.
  later.insert(later.end(), queue.begin(), queue.end());
  queue.swap(later);
  RunReady();
}

void RoutineScheduler::RunReady() {
  // Repeats because a resumed routine may end and release its own waiters: if A waits for B and B
  // for C, the end of C can carry through to A in one call.
  while (!ready_.empty()) {
    Queue ready;
    ready.swap(ready_);
    for (auto& state : ready) {
      if (!state->finished && state->waitKind == WaitKind::Routine) Resume(state);
    }
  }
}

void RoutineScheduler::RunPhysicsStepWaits() {
  int64_t step = time_.PhysicsStepCount();
  RunQueue(physicsStep_, [step](const RoutineState& s) { return s.waitStamp < step; });
}

void RoutineScheduler::RunFrameWaits() {
  int64_t frame = time_.FrameCount();
  double scaled = time_.ScaledTime();
  double real = time_.RealTime();
  RunReady();
  RunQueue(frame_, [frame](const RoutineState& s) { return s.waitStamp < frame; });
  // The stamp test makes even a wait of 0 seconds last until a later frame, including one begun by
  // a routine that the frame_ queue resumed just before.
  RunQueue(scaledTime_,
           [=](const RoutineState& s) { return s.waitStamp < frame && Time::Reached(scaled, s.deadline); });
  RunQueue(realTime_,
           [=](const RoutineState& s) { return s.waitStamp < frame && Time::Reached(real, s.deadline); });
  RunDelayedCalls();
}

void RoutineScheduler::RunEndOfFrameWaits() {
  int64_t frame = time_.FrameCount();
  RunQueue(endOfFrame_, [frame](const RoutineState& s) { return s.waitStamp <= frame; });
  inEndOfFrame_ = false;
}

void RoutineScheduler::Invoke(Component* owner, std::string name, double delay, std::function<void()> call) {
  delayed_.push_back({owner, std::move(name), time_.ScaledTime() + std::max(0.0, delay), std::move(call)});
}

void RoutineScheduler::CancelInvoke(const Component* owner, std::string_view name) {
  for (auto& d : delayed_) {
    if (d.owner == owner && d.name == name) d.cancelled = true;
  }
}

void RoutineScheduler::CancelInvokes(const Component* owner) {
  for (auto& d : delayed_) {
    if (d.owner == owner) d.cancelled = true;
  }
}

bool RoutineScheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const DelayedCall& d) { return !d.cancelled && d.owner == owner && d.name == name; });
}

void RoutineScheduler::RunDelayedCalls() {
  double now = time_.ScaledTime();
  // Calls made by a delayed call wait for the next frame, even with no delay.
  size_t count = delayed_.size();
  for (size_t i = 0; i < count; ++i) {
    if (delayed_[i].cancelled || !Time::Reached(now, delayed_[i].due)) continue;
    // Marked before the call runs, so that IsInvoking no longer counts it and the call can
    // schedule itself again under the same name. The function is moved out because such an Invoke
    // may reallocate delayed_. Cancelling only sets a flag, which keeps the indices valid until
    // the erase after the loop.
    delayed_[i].cancelled = true;
    auto call = std::move(delayed_[i].call);
    call();
  }
  std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

size_t RoutineScheduler::RunningCount() const {
  size_t count = 0;
  // Includes suspended routines and those asked to stop but not yet finished.
  for (auto& [owner, states] : byOwner_) count += states.size();
  return count;
}

}  // namespace platform
