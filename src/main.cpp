/*
 * Hands the command line to app::RunProgram; with THROWLINE_HAS_WINDOW it also passes a callback
 * that runs a WindowDriver and a PNG chart writer, otherwise nullptr.
 */
#include "app/Program.hpp"

#ifdef THROWLINE_HAS_WINDOW
#include "app/window/ChartFile.hpp"
#include "app/window/WindowDriver.hpp"

int main(int argc, char** argv) {
  return app::RunProgram(
      argc, argv,
      [](app::GameAssembly& game, std::vector<app::ScriptCommand> script, app::FrameHook hook) {
        return app::WindowDriver(game, std::move(script), std::move(hook)).Run();
      },
      app::WriteChartPng);
}
#else
int main(int argc, char** argv) {
  return app::RunProgram(argc, argv, nullptr);
}
#endif
