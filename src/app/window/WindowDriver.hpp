#pragma once

#include <cstdint>

#include "app/GameAssembly.hpp"

namespace app {

// Runs the assembled game in a window: real frame times, the mouse as the finger, Esc as the back
// key; with --screenshot, renders --frames frames and writes the last one as PNG.
class WindowDriver {
 public:
  explicit WindowDriver(GameAssembly& game) : game_(game) {}
  // Throws std::runtime_error when no window can be opened (no display, no OpenGL 3.3).
  int Run();

 private:
  GameAssembly& game_;
};

}  // namespace app
