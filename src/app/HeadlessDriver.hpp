#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/GameAssembly.hpp"
#include "app/Program.hpp"
#include "app/Script.hpp"
#include "app/ScriptRunner.hpp"

namespace app {

// Runs the assembled game without a window: fixed 1/60 s frames, the script's commands at their
// times, until the frame limit, the script's `quit`, or the autoplay's last level.
class HeadlessDriver {
 public:
  HeadlessDriver(GameAssembly& game, std::vector<ScriptCommand> script);

  // Called before each frame; returns false to stop (the autoplay bot plugs in here).
  void SetFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
  int Run();

  // Frames run when nothing else bounds the run.
  static constexpr int64_t kDefaultFrames = 600;

 private:
  int64_t FrameLimit() const;

  GameAssembly& game_;
  ScriptRunner script_;
  FrameHook frameHook_;
};

}  // namespace app
