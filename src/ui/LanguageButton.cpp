/*
 * Sends its language to the shared LanguageSettings when pressed and compares that setting with
 * its own language each frame to show or hide the mark. Buttons need not know of each other: after
 * a new choice, each corrects its mark in its next LateUpdate().
 */
#include "ui/LanguageButton.hpp"

#include "platform/data/FieldRules.hpp"
#include "platform/scene/Object.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/HapticManager.hpp"
#include "ui/LanguageSettings.hpp"

namespace game {

void LanguageButton::Describe(platform::FieldBuilder<LanguageButton>& f) {
  f.Field("language", &LanguageButton::language, platform::rules::NotEmpty())
      .Field("selectedMark", &LanguageButton::selectedMark)
      .Operation("ChooseLanguage", &LanguageButton::ChooseLanguage);
}

void LanguageButton::ChooseLanguage() {
  Single<AudioManager>().Tap();
  Single<LanguageSettings>().Choose(language);
  Single<HapticManager>().HapticTap();
}

void LanguageButton::LateUpdate() {
  platform::Object* mark = selectedMark.Get();
  if (!mark) return;
  const bool chosen = Single<LanguageSettings>().Choice() == language;
  if (mark->ActiveSelf() != chosen) mark->SetActive(chosen);
}

}  // namespace game
