#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/Script.hpp"
#include "platform/input/Input.hpp"

namespace app {

// Plays a parsed script against the clock: each command runs once, in file order, when its time has come.
class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  explicit ScriptPlayer(std::vector<ScriptCommand> commands);

  // Calls `run` for every command not yet run whose time is at or before `realSeconds` (within a
  // nanosecond, so that a time of N/60 is due on frame N however the clock was summed). A command is
  // marked as run before `run` is called, so a throwing callback does not see it again.
  void Run(double realSeconds, const std::function<void(const ScriptCommand&)>& run);

  bool Finished() const { return next_ == commands_.size(); }
  // When the next command is due; empty once finished.
  std::optional<double> NextTime() const;
  const std::vector<ScriptCommand>& Commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
};

// Feeds a pointer or back-key command to the input state as a finger or key would (press, move and
// release at X, Y of the input's screen size). Returns false, feeding nothing, for the other kinds.
bool FeedInput(const ScriptCommand& command, platform::Input& input);

}  // namespace app
