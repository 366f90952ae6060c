/*
 * Holds the committed text apart from the input method's composition and shows the two joined.
 * Edits pass through ShowText, which also switches the placeholder. Keyboard edits need the focus
 * from Focus first, and EndEdit gives it up before it tells the listeners.
 */
#include "platform/ui/InputField.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBinding.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

std::string LimitCharacters(std::string text, int limit) {
  if (limit <= 0) return text;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. With limit 1, "éa" (C3
    // A9 61) is cut at index 2, keeping both bytes of the é.
    bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    if (continuation) continue;
    if (count == limit) {
      text.resize(i);
      break;
    }
    ++count;
  }
  return text;
}

void InputField::SetText(std::string text) {
  text_ = LimitCharacters(std::move(text), characterLimit);
  ShowText();
}

bool InputField::IsInteractable() const {
  return interactable && HasOwner() && CanvasGroupsAllowInteraction(GetObject());
}

bool InputField::Focus() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  focused_ = true;
  return true;
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the calls below, so a listener that calls EndEdit again returns at once.
  focused_ = false;
  composition_.clear();
  auto keep = shared_from_this();  // a callback may destroy the field's object
  std::string text = text_;        // each listener gets the text the edit ended with
  if (const auto* ui = GetEngine().Service<UiSystem>()) ui->TellEditEnded(text);
  CallBoundOperation(*this, target, handler);
  onEndEdit.Invoke(text);
}

bool InputField::TypeText(std::string text) {
  if (!Focus()) return false;
  SetText(std::move(text));
  EndEdit();
  return true;
}

void InputField::InsertText(std::string_view text) {
  if (!focused_) return;
  // Must precede SetText, whose ShowText would otherwise draw the old composition after the
  // committed text.
  composition_.clear();
  SetText(text_ + std::string(text));
}

void InputField::DeleteBackward() {
  if (!focused_ || text_.empty()) return;
  // Steps back from the last byte over continuation bytes to the lead byte, so a multi-byte
  // character goes whole.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.resize(end);
  ShowText();
}

void InputField::SetComposition(std::string text) {
  if (!focused_) return;
  composition_ = std::move(text);
  ShowText();
}

void InputField::OnEnable() {
  ShowText();
}

// Unlike EndEdit, this drops the edit without telling the handler or the callbacks.
void InputField::OnDisable() {
  focused_ = false;
  composition_.clear();
}

void InputField::ShowText() {
  if (auto* shown = textComponent.Get()) shown->SetText(text_ + composition_);
  if (auto* hint = placeholderComponent.Get()) {
    if (!placeholder.empty()) hint->SetText(placeholder);
    hint->SetEnabled(text_.empty() && composition_.empty());
  }
}

}  // namespace platform
