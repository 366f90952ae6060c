/*
 * Shows a price, colours it by whether it can be paid, and swells briefly to draw attention. The
 * pressable state is kept in the Button itself, so IsActivated reads back what Activate wrote. A
 * pop has two independent parts, an animator trigger and a scale routine run here.
 */
#include "economy/UI_UnlockRandomShopButton.hpp"

#include <cmath>

#include "economy/MoneyText.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void UI_UnlockRandomShopButton::Describe(platform::FieldBuilder<UI_UnlockRandomShopButton>& f) {
  using B = UI_UnlockRandomShopButton;
  f.Field("priceText", &B::priceText)
      .Field("_animator", &B::_animator)
      .Field("popUpKey", &B::popUpKey)
      .Field("_button", &B::_button)
      .Field("pricePrefix", &B::pricePrefix)
      .Field("lockImage", &B::lockImage)
      .Field("priceColorEnough", &B::priceColorEnough)
      .Field("priceColorNotEnough", &B::priceColorNotEnough)
      .Operation("PopUp", &B::PopUp);
}

void UI_UnlockRandomShopButton::UpdatePrice(int price) {
  if (platform::Text* text = priceText.Get()) text->SetText(MoneyText(pricePrefix, price));
}

void UI_UnlockRandomShopButton::UpdatePriceColor(bool enough) {
  if (platform::Text* text = priceText.Get()) text->color = enough ? priceColorEnough : priceColorNotEnough;
  // Pops on each call that passes true, not just on a change from false.
  if (enough) PopUp();
}

void UI_UnlockRandomShopButton::PopUp() {
  if (platform::Animator* animator = _animator.Get()) animator->SetTrigger(popUpKey);
  if (!IsActiveAndEnabled()) return;
  // Ends an earlier pulse first; otherwise two routines would write the same scale in turn.
  StopRoutine(pulse_);
  pulse_ = StartRoutine(Pulse());
}

void UI_UnlockRandomShopButton::Activate(bool enable) {
  if (platform::Button* button = _button.Get()) button->interactable = enable;
  platform::SetActive(lockImage, !enable);
}

bool UI_UnlockRandomShopButton::IsActivated() const {
  // A missing button reports as not activated.
  const platform::Button* button = _button.Get();
  return button && button->interactable;
}

void UI_UnlockRandomShopButton::OnDisable() {
  // Disabling can cut a pulse short, which would leave the button swollen when it is next shown.
  GetTransform().SetLocalScale(glm::vec3(1.0f));
}

// A quick swell and back, in real time (the shop is open at any time scale).
platform::Routine UI_UnlockRandomShopButton::Pulse() {
  platform::Transform& transform = GetTransform();
  for (float t = 0.0f; t < kPopSeconds; t += GetEngine().GetTime().UnscaledDeltaTime()) {
    // Half a sine wave: the scale is 1 at the start, 1.12 at 0.125 s and back near 1 at 0.25 s.
    const float grow = 1.0f + kPopGrowth * std::sin(3.14159265f * t / kPopSeconds);
    transform.SetLocalScale(glm::vec3(grow, grow, 1.0f));
    co_await platform::NextFrame{};
  }
  // The last frame in the loop falls short of the full time, so the exact scale is set here.
  transform.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
