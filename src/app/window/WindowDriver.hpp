#pragma once

#include <cstdint>

#include <vector>

#include "app/GameAssembly.hpp"
#include "app/Program.hpp"
#include "app/Script.hpp"

namespace app {

// Runs the assembled game in a window: real frame times, the mouse as the finger, Esc as the back
// key, the script's commands at their times, the frame hook (the autoplay bot) before each frame;
// with --screenshot, renders --frames frames and writes the last one as PNG.
class WindowDriver {
 public:
  WindowDriver(GameAssembly& game, std::vector<ScriptCommand> script, FrameHook hook = {})
      : game_(game), script_(std::move(script)), hook_(std::move(hook)) {}
  // Throws std::runtime_error when no window can be opened (no display, no OpenGL 3.3).
  int Run();

 private:
  GameAssembly& game_;
  std::vector<ScriptCommand> script_;
  FrameHook hook_;
};

}  // namespace app
