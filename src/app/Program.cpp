#include "app/Program.hpp"

namespace app {

int RunProgram(int, char**) { return 0; }

}  // namespace app
