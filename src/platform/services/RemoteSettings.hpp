#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

// The remote configuration of the global publisher's service: once asked, it answers on the main
// thread either with the settings (key to value, as text) or with an error code.
class RemoteSettings {
 public:
  using Values = std::map<std::string, std::string>;
  using Loaded = std::function<void(const Values&)>;
  using Failed = std::function<void(int code)>;
  virtual ~RemoteSettings() = default;
  virtual void Request(Loaded loaded, Failed failed) = 0;
};

}  // namespace platform
