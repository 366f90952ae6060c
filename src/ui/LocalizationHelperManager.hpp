#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/ui/Localization.hpp"

namespace platform {
class Text;
}

namespace game {

// Knows the font of the current language: the translation of the term "FONT" (a font family name),
// which its own text takes as it wakes and again at every language change. Translated texts of
// LocalizeHelper are given this font. A scene may lack it; the texts keep their font then.
class LocalizationHelperManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LocalizationHelperManager";
  static constexpr const char* kFontTerm = "FONT";
  static void Describe(platform::FieldBuilder<LocalizationHelperManager>&) {}

  // Empty until a language with a "FONT" translation is set.
  const std::string& CurrentFont() const { return currentFont_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void TakeFont();

  std::string currentFont_;
  platform::Localization::Subscription languageChanges_;
};

}  // namespace game
