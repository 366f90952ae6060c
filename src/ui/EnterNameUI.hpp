#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"

namespace game {

// The team-name field of the start screen. On its first frame the default name "MY TEAM" becomes its
// translation (saved) and the field shows the saved name. When an edit ends (OnTextChanged, bound to
// the input field) the name to save is the typed text without Latin letters and control characters,
// cut to `maxNameLength` characters. If the typed text or that name holds a forbidden word, a tip
// says so and the placeholder becomes the name; an empty name is the placeholder too. No name is
// taken before the word list is there: the edit waits, and is checked when the list arrives.
class EnterNameUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "EnterNameUI";
  static constexpr const char* kDefaultName = "MY TEAM";
  static constexpr const char* kForbiddenTip = "包含敏感词,请重新输入!";
  static void Describe(platform::FieldBuilder<EnterNameUI>& f);

  void OnTextChanged();

  // What would be saved for `typed`: without Latin letters and control characters, at most
  // `maxCharacters` characters.
  static std::string NameToSave(std::string_view typed, int maxCharacters);
  // An edit waits for the word list.
  bool IsWaitingForWords() const { return pending_.has_value(); }

  platform::Ref<platform::Text> textField;
  platform::Ref<platform::InputField> inputTextField;
  platform::Ref<platform::Text> placeHolderText;
  int maxNameLength = 16;  // characters

 protected:
  void Start() override;
  void Update() override;

 private:
  std::string TypedText() const;
  std::string Placeholder() const;
  void CheckAndSave(const std::string& typed);

  std::optional<std::string> pending_;  // an edit waiting for the word list
};

}  // namespace game
