/*
 * Turns two locations fixed at compile time by macros into paths for the tests, and makes fresh
 * temp folders.
 */
#include "support/TestPaths.hpp"

#include <cstdlib>
#include <stdexcept>

namespace test_support {

const char* SourceDir() {
  return THROWLINE_SOURCE_DIR;
}

const char* ProgramPath() {
  return THROWLINE_BINARY;
}

std::string DataFolder() {
  return std::string(SourceDir()) + "/data";
}

std::string DataFile(std::string_view relative) {
  return DataFolder() + "/" + std::string(relative);
}

std::filesystem::path NewTempFolder(std::string_view stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so afterwards the pattern itself is the path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder from " + pattern);
  return pattern;
}

}  // namespace test_support
