#pragma once

#include <string>
#include <string_view>

namespace test_support {

// Where the checkout and the built program are, as the build recorded them. They live in one source
// file, so that no other test file carries the checkout's path and every clone compiles them alike.
const char* SourceDir();
const char* ProgramPath();
// The checkout's data folder, and a file inside it.
std::string DataFolder();
std::string DataFile(std::string_view relative);

}  // namespace test_support
