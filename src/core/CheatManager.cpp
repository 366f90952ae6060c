/*
 * Forces saved progress to the values held in the component's fields. ProcessCheats tests the
 * master switch, opens one save batch and runs the groups in a fixed order, and each group returns
 * at once when its own switch is off. Plain numbers are clamped on the way to GameData's setters.
 * The clothing groups first edit the component's own ClothingState and then hand the record a new
 * copy of it, so the player's state is shared between the clothing cheat and the shop unlock.
 */
#include "core/CheatManager.hpp"

#include <algorithm>
#include <memory>

#include "core/GameData.hpp"

namespace game {

namespace {

// A forced colour or item index, kept inside the record's item lists.
int ItemIndex(int index) {
  // The result lies in 0 to 999: -5 becomes 0 and 1000 becomes 999.
  return std::clamp(index, 0, CheatManager::kMaxUnlockCount - 1);
}

}  // namespace

// The strings are the names by which scene settings and `--set` reach the fields, so renaming one
// breaks settings that use it. ProcessCheats is the one operation published here.
void CheatManager::Describe(platform::FieldBuilder<CheatManager>& f) {
  f.Field("cheatsEnabled", &CheatManager::cheatsEnabled)
      .Field("cheatInLevel", &CheatManager::cheatInLevel)
      .Field("level", &CheatManager::level)
      .Field("cheatInLeague", &CheatManager::cheatInLeague)
      .Field("championship", &CheatManager::championship)
      .Field("league", &CheatManager::league)
      .Field("leaguePos", &CheatManager::leaguePos)
      .Field("cheatInScore", &CheatManager::cheatInScore)
      .Field("playerScore", &CheatManager::playerScore)
      .Field("opponentScore", &CheatManager::opponentScore)
      .Field("finalIndex", &CheatManager::finalIndex)
      .Field("unlockAllDiscs", &CheatManager::unlockAllDiscs)
      .Field("unlockShopFull", &CheatManager::unlockShopFull)
      .Field("cheatInMoney", &CheatManager::cheatInMoney)
      .Field("money", &CheatManager::money)
      .Field("rewardScreenAfterWin", &CheatManager::rewardScreenAfterWin)
      .Field("cheatInPlayerClothing", &CheatManager::cheatInPlayerClothing)
      .Field("playerBodyColorIndex", &CheatManager::playerBodyColorIndex)
      .Field("playerBootsEnabled", &CheatManager::playerBootsEnabled)
      .Field("playerBootsColorIndex", &CheatManager::playerBootsColorIndex)
      .Field("playerShortsEnabled", &CheatManager::playerShortsEnabled)
      .Field("playerShortsColorIndex", &CheatManager::playerShortsColorIndex)
      .Field("playerTShirtEnabled", &CheatManager::playerTShirtEnabled)
      .Field("playerTShirtColorIndex", &CheatManager::playerTShirtColorIndex)
      .Field("playerGlovesEnabled", &CheatManager::playerGlovesEnabled)
      .Field("playerGlovesColorIndex", &CheatManager::playerGlovesColorIndex)
      .Field("playerCapEnabled", &CheatManager::playerCapEnabled)
      .Field("playerCapColorIndex", &CheatManager::playerCapColorIndex)
      .Field("playerClothingState", &CheatManager::playerClothingState)
      .Field("cheatInOpponentClothing", &CheatManager::cheatInOpponentClothing)
      .Field("opponentBodyColorIndex", &CheatManager::opponentBodyColorIndex)
      .Field("opponentBootsEnabled", &CheatManager::opponentBootsEnabled)
      .Field("opponentBootsColorIndex", &CheatManager::opponentBootsColorIndex)
      .Field("opponentShortsEnabled", &CheatManager::opponentShortsEnabled)
      .Field("opponentShortsColorIndex", &CheatManager::opponentShortsColorIndex)
      .Field("opponentTShirtEnabled", &CheatManager::opponentTShirtEnabled)
      .Field("opponentTShirtColorIndex", &CheatManager::opponentTShirtColorIndex)
      .Field("opponentGlovesEnabled", &CheatManager::opponentGlovesEnabled)
      .Field("opponentGlovesColorIndex", &CheatManager::opponentGlovesColorIndex)
      .Field("opponentCapEnabled", &CheatManager::opponentCapEnabled)
      .Field("opponentCapColorIndex", &CheatManager::opponentCapColorIndex)
      .Field("opponentClothingState", &CheatManager::opponentClothingState)
      .Operation("ProcessCheats", &CheatManager::ProcessCheats);
}

void CheatManager::ProcessCheats() {
  // The group methods test only their own switches, so a direct call to one of them is not held
  // back by cheatsEnabled.
  if (!cheatsEnabled) return;
  // Whatever the cheats force lands in one write.
  auto batch = Single<GameData>().saved.Batch();
  ProcessLevelCheats();
  ProcessLeagueCheats();
  ProcessScoreCheats();
  ProcessPlayerClothingCheats();
  ProcessOpponentClothingCheats();
  ProcessMoneyCheats();
  ProcessUnlockAllDiscs();
  // Must stay behind the player clothing group, because both write the user's clothing. In the
  // other order, ApplyClothing would run last and set UnlockedState back to false for each slot
  // whose switch is off.
  ProcessUnlockShopFull();
}

void CheatManager::ProcessLevelCheats() {
  GameData& data = Single<GameData>();
  if (!cheatInLevel) return;
  // Levels count from 1 here, so a setting of 0 or below becomes 1.
  data.saved.SetLevel(std::max(level, 1));
}

void CheatManager::ProcessLeagueCheats() {
  GameData& data = Single<GameData>();
  if (!cheatInLeague) return;
  // The size is cast to int before the subtraction so that an empty list gives -1 rather than a
  // huge unsigned value. The max then turns -1 into 0, which keeps the clamp's upper bound from
  // falling below its lower one. Four dots allow positions 0 to 3.
  const int lastPos = std::max(0, static_cast<int>(data.tuning.DotsStack.size()) - 1);
  data.saved.SetCurrentChampionshipIndex(std::max(championship, 0));
  data.saved.SetCurrentLeagueIndex(std::max(league, 0));
  data.saved.SetCurrentLeaguePos(std::clamp(leaguePos, 0, lastPos));
}

void CheatManager::ProcessScoreCheats() {
  GameData& data = Single<GameData>();
  if (!cheatInScore) return;
  data.saved.SetPlayerScore(std::max(playerScore, 0));
  data.saved.SetOpponentScore(std::max(opponentScore, 0));
}

// Body takes only an index, while the other five slots also take UnlockedState from their switch.
// A switch that is off therefore clears the flag even if the item was unlocked before.
void CheatManager::ApplyClothing(ClothingState& state, const TeamClothing& forced) {
  state.Body.ItemIndex = ItemIndex(forced.body);
  auto set = [](ClothingItem& item, bool on, int index) {
    item.UnlockedState = on;
    item.ItemIndex = ItemIndex(index);
  };
  set(state.Boots, forced.bootsOn, forced.boots);
  set(state.Gloves, forced.glovesOn, forced.gloves);
  set(state.TShirt, forced.tShirtOn, forced.tShirt);
  set(state.Shorts, forced.shortsOn, forced.shorts);
  set(state.Cap, forced.capOn, forced.cap);
}

void CheatManager::ProcessPlayerClothingCheats() {
  GameData& data = Single<GameData>();
  if (!cheatInPlayerClothing) return;
  // The braces fill TeamClothing by position, so the values must follow the struct's declaration
  // order. Swapping two switch and index pairs would still compile and would dress the wrong
  // slots.
  ApplyClothing(playerClothingState,
                {playerBodyColorIndex, playerBootsEnabled, playerBootsColorIndex, playerShortsEnabled,
                 playerShortsColorIndex, playerTShirtEnabled, playerTShirtColorIndex, playerGlovesEnabled,
                 playerGlovesColorIndex, playerCapEnabled, playerCapColorIndex});
  // The record gets its own copy, so later edits to playerClothingState do not reach it until the
  // setter is called again.
  data.saved.SetUserClothingState(std::make_shared<ClothingState>(playerClothingState));
}

void CheatManager::ProcessOpponentClothingCheats() {
  GameData& data = Single<GameData>();
  if (!cheatInOpponentClothing) return;
  ApplyClothing(opponentClothingState,
                {opponentBodyColorIndex, opponentBootsEnabled, opponentBootsColorIndex, opponentShortsEnabled,
                 opponentShortsColorIndex, opponentTShirtEnabled, opponentTShirtColorIndex,
                 opponentGlovesEnabled, opponentGlovesColorIndex, opponentCapEnabled, opponentCapColorIndex});
  data.saved.SetOpponentClothingState(std::make_shared<ClothingState>(opponentClothingState));
}

void CheatManager::ProcessMoneyCheats() {
  GameData& data = Single<GameData>();
  if (!cheatInMoney) return;
  data.saved.SetMoney(std::max(money, 0));
}

void CheatManager::ProcessUnlockAllDiscs() {
  GameData& data = Single<GameData>();
  if (!unlockAllDiscs) return;
  // Works on a copy of the flags and hands it back through the setter, so the change passes
  // through the saving property.
  std::vector<bool> skins = data.saved.DiskSkinUnlockState();
  // finalIndex acts as a count, not as the last index: 9 with 20 skins unlocks 0 to 8, and 9 with
  // 5 skins unlocks all 5. Flags past the count keep their value, and a negative setting unlocks
  // nothing.
  const int count = std::clamp(finalIndex, 0, static_cast<int>(skins.size()));
  std::fill(skins.begin(), skins.begin() + count, true);
  data.saved.SetDiskSkinUnlockState(std::move(skins));
}

void CheatManager::ProcessUnlockShopFull() {
  GameData& data = Single<GameData>();
  if (!unlockShopFull) return;
  // Starts from the outfit in the record, so the player's present choices survive the unlock.
  // Without a saved outfit, the component's own state serves as the base.
  if (const ClothingState* current = data.saved.UserClothingState()) playerClothingState = *current;
  for (ClothingSlot slot : kClothingSlots) {
    ClothingItem& item = playerClothingState.Item(slot);
    if (slot != ClothingSlot::Body) item.UnlockedState = true;
    // Covers items 0 to 8 of each slot, Body included, although Body's UnlockedState is left alone
    // above.
    for (int i = 0; i < kShopFullItems; ++i) item.Unlock(i);
  }
  data.saved.SetUserClothingState(std::make_shared<ClothingState>(playerClothingState));
  data.saved.SaveClothes();
}

}  // namespace game
