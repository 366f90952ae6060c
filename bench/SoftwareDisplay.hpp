#pragma once

// A hidden window with its GL context on Mesa's software renderer, for the drawing benchmarks: on the
// DISPLAY there is, or on a private Xvfb started for the run when there is none.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "render/Window.hpp"
#include "render/XvfbServer.hpp"

namespace bench_support {

class SoftwareDisplay {
 public:
  // False, with the reason on standard error, when there is no display and Xvfb cannot start.
  bool Open(const char* program) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
      std::string error;
      server_ = render::XvfbServer::Start(&error);
      if (!server_) {
        std::fprintf(stderr, "%s: no display and no Xvfb (%s)\n", program, error.c_str());
        return false;
      }
      server_->UseForThisProcess();
    }
    render::WindowOptions options;
    options.visible = false;
    options.vsync = false;
    options.maxFps = 0;
    window_ = std::make_unique<render::Window>(options);
    return true;
  }

  render::Window& GetWindow() { return *window_; }

  // The window goes before the display it is on.
  void Close() {
    window_.reset();
    server_.reset();
  }

 private:
  std::unique_ptr<render::XvfbServer> server_;
  std::unique_ptr<render::Window> window_;
};

}  // namespace bench_support
