#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Ref.hpp"
#include "platform/ui/Tweens.hpp"
#include "platform/ui/UiElements.hpp"

namespace platform {

class Button;
class Engine;
class InputField;
struct RenderFrame;

// The UI of one engine: pointer hit-testing, the script's button and typing commands, the UI part
// of the render snapshot and the tweens. The program makes one and provides it:
//   auto ui = std::make_shared<platform::UiSystem>(engine);
//   engine.Provide<platform::UiSystem>(ui);
// It puts a small driver object ("UiSystem") at the scene's root so that every frame, at the start
// of the frame's Update calls, it handles the pointer (ProcessPointer) and advances the tweens by
// the frame's scaled and real time.
//
// Shown: an element is shown while its object is active in the hierarchy, every canvas above it is
// enabled, and its alpha — the alpha of its Image (else of its Text), times the CanvasGroups above
// it — is above 0.
//
// The pointer: the top-most shown raycast target under it takes it — an element with an enabled
// Image or Text whose `raycastTarget` is set, or with a Button or InputField — unless a CanvasGroup
// above it stops raycasts. Top-most means the highest canvas sortOrder, then the latest in
// hierarchy order. A press on a target presses the Button on it or on its nearest ancestor, if that
// button is interactable; a release over the same button clicks it. A target with no interactable
// button (a panel's background, a disabled button) takes the press without clicking anything, so a
// panel shields what lies under it. Input fields take the focus the same way, and a press anywhere
// else ends the edit of a focused field.
class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Engine& GetEngine() const { return engine_; }
  Tweens& GetTweens() { return tweens_; }

  // Every shown element now, in drawing order (the last on top).
  std::vector<UiElement> ShownElements() const;

  // Handles this frame's pointer press and release; later calls in the same frame do nothing.
  void ProcessPointer();
  // The driver's call once a frame: ProcessPointer, then the tweens.
  void RunFrame();

  // The pointer is over a shown raycast target now (the game ignores such touches).
  bool PointerOverUi() const;
  bool IsOverUi(glm::vec2 pixels) const;
  // The interactable button that a press at `pixels` would press, or nullptr.
  Button* ButtonAt(glm::vec2 pixels) const;

  // The shown, interactable buttons, top-most first.
  std::vector<Button*> ShownButtons() const;
  // Those of them that a press on their middle would press (nothing else takes a press there), top-most
  // first: ButtonAt on each one's middle, from one look at the screen.
  std::vector<Button*> PressableButtons() const;
  // The top-most shown, interactable button whose handler is `handler`, or nullptr.
  Button* FindButton(std::string_view handler) const;
  // Clicks FindButton(handler); false, and nothing clicked, when there is none.
  bool ClickByHandler(std::string_view handler);

  // The shown, interactable input field that typing goes to: the focused one, else the top-most one.
  InputField* ShownInputField() const;
  // The shown input field that has the focus (a keyboard types into it), or nullptr.
  InputField* FocusedInputField() const;
  // Types `text` into ShownInputField() and ends the edit; false when there is none.
  bool TypeText(const std::string& text);

  // Hears the text of every edit that ends, whichever way it ended (enter, a press elsewhere, a
  // script's `type`), before the field's handler runs: what a recorder of the session writes down.
  using EditObserver = std::function<void(const std::string& text)>;
  void SetEditObserver(EditObserver observer) { editObserver_ = std::move(observer); }
  // Called by an input field whose edit ends.
  void TellEditEnded(const std::string& text) const {
    if (editObserver_) editObserver_(text);
  }

  // Appends every shown image and text to the snapshot, in drawing order: sort keys count up from 0,
  // one per element (an element's image and its text share a key, the image drawn first).
  void BuildSnapshot(RenderFrame& frame) const;

 private:
  struct Controls {
    Button* button = nullptr;
    InputField* field = nullptr;
  };
  Controls ControlsAt(const std::vector<UiElement>& elements, glm::vec2 pixels) const;
  static std::vector<Button*> ShownButtonsOf(const std::vector<UiElement>& elements);
  void PointerDown(glm::vec2 pixels);
  void PointerUp(glm::vec2 pixels);

  struct DriverLink;

  Engine& engine_;
  Tweens tweens_;
  std::shared_ptr<DriverLink> link_;
  std::int64_t pointerFrame_ = -1;
  Ref<Button> pressedButton_;
  Ref<InputField> pressedField_;
  EditObserver editObserver_;
};

}  // namespace platform
