#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/Haptics.hpp"

namespace platform {

class Trace;

// The haptics of tests and headless runs: keeps every kind played, in order, and writes each to the
// trace (when given one) as {"ev":"haptic","kind":"Medium"}.
class RecordingHaptics : public Haptics {
 public:
  explicit RecordingHaptics(Trace* trace = nullptr) : trace_(trace) {}

  void Play(HapticKind kind) override;

  const std::vector<HapticKind>& Played() const { return played_; }
  size_t Count(HapticKind kind) const;
  void Clear() { played_.clear(); }

 private:
  Trace* trace_;
  std::vector<HapticKind> played_;
};

}  // namespace platform
