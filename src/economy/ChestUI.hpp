#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Animator;
class Image;
class Object;
class Text;
}  // namespace platform

namespace game {

class ChestRoomProcessor;

// One chest of the chest room: locked whenever the chest page comes up, opened with one key by its
// button, showing and paying its prize (an amount of money, or a disc skin that becomes the player's
// and the one in use). A tap without a key, or on an open chest, is refused: the block sound, and the
// get-keys button shakes.
class ChestUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ChestUI";
  static void Describe(platform::FieldBuilder<ChestUI>& f);

  void InitChest(bool best, bool disc, int discSkin, int money);
  void LockChest();
  void ChestJump();
  // Bound to the chest's button.
  void UnlockChest();

  platform::Ref<ChestRoomProcessor> chestRoomProcessor;
  platform::Ref<platform::Animator> chestAnimator;
  platform::Ref<platform::Object> lockedImage;
  platform::Ref<platform::Object> unlockedImage;
  platform::Ref<platform::Object> backOrdinar;
  platform::Ref<platform::Object> backBest;
  platform::Ref<platform::Object> discObject;
  platform::Ref<platform::Image> discImage;
  platform::Ref<platform::Object> moneyObject;
  platform::Ref<platform::Text> moneyAmountText;
  std::string moneyPrefix = "$";
  int moneyAmount = 0;
  bool isBest = false;
  bool isDisc = false;
  bool isLocked = false;
  int discIndex = 0;
  platform::Ref<platform::Object> unlockParticle;
  float chestJumpDelay = 0.1f;

 protected:
  void OnEnable() override { LockChest(); }
  void OnDisable() override;

 private:
  void Refuse();
  void ApplyGuarantee(ChestRoomProcessor& room);
  void ShowPrize();
  void PayPrize(ChestRoomProcessor& room);
};

}  // namespace game
