#include "platform/log/Trace.hpp"

#include <cmath>
#include <string>
#include <utility>

namespace platform {

void Trace::SetClock(std::function<TraceClock()> clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

nlohmann::ordered_json Trace::Header(std::string_view ev) const {
  const TraceClock now = clock_ ? clock_() : TraceClock{};
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["f"] = now.frame;
  line["t"] = std::round(now.realSeconds * 1e6) / 1e6;
  line["ev"] = std::string(ev);
  return line;
}

void Trace::AddListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listeners_.push_back(std::move(listener));
}

void Trace::Event(std::string_view ev, nlohmann::json fields) {
  if (!Enabled()) return;
  if (out_) Write(ev, fields);
  // Listeners run outside the lock, after the line is out: they may write events of their own.
  for (auto& listener : std::vector<Listener>(listeners_)) listener(ev, fields);
}

void Trace::Write(std::string_view ev, const nlohmann::json& fields) {
  std::lock_guard lock(mutex_);
  nlohmann::ordered_json line = Header(ev);
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) {
      if (!line.contains(key)) line[key] = value;
    }
  } else if (!fields.is_null()) {
    line["value"] = fields;
  }
  // Text that is not valid UTF-8 is written with replacement characters rather than dropped.
  *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out_->flush();
}

}  // namespace platform
