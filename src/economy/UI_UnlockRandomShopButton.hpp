#pragma once

#include <string>

#include "platform/math/Color.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Animator;
class Button;
class Object;
class Text;
}  // namespace platform

namespace game {

// The clothing shop's buy button: the price of a random item of the section shown, in the colour
// that says whether the player can pay it, and a lock while it cannot be pressed. It pops to draw the
// eye (when the price becomes affordable, or when a locked item is pressed).
class UI_UnlockRandomShopButton : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_UnlockRandomShopButton";
  static void Describe(platform::FieldBuilder<UI_UnlockRandomShopButton>& f);

  // How long a pop takes, and how much it grows the button at its peak.
  static constexpr float kPopSeconds = 0.25f;
  static constexpr float kPopGrowth = 0.12f;

  void UpdatePrice(int price);
  void UpdatePriceColor(bool enough);
  void PopUp();
  // Pressable or not; the lock is shown while it is not.
  void Activate(bool enable);
  bool IsActivated() const;

  platform::Ref<platform::Text> priceText;
  platform::Ref<platform::Animator> _animator;
  std::string popUpKey = "Pop";
  platform::Ref<platform::Button> _button;
  std::string pricePrefix = "$";
  platform::Ref<platform::Object> lockImage;
  platform::Color priceColorEnough{1.0f};
  platform::Color priceColorNotEnough{1.0f, 0.3f, 0.3f, 1.0f};

 protected:
  void OnDisable() override;

 private:
  platform::Routine Pulse();
  platform::RoutineHandle pulse_;
};

}  // namespace game
