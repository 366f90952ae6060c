/*
 * Picks a language name from the caller's list by the system's locale settings. The first setting
 * with a value is cut to its leading code and looked up in a small table, with English as the
 * fallback.
 */
#include "app/SystemLanguage.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

struct LanguageCode {
  std::string_view code;  // ISO 639-1, as locales start
  const char* language;   // the name the game's text tables use
};
constexpr LanguageCode kLanguages[] = {{"zh", "Chinese"}, {"en", "English"}};
constexpr const char* kEveryoneElse = "English";

bool Known(const std::vector<std::string>& known, std::string_view language) {
  return std::find(known.begin(), known.end(), language) != known.end();
}

}  // namespace

LocaleVariables LocaleVariables::FromEnvironment() {
  return {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

std::string SystemLanguage(const LocaleVariables& locale, const std::vector<std::string>& known) {
  std::string_view asked;
  for (const char* value : {locale.lcAll, locale.lcMessages, locale.lang}) {
    if (value != nullptr && *value != '\0') {
      asked = value;
      break;
    }
  }
  // "zh_CN.UTF-8" becomes "zh"; without a separator, as in "C", find_first_of gives npos and the
  // whole value stays.
  const std::string_view code = asked.substr(0, asked.find_first_of("_.@"));
  for (const LanguageCode& entry : kLanguages) {
    // A code whose language the game lacks falls through to English.
    if (code == entry.code && Known(known, entry.language)) return entry.language;
  }
  return Known(known, kEveryoneElse) ? kEveryoneElse : "";
}

}  // namespace app
