#pragma once

#include <string>

namespace platform {

// Opens a web or store link in the platform's own handler. The link is data, never a command: an
// implementation hands it to the platform's opener as one argument or records it.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

}  // namespace platform
