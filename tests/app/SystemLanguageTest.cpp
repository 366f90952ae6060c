/*
 * Checks how the game's language is picked from three locale variables and the list of languages
 * that have texts. The variables are passed in by hand, so the results do not depend on the
 * machine that runs the tests.
 */
#include <gtest/gtest.h>

#include "app/SystemLanguage.hpp"

namespace {

using app::LocaleVariables;

TEST(SystemLanguageTest, TheFirstLocaleVariableSetDecides) {
  const std::vector<std::string> both = {"Chinese", "English"};
  struct Case {
    const char* name;
    LocaleVariables locale;
    const char* language;
  };
  // The three values stand in order of precedence, and nullptr is an unset variable. The language
  // code has to match as a whole, up to '_', '@' or the end, so `zha_CN` does not count as `zh`.
  const Case cases[] = {
      {"Chinese system", {nullptr, nullptr, "zh_CN.UTF-8"}, "Chinese"},
      {"Taiwanese system", {nullptr, nullptr, "zh_TW"}, "Chinese"},
      {"British system", {nullptr, nullptr, "en_GB.UTF-8"}, "English"},
      {"German system: no German texts", {nullptr, nullptr, "de_DE.UTF-8"}, "English"},
      {"plain C locale", {nullptr, nullptr, "C"}, "English"},
      {"nothing set", {}, "English"},
      {"LC_ALL before LANG", {"zh_CN.UTF-8", nullptr, "en_US.UTF-8"}, "Chinese"},
      {"LC_MESSAGES before LANG", {nullptr, "en_US", "zh_CN"}, "English"},
      {"an empty LC_ALL is not set", {"", nullptr, "zh_CN"}, "Chinese"},
      {"a bare language code", {nullptr, nullptr, "zh"}, "Chinese"},
      {"a modifier", {nullptr, nullptr, "zh@pinyin"}, "Chinese"},
      {"not a prefix match", {nullptr, nullptr, "zha_CN"}, "English"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::SystemLanguage(c.locale, both), c.language) << c.name;
}

TEST(SystemLanguageTest, OnlyLanguagesTheGameHasTextsInAreChosen) {
  const LocaleVariables chinese{nullptr, nullptr, "zh_CN.UTF-8"};
  EXPECT_EQ(app::SystemLanguage(chinese, {"English"}), "English");
  EXPECT_EQ(app::SystemLanguage(chinese, {"Chinese"}), "Chinese");
  // English is the fallback only when it is in the list; otherwise the result is empty.
  EXPECT_EQ(app::SystemLanguage({nullptr, nullptr, "de_DE"}, {"Chinese"}), "") << "keep the current one";
  EXPECT_EQ(app::SystemLanguage(chinese, {}), "");
}

}  // namespace
