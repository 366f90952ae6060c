#pragma once

#include <functional>
#include <vector>

#include "app/Script.hpp"
#include "app/tools/BalanceTool.hpp"

namespace app {

class GameAssembly;

// Called before each frame (the autoplay bot plugs in here); returns false to end the run.
using FrameHook = std::function<bool()>;

// Runs the assembled game in a window; throws std::runtime_error when no window can be opened.
using WindowRunner = std::function<int(GameAssembly&, std::vector<ScriptCommand>, FrameHook)>;

// Parses the options, assembles the game scene and runs it in a window (when `window` is given and
// --headless is not) or headless; `--balance N` runs the difficulty report instead, drawing its chart
// through `chart`. Returns the process exit code.
int RunProgram(int argc, char** argv, const WindowRunner& window, const ChartWriter& chart = {});

}  // namespace app
