#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Where the trace reads the time of an event: the frame number and real seconds since the start.
struct TraceClock {
  std::int64_t frame = 0;
  double realSeconds = 0.0;
};

// The JSON-lines trace: one object a line, {"f":frame,"t":seconds,"ev":kind, ...fields}, each line
// flushed as it is written. A default-constructed trace is disabled and every call is a no-op.
// Lines are written whole even when several threads write.
class Trace {
 public:
  Trace() = default;
  // Writes to `out`, which must outlive the trace.
  explicit Trace(std::ostream& out) : out_(&out) {}
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  bool Enabled() const { return out_ != nullptr || !listeners_.empty(); }

  // Something in the program that follows the events as they happen (the autoplay bot does); it is
  // called for every event, written or not, on the thread that writes it.
  using Listener = std::function<void(std::string_view ev, const nlohmann::json& fields)>;
  void AddListener(Listener listener);
  // Source of "f" and "t"; without one both are 0.
  void SetClock(std::function<TraceClock()> clock);
  // Writes one event. Fields of an object are appended after f, t and ev (which they cannot
  // replace); any other non-null value is written as "value".
  void Event(std::string_view ev, nlohmann::json fields = nlohmann::json::object());

 private:
  nlohmann::ordered_json Header(std::string_view ev) const;
  void Write(std::string_view ev, const nlohmann::json& fields);

  std::ostream* out_ = nullptr;
  std::function<TraceClock()> clock_;
  std::vector<Listener> listeners_;
  std::mutex mutex_;
};

}  // namespace platform
