#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/Routine.hpp"

namespace platform {

class Component;

// The scheduler's book-keeping of one started routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Handle handle;
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  bool executing = false;      // on the call stack right now
  bool stopRequested = false;  // stopped while executing: ends at its next wait
  bool finished = false;       // ended or stopped; the coroutine frame is gone
  WaitKind waitKind = WaitKind::None;
  double deadline = 0;         // scaled or real time, for the time waits
  int64_t waitStamp = 0;       // frame or physics step in which the wait began
  std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting for this one to end
};

}  // namespace platform
