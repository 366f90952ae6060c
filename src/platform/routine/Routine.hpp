#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace platform {

class RoutineScheduler;
struct RoutineState;
class RoutineHandle;

// What a timed routine can wait for (`co_await` one of these inside a function returning Routine).
struct NextPhysicsStep {};         // resumes after the FixedUpdate calls of the next physics step
struct WaitSeconds {               // scaled time: slows with the time scale, stops at scale 0
  double seconds;
};
struct WaitRealSeconds {           // real time, whatever the time scale
  double seconds;
};
struct NextFrame {};               // resumes in the next frame, after the Update calls
struct EndOfFrame {};              // resumes at the end of this frame, after rendering

// The return type of a timed routine: a C++20 coroutine that runs at once up to its first wait when
// started through Component::StartRoutine. `co_await`ing another Routine starts it under the same
// owner and waits for it to end; `co_await`ing a RoutineHandle waits for that routine to end.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter;
    struct ChildAwaiter;
    WaitAwaiter await_transform(NextPhysicsStep);
    WaitAwaiter await_transform(WaitSeconds wait);
    WaitAwaiter await_transform(WaitRealSeconds wait);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    ChildAwaiter await_transform(Routine child);
    ChildAwaiter await_transform(const RoutineHandle& other);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

enum class WaitKind { None, PhysicsStep, ScaledTime, RealTime, Frame, EndOfFrame, Routine };

struct Routine::promise_type::WaitAwaiter {
  RoutineState* state;
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle) const;
  void await_resume() const noexcept {}
};

struct Routine::promise_type::ChildAwaiter {
  RoutineState* state;
  std::weak_ptr<RoutineState> child;
  bool await_ready();
  void await_suspend(Handle) const;
  void await_resume() const noexcept {}
};

// A handle to a started routine. Stopping ends it at its current wait; stopping one that has ended,
// or an empty handle, is harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool Running() const;
  void Stop();
  const std::weak_ptr<RoutineState>& State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace platform
