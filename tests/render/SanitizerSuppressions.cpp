// Leak reports from the graphics and desktop libraries under the window tests are not ours: Mesa's
// LLVM back end keeps per-context allocations and D-Bus keeps its connection until exit. They are
// left out of LeakSanitizer's report; leaks in our own code are still reported.
//
// LeakSanitizer can only match a library by name while it is loaded, so PinGraphicsLibraries keeps
// the drivers from being unloaded when the last GL context goes.

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "XvfbEnvironment.hpp"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libLLVM\n"
         "leak:libdbus-1\n"
         "leak:swrast_dri\n"
         "leak:libgallium\n"
         "leak:libGLX_mesa\n"
         "leak:libglapi\n"
         "leak:libX11\n";
}

namespace render_test {

void PinGraphicsLibraries() {
  std::vector<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
        if (name.find("LLVM") != std::string::npos || name.find("_dri") != std::string::npos ||
            name.find("gallium") != std::string::npos || name.find("GLX_mesa") != std::string::npos) {
          static_cast<std::vector<std::string>*>(data)->push_back(name);
        }
        return 0;
      },
      &paths);
  for (const std::string& path : paths) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace render_test
