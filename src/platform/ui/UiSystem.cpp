/*
 * Runs the UI of an engine from a driver component that calls RunFrame every frame: pointer first,
 * then tweens. Hit tests, button and field lookups and the render snapshot all start from
 * ShownElements, which is computed afresh on each call, so no layout is cached between calls. The
 * list is in drawing order, so code looking for the top-most element reads it backwards. Between
 * press and release, the only pointer state kept is a reference to the pressed button and field.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"

namespace platform {

struct UiSystem::DriverLink {
  UiSystem* system = nullptr;  // cleared when the system goes; the driver may outlive it
};

namespace {

template <class T>
T* EnabledOn(const Object& object) {
  return object.GetEnabledComponent<T>();
}

// An enabled Image decides even if there is a Text too; with neither, only the group alpha counts.
float ElementAlpha(const UiElement& element) {
  float alpha = element.groupAlpha;
  if (auto* image = EnabledOn<Image>(*element.object)) {
    alpha *= image->color.a;
  } else if (auto* text = EnabledOn<Text>(*element.object)) {
    alpha *= text->color.a;
  }
  return alpha;
}

bool IsRaycastTarget(const UiElement& element) {
  if (!element.blocksRaycasts) return false;
  const Object& o = *element.object;
  auto* image = EnabledOn<Image>(o);
  auto* text = EnabledOn<Text>(o);
  return (image && image->raycastTarget) || (text && text->raycastTarget) || EnabledOn<Button>(o) ||
         EnabledOn<InputField>(o);
}

// The enabled control of type T on `object` or its nearest ancestor that has one.
template <class T>
T* ControlAbove(Object& object) {
  // Starts at the object itself, so a press on a label inside a button finds that button.
  for (Object* o = &object; o; o = o->Parent()) {
    if (auto* found = EnabledOn<T>(*o)) return found;
  }
  return nullptr;
}

// Clamps the colour's own alpha before applying the group's: 1.5 under a group of 0.5 gives 0.5,
// not 0.75.
Color Faded(Color color, float alpha) {
  color.a = std::clamp(color.a, 0.0f, 1.0f) * alpha;
  return color;
}

UiAlign ToUiAlign(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return UiAlign::Left;
    case TextAlignment::Right:
      return UiAlign::Right;
    default:
      return UiAlign::Centre;
  }
}

UiFill ToUiFill(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal:
      return UiFill::Horizontal;
    case FillMethod::Vertical:
      return UiFill::Vertical;
    case FillMethod::Radial:
      return UiFill::Radial;
    default:
      return UiFill::None;
  }
}

}  // namespace

// The driver's closure shares the link instead of capturing `this`, because the driver object
// belongs to the scene and can live longer than the system.
UiSystem::UiSystem(Engine& engine) : engine_(engine), link_(std::make_shared<DriverLink>()) {
  link_->system = this;
  Object& driver = engine_.GetScene().CreateObject("UiSystem");
  driver.SetKeepOnSceneSwitch(true);
  driver.AddComponent<UiDriver>([link = link_] {
    if (link->system) link->system->RunFrame();
  });
}

UiSystem::~UiSystem() {
  // From here on the driver's Update finds no system and does nothing.
  link_->system = nullptr;
}

std::vector<UiElement> UiSystem::ShownElements() const {
  auto elements = CollectUiElements(engine_.GetScene());
  std::erase_if(elements, [](const UiElement& e) { return !(ElementAlpha(e) > 0.0f); });
  return elements;
}

// The pointer comes first, so a tween made while handling it is already stepped by this frame's
// Advance.
void UiSystem::RunFrame() {
  ProcessPointer();
  const Time& time = engine_.GetTime();
  tweens_.Advance(time.DeltaTime(), time.UnscaledDeltaTime());
}

void UiSystem::ProcessPointer() {
  std::int64_t frame = engine_.GetTime().FrameCount();
  // Lets other code handle the pointer earlier in the frame without a press or click being handled
  // twice.
  if (frame == pointerFrame_) return;
  pointerFrame_ = frame;
  const Input& input = engine_.GetInput();
  // Press before release: when both fall in one frame, the release needs the button that the press
  // has just recorded.
  if (input.PointerDown()) PointerDown(input.PointerPosition());
  if (input.PointerUp()) PointerUp(input.PointerPosition());
}

void UiSystem::PointerDown(glm::vec2 pixels) {
  auto elements = ShownElements();
  Controls hit = ControlsAt(elements, pixels);
  // Kept as a Ref because the button may be destroyed before the release. A press that hits no
  // button clears the earlier one.
  pressedButton_ = hit.button ? hit.button->SelfRef<Button>() : Ref<Button>();
  pressedField_ = hit.field ? hit.field->SelfRef<InputField>() : Ref<InputField>();
  for (auto& element : elements) {
    auto* field = EnabledOn<InputField>(*element.object);
    // The field under the press is spared, so pressing a focused field again does not end its
    // edit.
    if (field && field != hit.field && field->IsFocused()) field->EndEdit();
  }
}

void UiSystem::PointerUp(glm::vec2 pixels) {
  Controls hit = ControlsAt(ShownElements(), pixels);
  Button* pressed = pressedButton_.Get();
  InputField* field = pressedField_.Get();
  // Forgotten before Click or Focus runs, so whatever those set off finds no press still pending.
  pressedButton_.Reset();
  pressedField_.Reset();
  // Controls are compared, not elements: pressing a button's label and releasing on its background
  // still clicks.
  if (pressed && pressed == hit.button) pressed->Click();
  if (field && field == hit.field) field->Focus();
}

UiSystem::Controls UiSystem::ControlsAt(const std::vector<UiElement>& elements, glm::vec2 pixels) const {
  // From the top down, the first raycast target that contains the point decides, even if it yields
  // no control; nothing beneath it is tried.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!IsRaycastTarget(*it) || !it->Contains(pixels)) continue;
    Controls controls;
    // Only the nearest enabled button is considered. If it is not interactable the result is null,
    // without looking further up for another.
    if (auto* button = ControlAbove<Button>(*it->object); button && button->IsInteractable())
      controls.button = button;
    if (auto* field = ControlAbove<InputField>(*it->object); field && field->IsInteractable())
      controls.field = field;
    return controls;
  }
  return {};
}

bool UiSystem::PointerOverUi() const {
  return IsOverUi(engine_.GetInput().PointerPosition());
}

bool UiSystem::IsOverUi(glm::vec2 pixels) const {
  auto elements = ShownElements();
  return std::any_of(elements.begin(), elements.end(),
                     [&](const UiElement& e) { return IsRaycastTarget(e) && e.Contains(pixels); });
}

Button* UiSystem::ButtonAt(glm::vec2 pixels) const {
  return ControlsAt(ShownElements(), pixels).button;
}

// Reads the drawing order backwards, giving the top-most button first.
std::vector<Button*> UiSystem::ShownButtonsOf(const std::vector<UiElement>& elements) {
  std::vector<Button*> out;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    auto* button = EnabledOn<Button>(*it->object);
    if (button && button->IsInteractable()) out.push_back(button);
  }
  return out;
}

std::vector<Button*> UiSystem::ShownButtons() const {
  return ShownButtonsOf(ShownElements());
}

std::vector<Button*> UiSystem::PressableButtons() const {
  const auto elements = ShownElements();
  std::vector<Button*> out = ShownButtonsOf(elements);
  // Drops a button whose centre is taken by something else, such as a panel drawn over it. All
  // buttons are tested against the same element list, so the elements are collected once.
  std::erase_if(out, [&](Button* button) {
    auto* rect = button->GetObject().GetComponent<RectTransform>();
    return !rect || ControlsAt(elements, rect->ScreenRect().Centre()).button != button;
  });
  return out;
}

Button* UiSystem::FindButton(std::string_view handler) const {
  for (Button* button : ShownButtons()) {
    if (button->handler == handler) return button;
  }
  return nullptr;
}

bool UiSystem::ClickByHandler(std::string_view handler) {
  Button* button = FindButton(handler);
  return button && button->Click();
}

// Goes through the fields in drawing order, so the last one seen is the top-most. With A, B and C
// shown, a focused A is returned at once; with no focus the result is C.
InputField* UiSystem::ShownInputField() const {
  InputField* topMost = nullptr;
  for (auto& element : ShownElements()) {
    auto* field = EnabledOn<InputField>(*element.object);
    if (!field || !field->IsInteractable()) continue;
    if (field->IsFocused()) return field;
    topMost = field;
  }
  return topMost;
}

InputField* UiSystem::FocusedInputField() const {
  // ShownInputField prefers a focused field, so an unfocused result means that no shown,
  // interactable field has the focus.
  InputField* field = ShownInputField();
  return field && field->IsFocused() ? field : nullptr;
}

bool UiSystem::TypeText(const std::string& text) {
  InputField* field = ShownInputField();
  return field && field->TypeText(text);
}

void UiSystem::BuildSnapshot(RenderFrame& frame) const {
  PictureLibrary* pictures = engine_.Service<PictureLibrary>();
  int key = 0;
  for (auto& element : ShownElements()) {
    Rect2D pixels = element.PixelRect();
    // Font size, outline and corner radius are in canvas units and must be scaled like the
    // rectangle: font size 20 at 1.5 pixels per unit becomes 30.
    float ppu = element.scale.pixelsPerUnit;
    if (auto* image = EnabledOn<Image>(*element.object)) {
      UiRect rect;
      rect.min = pixels.min;
      rect.max = pixels.max;
      rect.color = Faded(image->color, element.groupAlpha);
      rect.sprite = image->sprite;
      if (pictures && IsPictureName(image->sprite)) rect.picture = pictures->Find(image->sprite);
      rect.fillMethod = ToUiFill(image->fillMethod);
      rect.fill = rect.fillMethod == UiFill::None ? 1.0f : image->FillAmount();
      // Any negative radius is passed on as exactly -1, unscaled, so it stays a marker and not a
      // length.
      rect.cornerRadius = image->cornerRadius < 0.0f ? -1.0f : image->cornerRadius * ppu;
      rect.sortKey = key;
      // Rectangles that would show nothing are left out, but the element still uses up its sort
      // key.
      if (rect.color.a > 0.0f && rect.fill > 0.0f) frame.uiRects.push_back(std::move(rect));
    }
    auto* text = EnabledOn<Text>(*element.object);
    if (text && !text->GetText().empty()) {
      UiText out;
      out.text = text->GetText();
      out.min = pixels.min;
      out.max = pixels.max;
      out.fontSize = text->fontSize * ppu;
      out.color = Faded(text->color, element.groupAlpha);
      out.align = ToUiAlign(text->alignment);
      out.bold = text->bold;
      out.outline = text->outline * ppu;
      // The outline fades with the groups too, or it would stay visible around fading text.
      out.outlineColor = Faded(text->outlineColor, element.groupAlpha);
      out.font = text->font;
      out.sortKey = key;
      if (out.color.a > 0.0f) frame.uiTexts.push_back(std::move(out));
    }
    ++key;
  }
}

}  // namespace platform
