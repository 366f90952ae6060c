#pragma once

#include <string>

namespace platform {

// The install-attribution service: given its developer key, then started with the object that
// receives its answers.
class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void SetDevKey(const std::string& devKey) = 0;
  virtual void Init(const std::string& devKey, const std::string& callbackObject) = 0;
};

}  // namespace platform
