#pragma once

#include <vector>

#include "app/ScriptHooks.hpp"
#include "app/ScriptPlayer.hpp"

namespace platform {
class Input;
}

namespace app {

// Carries out a script's commands when their time comes: pointer and back key into the input, the
// rest through the game's hooks. The same for the headless and the window program.
class ScriptRunner {
 public:
  ScriptRunner(std::vector<ScriptCommand> commands, platform::Input& input, ScriptHooks& hooks)
      : player_(std::move(commands)), input_(input), hooks_(hooks) {}

  // Runs every command due by `realSeconds` since the start.
  void Run(double realSeconds);
  bool QuitAsked() const { return quit_; }
  const std::vector<ScriptCommand>& Commands() const { return player_.Commands(); }

 private:
  ScriptPlayer player_;
  platform::Input& input_;
  ScriptHooks& hooks_;
  bool quit_ = false;
};

}  // namespace app
