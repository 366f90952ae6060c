#pragma once

#include <glm/vec2.hpp>

namespace render {

// What the window reports. Pointer positions are game-screen pixels (origin top-left, y down),
// already mapped through the letterbox. The mouse's left button and the first finger on a touch
// screen are the pointer.
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnPointerDown(glm::vec2 /*position*/) {}
  virtual void OnPointerMove(glm::vec2 /*position*/) {}
  virtual void OnPointerUp(glm::vec2 /*position*/) {}
  virtual void OnBack() {}  // Esc, or the phone's back key
  // Typing while text input is on (Window::SetTextInput): committed text, an input method's
  // uncommitted composition (empty when it ends), backspace and enter.
  virtual void OnTextInput(const char* /*utf8*/) {}
  virtual void OnTextComposition(const char* /*utf8*/) {}
  virtual void OnBackspace() {}
  virtual void OnSubmit() {}
  virtual void OnQuit() {}  // the window was closed
};

}  // namespace render
