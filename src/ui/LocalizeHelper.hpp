#pragma once

#include <string>

#include "platform/render/Text3D.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace game {

// Translates the text on its object. LocalizeText(word) translates `word`, or with no word the term
// it shows; the result (the term itself when it has no translation) goes to the interface text, with
// the current language's font, or else to the 3D text. It keeps its term and translates it again at
// every language change while enabled. A text that still shows what this helper put there keeps its
// term when translated again with no word, so a later language change translates the term, not an
// earlier translation of it. With `staticLocalizeByKey` it always translates `key`.
class LocalizeHelper : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LocalizeHelper";
  static void Describe(platform::FieldBuilder<LocalizeHelper>& f);

  void LocalizeText(const std::string& word = "");
  // LocalizeText with no word, for animation events and bindings.
  void LocalizeShown() { LocalizeText(); }

  platform::Ref<platform::Text> textComponent;
  platform::Ref<platform::Text3D> textMeshComponent;
  bool staticLocalizeByKey = false;
  std::string key;
  bool localizeOnEnable = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindTexts();
  std::string ShownText() const;
  void Show(const std::string& text);
  void Translate();

  std::string shown_;  // what this helper last put on the text
  platform::Localization::Subscription languageChanges_;
};

}  // namespace game
