#pragma once

#include <string>
#include <vector>

namespace app {

// The locale settings of the system, as the environment gives them (null: not set).
struct LocaleVariables {
  const char* lcAll = nullptr;
  const char* lcMessages = nullptr;
  const char* lang = nullptr;

  static LocaleVariables FromEnvironment();
};

// The language the game speaks to the player: the one the system asks for, when the game has texts in
// it. The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as for any program:
// "zh_CN.UTF-8" asks for Chinese, "en_GB" for English. Any other locale, "C" or none gets English, the
// game's language for everyone else; when the game has no English either, the empty string (keep the
// current language).
std::string SystemLanguage(const LocaleVariables& locale, const std::vector<std::string>& known);

}  // namespace app
