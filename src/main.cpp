#include "app/Program.hpp"

#ifdef THROWLINE_HAS_WINDOW
#include "app/window/WindowDriver.hpp"

int main(int argc, char** argv) {
  return app::RunProgram(argc, argv, [](app::GameAssembly& game) { return app::WindowDriver(game).Run(); });
}
#else
int main(int argc, char** argv) { return app::RunProgram(argc, argv, nullptr); }
#endif
