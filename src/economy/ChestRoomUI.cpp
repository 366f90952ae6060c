/*
 * Switches the chest room's scene objects: back, tab and entrance go on and off together, and
 * GoToChests then trades the entrance for the chest page. DeacivateTab closes everything from
 * either page. No open flag is stored; IsOpen reads the tab's state in the scene.
 */
#include "economy/ChestRoomUI.hpp"

#include "economy/EarnedMoneyUI.hpp"
#include "platform/scene/Object.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/FlashUI.hpp"
#include "progression/EndScreenElements.hpp"
#include "progression/ScreenLog.hpp"
#include "services/AdsManager.hpp"

namespace game {

void ChestRoomUI::Describe(platform::FieldBuilder<ChestRoomUI>& f) {
  f.Field("chestRoomTab", &ChestRoomUI::chestRoomTab)
      .Field("chestRoomBack", &ChestRoomUI::chestRoomBack)
      .Field("chestRoomEntrance", &ChestRoomUI::chestRoomEntrance)
      .Field("chestRoomUnlock", &ChestRoomUI::chestRoomUnlock)
      .Field("earnedMoneyUI", &ChestRoomUI::earnedMoneyUI)
      .Operation("GoToChests", &ChestRoomUI::GoToChests)
      .Operation("DeacivateTab", &ChestRoomUI::DeacivateTab);
}

void ChestRoomUI::FlashScreen() {
  if (FlashUI* flash = FindSingle<FlashUI>()) flash->Flash();
}

void ChestRoomUI::ShowChests(bool show) {
  platform::SetActive(chestRoomUnlock, show);
  ScreenLog::Of(GetEngine()).Note("ChestRoomChests", show);
}

// The chest page is hidden in both directions, so the room opens on its entrance even when it was
// last left from the chests.
void ChestRoomUI::Activate(bool enable) {
  FlashScreen();
  ActivateEntrance(enable);
  ShowChests(false);
  if (EarnedMoneyUI* label = earnedMoneyUI.Get()) label->ActivateObject(false);
  ScreenLog::Of(GetEngine()).Note("ChestRoom", enable);
}

void ChestRoomUI::ActivateEntrance(bool enable) {
  platform::SetActive(chestRoomBack, enable);
  platform::SetActive(chestRoomTab, enable);
  platform::SetActive(chestRoomEntrance, enable);
}

void ChestRoomUI::GoToChests() {
  Single<AudioManager>().Tap();
  platform::SetActive(chestRoomEntrance, false);
  ShowChests(true);
  FlashScreen();
}

void ChestRoomUI::DeacivateTab() {
  FlashScreen();
  Activate(false);
  // Must follow Activate(false), which hides the label whichever way it is called; in the other
  // order the label would stay hidden.
  if (EarnedMoneyUI* label = earnedMoneyUI.Get()) label->ActivateObject(true);
  // The get-keys offer leaves with the room; a video already watched for it still pays.
  Single<AdsManager>().CloseOffer(RewardFor::Keys);
}

// A tab that is active itself but sits under a hidden parent counts as closed, as does an unset
// one.
bool ChestRoomUI::IsOpen() const {
  const platform::Object* tab = chestRoomTab.Get();
  return tab && tab->ActiveInHierarchy();
}

}  // namespace game
