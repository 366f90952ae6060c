/*
 * Loads the saved language choice on waking, checks it and hands it to the localization service;
 * Choose() takes a new choice through the same check and the same Apply(). choice_ holds what was
 * chosen, so "system" stays "system" and is turned into a real language only inside Apply().
 */
#include "ui/LanguageSettings.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/engine/LaunchSettings.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/ui/Localization.hpp"

namespace game {

void LanguageSettings::Awake() {
  const auto* store = GetEngine().Service<platform::KeyValueStore>();
  std::string saved = store ? store->GetString(kStoreKey, kSystem) : kSystem;
  if (!Known(saved)) {
    GetEngine().Log().Error("LanguageSettings: the saved language \"" + saved +
                            "\" is not known; the system's is used");
    // Replaced in memory only; the store keeps the unknown value until the next successful
    // Choose().
    saved = kSystem;
  }
  choice_ = saved;
  Apply();
}

bool LanguageSettings::Known(std::string_view choice) const {
  // Accepted before the service is looked up, so this fallback is valid even without localization.
  if (choice == kSystem) return true;
  const auto* localization = GetEngine().Service<platform::Localization>();
  if (!localization) return false;
  const auto languages = localization->Languages();
  return std::find(languages.begin(), languages.end(), choice) != languages.end();
}

bool LanguageSettings::Choose(std::string_view choice) {
  if (!Known(choice)) return false;
  choice_ = std::string(choice);
  if (auto* store = GetEngine().Service<platform::KeyValueStore>()) store->SetString(kStoreKey, choice_);
  Apply();
  GetEngine().Log().Info("Language: " + choice_);
  return true;
}

void LanguageSettings::Apply() {
  auto* localization = GetEngine().Service<platform::Localization>();
  if (!localization) return;
  std::string language = choice_;
  if (language == kSystem) {
    const auto* launch = GetEngine().Service<platform::LaunchSettings>();
    language = launch ? launch->systemLanguage : "";
  }
  // With no launch settings, or no system language in them, the texts keep their present language.
  if (!language.empty()) localization->SetLanguage(language);
}

}  // namespace game
