#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace game {

// Which screens are open, so that the trace tells each opening and closing once: a "screen" event
// {"name", "active"} whenever a screen changes state. A screen that was never opened counts as closed,
// so hiding it again writes nothing. One per engine, made on first use.
class ScreenLog {
 public:
  explicit ScreenLog(platform::Engine& engine) : engine_(engine) {}

  // Records that `name` is now open (or closed); writes the event when that is a change.
  void Note(std::string_view name, bool open);
  bool IsOpen(std::string_view name) const;

  static ScreenLog& Of(platform::Engine& engine);
  // The log of the running engine; nothing is noted when no engine runs.
  static void NoteCurrent(std::string_view name, bool open);

 private:
  platform::Engine& engine_;
  std::map<std::string, bool, std::less<>> open_;
};

}  // namespace game
