/*
 * Keeps the translated value of the font term up to date, on waking and after each language
 * change, and sets that term on the Text of the same object.
 */
#include "ui/LocalizationHelperManager.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void LocalizationHelperManager::Awake() {
  if (auto* localization = GetEngine().Service<platform::Localization>())
    languageChanges_ = localization->OnChanged([this] { TakeFont(); });
  TakeFont();
}

void LocalizationHelperManager::OnDestroy() {
  // The callback captures this, so it must not outlive the component.
  languageChanges_.Reset();
}

void LocalizationHelperManager::TakeFont() {
  auto* localization = GetEngine().Service<platform::Localization>();
  if (!localization || !localization->Has(kFontTerm)) return;
  currentFont_ = localization->Translate(kFontTerm);
  if (auto* text = GetObject().GetComponent<platform::Text>()) text->SetTerm(kFontTerm);
}

}  // namespace game
