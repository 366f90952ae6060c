#pragma once

// A private virtual X display (Xvfb) for running the window without a screen: tests, benchmarks and
// headless screenshots. The server picks a free display number itself and is stopped when this
// object goes away.

#include <memory>
#include <string>

#include <sys/types.h>

namespace render {

class XvfbServer {
 public:
  // Whether an Xvfb program is on the PATH.
  static bool Available();
  // Starts a server; nullptr (with the reason in `error`) when it cannot.
  static std::unique_ptr<XvfbServer> Start(std::string* error = nullptr);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& Display() const { return display_; }  // such as ":3"
  // Points DISPLAY at this server and asks Mesa for its software renderer.
  void UseForThisProcess() const;

 private:
  XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
  pid_t pid_;
  std::string display_;
};

}  // namespace render
