#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Animator;
class Image;
class Object;
}  // namespace platform

namespace game {

class ChestUI;
class KeysBar;

// The chest room's rules. Each time the chest page comes up it hides the treasure: one chest holds
// the best prize (a disc skin not owned yet with probability `discIsPrizeChance`, else a large sum),
// the others the low, medium and high sums. The random draws come in a fixed order: the best chest,
// the fraction (only when a disc can be won), the disc, the best sum, then for each money chest its
// position and its sum. Each key opens one chest; when the keys or the locked chests run out, the
// room offers three more keys for a video (when one is ready) or the way on.
class ChestRoomProcessor : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ChestRoomProcessor";
  static void Describe(platform::FieldBuilder<ChestRoomProcessor>& f);

  void CalculateChestTressure();
  void ShowKeysBar();
  void ShowGetKeysButton();
  void ShowNextGameButton();
  void PopGetKeysButton();
  // A chest was opened with the last key shown on the bar.
  void RemoveKey();
  // The reward of a watched "box_mfzs" video: three keys, the bar shown again.
  void AddKeys();

  // The first league of the first championship at its final: the room whose last key finds a disc.
  bool IsFirstChestRoom();
  int LockedChestsCount() const;
  // A disc skin not owned yet was chosen for this room.
  bool HasDiscToWin() const { return hasDiscToWin_; }
  // The chest's place in `chests`; -1 when it is not one of them.
  int IndexOf(const ChestUI& chest) const;
  // Makes disc skin `index` the player's and the one in use, in one save.
  void GiveDisc(int index);
  // Shows disc skin `index`'s picture on `image`.
  void ShowDiscPreview(platform::Image* image, int index);

  std::vector<platform::Ref<ChestUI>> chests;
  platform::Ref<KeysBar> keysBar;
  platform::Ref<platform::Object> keysBarObject;
  platform::Ref<platform::Image> bestPrizeDiscImage;
  platform::Ref<platform::Object> moneyImageObject;
  float hideKeysBarDelay = 0.5f;
  platform::Ref<platform::Object> getKeysButton;
  platform::Ref<platform::Animator> getKeysAnimator;
  platform::Ref<platform::Object> noThanksButton;
  platform::Ref<platform::Object> nextGameButton;
  float discIsPrizeChance = 0.7f;
  std::vector<int> lowMoneyAmount{10, 15, 20, 25, 30};
  int lowMoneyChestsCount = 4;
  std::vector<int> mediumMoneyAmount{35, 45, 55, 65, 75};
  int mediumMoneyChestsCount = 3;
  std::vector<int> highMoneyAmount{105, 110, 115, 120, 125};
  int highMoneyChestsCount = 1;
  std::vector<int> bestMoneyAmount{200, 225, 250, 275, 300};
  int maxUnlockDiscIndex = 21;
  int chosenDiscIndex = 0;
  platform::Ref<ChestUI> bestPrizeChest;
  bool isFirstDiscFounded = false;

 protected:
  void OnEnable() override;

 private:
  // The disc skins that can be won: below `maxUnlockDiscIndex`, existing and not owned yet.
  std::vector<int> CandidateDiscs();
  void HideMoneyChests(std::vector<ChestUI*>& left, int count, const std::vector<int>& amounts);
  void ShowBestPrize(bool disc);
  void OfferMoreKeys();

  bool hasDiscToWin_ = false;
};

}  // namespace game
