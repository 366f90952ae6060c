/*
 * Runs one chest from locking to payment. The room fills in the prize fields through InitChest,
 * enabling the component locks the chest, and UnlockChest either refuses the tap or opens the
 * chest, shows the prize and pays it. The prize stays open to change until the tap, because
 * ApplyGuarantee may rewrite it just before it is shown. Chests share the room's bestPrizeChest
 * and the saved game data, so opening one can alter what another holds.
 */
#include "economy/ChestUI.hpp"

#include "core/GameData.hpp"
#include "economy/ChestRoomProcessor.hpp"
#include "economy/MoneyText.hpp"
#include "economy/MoneyUI.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/HapticManager.hpp"
#include "progression/EndScreenElements.hpp"

namespace game {

void ChestUI::Describe(platform::FieldBuilder<ChestUI>& f) {
  f.Field("chestRoomProcessor", &ChestUI::chestRoomProcessor)
      .Field("chestAnimator", &ChestUI::chestAnimator)
      .Field("lockedImage", &ChestUI::lockedImage)
      .Field("unlockedImage", &ChestUI::unlockedImage)
      .Field("backOrdinar", &ChestUI::backOrdinar)
      .Field("backBest", &ChestUI::backBest)
      .Field("discObject", &ChestUI::discObject)
      .Field("discImage", &ChestUI::discImage)
      .Field("moneyObject", &ChestUI::moneyObject)
      .Field("moneyAmountText", &ChestUI::moneyAmountText)
      .Field("moneyPrefix", &ChestUI::moneyPrefix)
      .Field("moneyAmount", &ChestUI::moneyAmount)
      .Field("isBest", &ChestUI::isBest)
      .Field("isDisc", &ChestUI::isDisc)
      .Field("isLocked", &ChestUI::isLocked)
      .Field("discIndex", &ChestUI::discIndex)
      .Field("unlockParticle", &ChestUI::unlockParticle)
      .Field("chestJumpDelay", &ChestUI::chestJumpDelay, platform::rules::AtLeast(0))
      .Operation("UnlockChest", &ChestUI::UnlockChest)
      .Operation("ChestJump", &ChestUI::ChestJump);
}

// Sets the prize fields only, leaving the lock and the pictures alone. That is why ApplyGuarantee
// can call it on a chest already opened without changing what the player sees there.
void ChestUI::InitChest(bool best, bool disc, int discSkin, int money) {
  isBest = best;
  isDisc = disc;
  discIndex = discSkin;
  moneyAmount = money;
}

void ChestUI::LockChest() {
  platform::SetActive(lockedImage, true);
  platform::SetActive(unlockedImage, false);
  isLocked = true;
  Invoke("ChestJump", chestJumpDelay);
}

void ChestUI::OnDisable() {
  platform::SetActive(unlockParticle, false);
}

void ChestUI::ChestJump() {
  if (platform::Animator* animator = chestAnimator.Get()) animator->SetTrigger("Anim");
}

void ChestUI::UnlockChest() {
  ChestRoomProcessor* room = chestRoomProcessor.Get();
  GameData& data = Single<GameData>();
  // The key count is checked before anything changes, so a refused tap leaves the chest and its
  // prize as they were.
  if (!room || !isLocked || data.KeysCount() <= 0) {
    Refuse();
    return;
  }
  // Has to come before RemoveKey, since the guarantee looks for a key count of exactly 1 while
  // this chest's key is still counted, and before ShowPrize and PayPrize, which read the fields it
  // may rewrite.
  ApplyGuarantee(*room);
  // Cleared before RemoveKey, so the room already sees this chest as open when it handles the
  // spent key.
  isLocked = false;
  Single<AudioManager>().Tap();
  Single<HapticManager>().HapticLevelPassed();
  platform::SetActive(lockedImage, false);
  platform::SetActive(unlockedImage, true);
  room->RemoveKey();
  ShowPrize();
  PayPrize(*room);
}

void ChestUI::Refuse() {
  Single<AudioManager>().Block();
  Single<HapticManager>().HapticMedium();
  if (ChestRoomProcessor* room = chestRoomProcessor.Get()) room->PopGetKeysButton();
}

// In the first chest room the last key finds the disc, if one was chosen and none was found yet; the
// best chest then holds 100 money (one opened already keeps what it showed and paid).
void ChestUI::ApplyGuarantee(ChestRoomProcessor& room) {
  // The best chest needs no swap, as it holds the prize already. With 2 keys left nothing happens
  // yet; the swap waits for the tap made with 1.
  if (isBest || Single<GameData>().KeysCount() != 1 || !room.IsFirstChestRoom() || room.isFirstDiscFounded ||
      !room.HasDiscToWin())
    return;
  // With chosenDiscIndex 7, this chest becomes the best one with disc 7 and no money, and its
  // former money prize is dropped.
  InitChest(true, true, room.chosenDiscIndex, 0);
  if (ChestUI* best = room.bestPrizeChest.Get(); best && best != this) best->InitChest(false, false, 0, 100);
  // Keeps the room's reference on the chest that now carries isBest.
  room.bestPrizeChest = SelfRef<ChestUI>();
}

void ChestUI::ShowPrize() {
  platform::SetActive(unlockParticle, true);
  platform::SetActive(backBest, isBest);
  platform::SetActive(backOrdinar, !isBest);
  platform::SetActive(discObject, isDisc);
  platform::SetActive(moneyObject, !isDisc);
  // The amount is written for a disc too, but moneyObject is hidden in that case.
  if (platform::Text* amount = moneyAmountText.Get()) amount->SetText(MoneyText(moneyPrefix, moneyAmount));
  if (ChestRoomProcessor* room = chestRoomProcessor.Get())
    room->ShowDiscPreview(discImage.Get(), isDisc ? discIndex : 0);
}

// Pays from the same fields ShowPrize has just displayed. With 120 saved and a prize of 45, the
// save holds 165 before the counter is asked to refresh; without a counter in the scene the money
// is still paid.
void ChestUI::PayPrize(ChestRoomProcessor& room) {
  GameData& data = Single<GameData>();
  if (isDisc) {
    room.GiveDisc(discIndex);
  } else {
    data.saved.SetMoney(data.saved.Money() + moneyAmount);
    if (MoneyUI* counter = FindSingle<MoneyUI>()) counter->UpdateMoneyCount();
  }
  // "prize" has two meanings, told apart by "disc": a skin index when it is true, an amount of
  // money when it is false.
  GetEngine().GetTrace().Event("chest", {{"index", room.IndexOf(*this)},
                                         {"best", isBest},
                                         {"disc", isDisc},
                                         {"prize", isDisc ? discIndex : moneyAmount}});
}

}  // namespace game
