#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Broken game data: the message names the file, the object path and the field. The program does not
// start on it.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value that does not fit its field; the binder adds where it was found.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
