#pragma once

#include <string>

#include "economy/ShopSection.hpp"
#include "platform/math/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Image;
class Object;
}  // namespace platform

namespace game {

class UI_ShopSectionButton;

// One item of a shop section: its picture, and which of its marks and strokes show for its state
// (locked: the lock; owned: the picture in a plain stroke; worn: the picture in the picked stroke;
// highlighted by a random unlock: the lock in the highlight stroke). Pressing an owned item wears it;
// pressing a locked one points at the buy button.
class UI_ShopItemButton : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_ShopItemButton";
  static void Describe(platform::FieldBuilder<UI_ShopItemButton>& f);

  // How long the unlock particle shows.
  static constexpr float kParticleSeconds = 1.2f;

  void UpdateButtonImage(const std::string& sprite, platform::Color color);
  void UpdateButtonState(ShopItemState state);
  ShopItemState State() const { return state_; }
  // The item's button (bound as "ShopItemPressed", apart from the menu's "ShopButtonPressed").
  void ShopButtonPressed();
  void UnlockParticle();
  void HideParticle();

  platform::Ref<platform::Object> lockedMark, itemImage;
  platform::Ref<platform::Image> itemImagePic;
  platform::Ref<platform::Object> strokeUnlocked, strokePicked, strokePickedForUnlock, unlockParticle;
  platform::Ref<UI_ShopSectionButton> section;

 protected:
  void OnDisable() override;

 private:
  ShopItemState state_ = ShopItemState::Locked;
};

}  // namespace game
