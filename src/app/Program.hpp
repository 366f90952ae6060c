#pragma once

namespace app {

// Parses the options, assembles the game scene and runs it in a window or headless.
// Returns the process exit code.
int RunProgram(int argc, char** argv);

}  // namespace app
