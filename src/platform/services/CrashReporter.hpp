#pragma once

#include <string>

namespace platform {

// The crash reporter: started once, with the application's identifier.
class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void Init(const std::string& appId, bool debug) = 0;
  // Reports exceptions nothing caught, from now on.
  virtual void EnableUncaughtExceptionHandler() = 0;
};

}  // namespace platform
