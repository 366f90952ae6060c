#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/routine/RoutineState.hpp"

namespace platform {

class Component;
class Time;

// Runs the timed routines and the delayed calls by name of one scene, at the frame-loop points where
// each kind of wait ends.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` for `owner` and runs it at once up to its first wait.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAll(Component* owner);

  // Frame-loop points.
  void RunPhysicsStepWaits();
  void RunFrameWaits();  // next frame, scaled and real seconds; then the delayed calls
  void RunEndOfFrameWaits();
  void BeginEndOfFrame() { inEndOfFrame_ = true; }

  // Delayed calls by name: `call` runs once after `delay` seconds of scaled time.
  void Invoke(Component* owner, std::string name, double delay, std::function<void()> call);
  void CancelInvoke(const Component* owner, std::string_view name);
  void CancelInvokes(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;

  size_t RunningCount() const;

  // Called by the awaiters.
  void Wait(RoutineState& state, WaitKind kind, double seconds);
  void StartChild(RoutineState& parent, Routine child, std::weak_ptr<RoutineState>& out);
  void WaitFor(RoutineState& waiter, const std::shared_ptr<RoutineState>& target);

 private:
  struct DelayedCall {
    const Component* owner;
    std::string name;
    double due;
    std::function<void()> call;
    bool cancelled = false;
  };
  using Queue = std::vector<std::shared_ptr<RoutineState>>;

  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(const std::shared_ptr<RoutineState>& state);
  void RunQueue(Queue& queue, const std::function<bool(const RoutineState&)>& due);
  void RunReady();
  void RunDelayedCalls();
  Queue& QueueFor(WaitKind kind);

  const Time& time_;
  std::unordered_map<const Component*, Queue> byOwner_;  // every live routine, by owner
  Queue physicsStep_, frame_, scaledTime_, realTime_, endOfFrame_, ready_;
  std::vector<DelayedCall> delayed_;
  bool inEndOfFrame_ = false;
};

}  // namespace platform
