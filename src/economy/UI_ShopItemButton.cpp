/*
 * Turns an item's state into the marks and strokes that show, and decides by the same state what a
 * press does. The button changes no saved data itself: it passes the press to its section button,
 * either to pick the item or to draw attention to the buy button. UpdateButtonState is the one
 * place that sets the state after construction, so the picture and the reaction to a press stay in
 * step.
 */
#include "economy/UI_ShopItemButton.hpp"

#include "core/GameData.hpp"
#include "economy/UI_ShopSectionButton.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/HapticManager.hpp"

namespace game {

void UI_ShopItemButton::Describe(platform::FieldBuilder<UI_ShopItemButton>& f) {
  using B = UI_ShopItemButton;
  f.Field("lockedMark", &B::lockedMark)
      .Field("itemImage", &B::itemImage)
      .Field("itemImagePic", &B::itemImagePic)
      .Field("strokeUnlocked", &B::strokeUnlocked)
      .Field("strokePicked", &B::strokePicked)
      .Field("strokePickedForUnlock", &B::strokePickedForUnlock)
      .Field("unlockParticle", &B::unlockParticle)
      .Field("section", &B::section)
      .Operation("ShopItemPressed", &B::ShopButtonPressed)
      .Operation("HideParticle", &B::HideParticle);
}

void UI_ShopItemButton::UpdateButtonImage(const std::string& sprite, platform::Color color) {
  if (platform::Image* picture = itemImagePic.Get()) {
    picture->sprite = sprite;
    picture->color = color;
  }
}

void UI_ShopItemButton::UpdateButtonState(ShopItemState state) {
  state_ = state;
  // An item the highlight is passing over is still not owned, so it keeps the lock and hides its
  // picture just like a locked one; only the stroke differs.
  const bool locked = state == ShopItemState::Locked || state == ShopItemState::PickedForUnlock;
  platform::SetActive(lockedMark, locked);
  platform::SetActive(itemImage, !locked);
  platform::SetActive(strokeUnlocked, state == ShopItemState::Unlocked);
  platform::SetActive(strokePicked, state == ShopItemState::Picked);
  platform::SetActive(strokePickedForUnlock, state == ShopItemState::PickedForUnlock);
}

void UI_ShopItemButton::ShopButtonPressed() {
  if (Single<GameData>().match.LockShop) return;
  UI_ShopSectionButton* owner = section.Get();
  if (!owner) return;
  switch (state_) {
    case ShopItemState::Locked:
      Single<AudioManager>().Block();
      owner->PopUnlockButton();
      Single<HapticManager>().HapticMedium();
      break;
    case ShopItemState::Unlocked:
      owner->PickItem(*this);
      Single<HapticManager>().HapticTap();
      break;
    // A worn item has nothing to change and a highlighted one is not owned yet, so the press does
    // nothing, without sound or haptics.
    case ShopItemState::Picked:
    case ShopItemState::PickedForUnlock:
      break;
  }
}

void UI_ShopItemButton::UnlockParticle() {
  platform::SetActive(unlockParticle, true);
  // Drops a hide still pending from an earlier unlock. With calls at 0 s and 1.0 s the particle
  // then goes at 2.2 s, not at 1.2 s in the middle of the second show.
  CancelInvoke("HideParticle");
  Invoke("HideParticle", kParticleSeconds);
}

void UI_ShopItemButton::HideParticle() {
  platform::SetActive(unlockParticle, false);
}

void UI_ShopItemButton::OnDisable() {
  // Hides the particle at once instead of leaving it to the timer, so it is not still switched on
  // when the button shows again.
  HideParticle();
}

}  // namespace game
