#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/CallbackList.hpp"

namespace platform {

class Object;
class Text;

// A one-line text entry. It shows its text on `textComponent` and, while the text is empty, enables
// `placeholderComponent` (showing `placeholder` on it, when that is set) and disables it otherwise.
// The pointer focuses it (press and release over it); a press elsewhere ends the edit. Ending an
// edit that had the focus calls the operation named `handler` on `target` (see CallBoundOperation)
// and then the `onEndEdit` callbacks with the text.
//
// While focused it takes a keyboard's editing at the end of the text: committed text, a backspace,
// and an input method's composition (the uncommitted text of a Chinese input method, shown after
// the text but not part of it until committed).
class InputField final : public Component {
 public:
  static constexpr const char* kTypeName = "InputField";
  static void Describe(FieldBuilder<InputField>& f) {
    f.Field("text", &InputField::text_)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("interactable", &InputField::interactable)
        .Field("handler", &InputField::handler)
        .Field("target", &InputField::target)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholderComponent", &InputField::placeholderComponent);
  }

  std::string placeholder;
  int characterLimit = 0;  // characters (not bytes); 0 or less: no limit
  bool interactable = true;
  std::string handler;  // operation called when an edit ends
  Ref<Object> target;
  Ref<Text> textComponent;
  Ref<Text> placeholderComponent;
  CallbackList<const std::string&> onEndEdit;  // code's callbacks; not copied with the component

  const std::string& GetText() const { return text_; }
  // Replaces the text (cut to the character limit at a character boundary) without ending an edit.
  void SetText(std::string text);

  bool IsInteractable() const;
  bool IsFocused() const { return focused_; }
  // False when it is not active and enabled or not interactable.
  bool Focus();
  // Drops the focus without ending the edit (nothing is called).
  void Blur() { focused_ = false; }
  // Ends the edit if it has the focus: drops it and tells the handler and the callbacks.
  void EndEdit();
  // What typing on a keyboard and pressing enter does: focus, replace the text, end the edit. False,
  // and nothing changed, when it cannot take the focus.
  bool TypeText(std::string text);

  // Keyboard editing; each does nothing unless the field is focused.
  // Appends committed text (cut to the character limit) and ends any composition.
  void InsertText(std::string_view text);
  // Removes the last character of the text.
  void DeleteBackward();
  // The input method's uncommitted text; empty when none is being composed.
  void SetComposition(std::string text);
  const std::string& Composition() const { return composition_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowText();

  std::string text_;
  std::string composition_;
  bool focused_ = false;
};

// `text` cut to at most `limit` UTF-8 characters (a limit of 0 or less keeps it whole).
std::string LimitCharacters(std::string text, int limit);

}  // namespace platform
