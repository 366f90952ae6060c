#pragma once

#include <filesystem>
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
// A new, empty folder of this process's own under the temp folder, named after `stem`: test
// binaries of several builds and checkouts run at once on one machine and must not share one.
std::filesystem::path NewTempFolder(std::string_view stem);

}  // namespace test_support
