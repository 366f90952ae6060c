#pragma once

#include <string>
#include <string_view>

namespace app {

// `text` in single quotes, as the messages about the command line and the script show what they read.
inline std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace app
