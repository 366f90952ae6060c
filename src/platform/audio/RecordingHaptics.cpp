/*
 * Appends each haptic kind to a list that Count searches, and sends its name to the trace when
 * there is one.
 */
#include "platform/audio/RecordingHaptics.hpp"

#include <algorithm>
#include <string>

#include "platform/log/Trace.hpp"

namespace platform {

void RecordingHaptics::Play(HapticKind kind) {
  played_.push_back(kind);
  if (trace_) trace_->Event("haptic", {{"kind", std::string(NameOf(kind))}});
}

size_t RecordingHaptics::Count(HapticKind kind) const {
  return static_cast<size_t>(std::count(played_.begin(), played_.end(), kind));
}

}  // namespace platform
