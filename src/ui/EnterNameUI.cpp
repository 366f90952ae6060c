/*
 * Takes the typed team name, filters it, checks it against the forbidden words and passes the
 * result to GameInput. An edit made before the word list is ready is parked in pending_, and
 * Update() sends it through the same CheckAndSave() once the list arrives. Start() only prepares
 * the saved name and fills the field.
 */
#include "ui/EnterNameUI.hpp"

#include "core/GameData.hpp"
#include "field/GameInput.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/Text.hpp"
#include "ui/DnCanvas.hpp"
#include "ui/SensitiveWord.hpp"

namespace game {

void EnterNameUI::Describe(platform::FieldBuilder<EnterNameUI>& f) {
  f.Field("textField", &EnterNameUI::textField)
      .Field("inputTextField", &EnterNameUI::inputTextField)
      .Field("placeHolderText", &EnterNameUI::placeHolderText)
      .Field("maxNameLength", &EnterNameUI::maxNameLength, platform::rules::AtLeast(1))
      .Operation("OnTextChanged", &EnterNameUI::OnTextChanged);
}

std::string EnterNameUI::NameToSave(std::string_view typed, int maxCharacters) {
  std::string name;
  for (char c : SensitiveWord::LimitCn(typed)) {
    const auto byte = static_cast<unsigned char>(c);
    // Works on bytes: those of multi-byte UTF-8 characters are all 0x80 or above, so such
    // characters pass whole.
    if (byte >= 0x20 && byte != 0x7F) name.push_back(c);
  }
  // The cut comes last, so removed characters do not use up the limit.
  return platform::LimitCharacters(std::move(name), maxCharacters);
}

void EnterNameUI::Start() {
  SavedProgress& saved = Single<GameData>().saved;
  if (saved.PlayerTeamName() == kDefaultName) {
    if (auto* localization = GetEngine().Service<platform::Localization>()) {
      if (std::string translated = localization->Translate(kDefaultName); !translated.empty())
        saved.SetPlayerTeamName(translated);
    }
  }
  if (platform::InputField* input = inputTextField.Get()) input->SetText(saved.PlayerTeamName());
}

void EnterNameUI::Update() {
  if (!pending_ || !Single<SensitiveWord>().IsReady()) return;
  // Taken out and cleared before the check, so a waiting edit is handled once.
  const std::string typed = std::move(*pending_);
  pending_.reset();
  CheckAndSave(typed);
}

std::string EnterNameUI::TypedText() const {
  // The input field comes first; the plain text is read only when there is no input field.
  if (const platform::InputField* input = inputTextField.Get()) return input->GetText();
  if (const platform::Text* text = textField.Get()) return text->GetText();
  return {};
}

std::string EnterNameUI::Placeholder() const {
  if (const platform::Text* text = placeHolderText.Get()) return text->GetText();
  return {};
}

void EnterNameUI::OnTextChanged() {
  const std::string typed = TypedText();
  if (!Single<SensitiveWord>().IsReady()) {
    GetEngine().Log().Info("EnterNameUI: the word list is not loaded yet; the name waits for it");
    // A newer edit replaces one still waiting, so only the latest is checked.
    pending_ = typed;
    return;
  }
  pending_.reset();
  CheckAndSave(typed);
}

void EnterNameUI::CheckAndSave(const std::string& typed) {
  const SensitiveWord& words = Single<SensitiveWord>();
  platform::InputField* input = inputTextField.Get();
  std::string name = NameToSave(typed, maxNameLength);
  // Both forms are tested because filtering changes what can match: dropping Latin letters can
  // remove a listed word that was typed, or join the characters around them into one.
  if (words.HasSensiveWord(typed) || words.HasSensiveWord(name)) {
    if (auto* canvas = FindSingle<DnCanvas>()) {
      canvas->PopTip(kForbiddenTip);
    } else {
      GetEngine().Log().Info(std::string("Tip: ") + kForbiddenTip);
    }
    name = Placeholder();
    if (input) input->SetText(name);
  } else {
    if (input) input->SetText(name);
    // Runs after the field is set, so an empty name leaves the field empty while the placeholder's
    // text is passed on as the name.
    if (name.empty()) name = Placeholder();
  }
  Single<GameInput>().ChangePlayerTeamName(name);
}

}  // namespace game
