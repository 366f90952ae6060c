#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"

namespace game {

// One choice of the settings panel's language row: ChooseLanguage (its button's handler) makes
// `language` the player's choice; `selectedMark` shows while it is the chosen one.
class LanguageButton : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LanguageButton";
  static void Describe(platform::FieldBuilder<LanguageButton>& f);

  void ChooseLanguage();

  std::string language;
  platform::Ref<platform::Object> selectedMark;

 protected:
  void LateUpdate() override;
};

}  // namespace game
