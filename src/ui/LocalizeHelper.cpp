/*
 * Picks the term, looks it up in the localization service and writes the result to the interface
 * text or, without one, to the 3D text. While enabled, a language change goes straight to
 * Translate with the stored `key`; LocalizeText first finds the texts and may choose a new term.
 * That choice rests on `shown_`, which Show records at each write.
 */
#include "ui/LocalizeHelper.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/Text3D.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Text.hpp"
#include "ui/LocalizationHelperManager.hpp"

namespace game {

void LocalizeHelper::Describe(platform::FieldBuilder<LocalizeHelper>& f) {
  f.Field("textComponent", &LocalizeHelper::textComponent)
      .Field("textMeshComponent", &LocalizeHelper::textMeshComponent)
      .Field("staticLocalizeByKey", &LocalizeHelper::staticLocalizeByKey)
      .Field("key", &LocalizeHelper::key)
      .Field("localizeOnEnable", &LocalizeHelper::localizeOnEnable)
      .Operation("LocalizeText", &LocalizeHelper::LocalizeShown);
}

void LocalizeHelper::OnEnable() {
  if (auto* localization = GetEngine().Service<platform::Localization>()) {
    languageChanges_ = localization->OnChanged([this] {
      // With no term yet, Translate would overwrite the layout's text with the result for an empty
      // key.
      if (!key.empty()) Translate();
    });
  }
  if (localizeOnEnable) LocalizeText();
}

void LocalizeHelper::OnDisable() {
  languageChanges_.Reset();
}

void LocalizeHelper::FindTexts() {
  platform::Object& self = GetObject();
  if (!textComponent) {
    if (auto* text = self.GetComponent<platform::Text>()) textComponent = text->SelfRef<platform::Text>();
  }
  if (!textMeshComponent) {
    if (auto* mesh = self.GetComponent<platform::Text3D>())
      textMeshComponent = mesh->SelfRef<platform::Text3D>();
  }
}

std::string LocalizeHelper::ShownText() const {
  if (const platform::Text* text = textComponent.Get()) return text->GetText();
  if (const platform::Text3D* mesh = textMeshComponent.Get()) return mesh->text;
  return {};
}

void LocalizeHelper::LocalizeText(const std::string& word) {
  FindTexts();
  if (!staticLocalizeByKey) {
    // After "PLAY" was shown as "Jouer", a call with no word finds "Jouer" equal to `shown_` and
    // keeps "PLAY"; had other code put "EXIT" there, "EXIT" would become the term.
    if (!word.empty()) {
      key = word;
    } else if (const std::string shown = ShownText(); key.empty() || shown != shown_) {
      key = shown;  // a text put there by someone else is the new term
    }
  }
  Translate();
}

void LocalizeHelper::Translate() {
  std::string result;
  if (auto* localization = GetEngine().Service<platform::Localization>())
    result = localization->Translate(key);
  Show(result.empty() ? key : result);
}

void LocalizeHelper::Show(const std::string& text) {
  shown_ = text;
  if (platform::Text* shown = textComponent.Get()) {
    shown->SetText(text);
    if (const auto* fonts = FindSingle<LocalizationHelperManager>(); fonts && !fonts->CurrentFont().empty())
      shown->font = fonts->CurrentFont();
    // When both texts exist the interface text alone is written, in step with ShownText, which
    // also reads it first.
    return;
  }
  if (platform::Text3D* mesh = textMeshComponent.Get()) mesh->text = text;
}

}  // namespace game
