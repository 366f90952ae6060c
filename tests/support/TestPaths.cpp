#include "support/TestPaths.hpp"

namespace test_support {

const char* SourceDir() { return THROWLINE_SOURCE_DIR; }

const char* ProgramPath() { return THROWLINE_BINARY; }

std::string DataFolder() { return std::string(SourceDir()) + "/data"; }

std::string DataFile(std::string_view relative) { return DataFolder() + "/" + std::string(relative); }

}  // namespace test_support
