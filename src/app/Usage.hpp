#pragma once

#include <string>

namespace app {

// The command-line help: every option, one line each, as printed by --help and after a bad option.
std::string UsageText();

}  // namespace app
