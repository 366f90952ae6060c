/*
 * Builds one button per colour set or disc skin, paints the buttons from the saved data, and runs
 * the random unlock over those not owned. Ownership and the worn index are looked up on each
 * refresh, so a change in the save shows after the next UpdateItems. Presses and grants are handed
 * on to the shop screen; this code keeps the tab state, the grid and the running routine. Item
 * order is shared by the grid, the colour containers and the ownership records, so one index
 * serves all three. While LockShop is set, tab presses, item picks and new unlocks are turned
 * away.
 */
#include "economy/UI_ShopSectionButton.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "economy/ClothColorManager.hpp"
#include "economy/UI_ShopItemButton.hpp"
#include "economy/UI_ShopScreen.hpp"
#include "economy/UnlockHighlight.hpp"
#include "environment/ColorsManager.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBinding.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/HapticManager.hpp"

namespace game {

namespace {

// Holds the shop locked for as long as a random unlock runs: it lives in the routine's frame, so the
// lock is released however the run ends (at its last line, or stopped at a wait when the shop closes,
// its section is disabled or the scene goes). It touches nothing but the lock, since it may end while
// the scene is being torn down.
class UnlockRun {
 public:
  // A weak handle is kept instead of the reference, so the destructor can find out whether the
  // game data still exists.
  explicit UnlockRun(GameData& data) : data_(data.SelfRef<GameData>()) { data.match.LockShop = true; }
  ~UnlockRun() { Release(); }
  // A copy would clear the lock in its own destructor while the first holder's run was still
  // going.
  UnlockRun(const UnlockRun&) = delete;
  UnlockRun& operator=(const UnlockRun&) = delete;

  // Runs twice on a finished unlock, once by hand and once from the destructor; the second pass
  // just writes false again.
  void Release() {
    if (GameData* data = data_.Get()) data->match.LockShop = false;
  }

 private:
  platform::Ref<GameData> data_;
};

}  // namespace

void UI_ShopSectionButton::Describe(platform::FieldBuilder<UI_ShopSectionButton>& f) {
  using B = UI_ShopSectionButton;
  f.Field("shopScreenUI", &B::shopScreenUI)
      .Field("section", &B::section)
      .Field("pickedIcon", &B::pickedIcon)
      .Field("unPickedIcon", &B::unPickedIcon)
      .Field("lockedIcon", &B::lockedIcon)
      .Field("sectionItems", &B::sectionItems)
      .Field("itemTemplate", &B::itemTemplate)
      .Field("gridColumns", &B::gridColumns, platform::rules::AtLeast(1))
      .Field("cellSize", &B::cellSize)
      .Field("cellSpacing", &B::cellSpacing)
      .Operation("SectionPressed", &B::SectionPressed)
      .Operation("PopUnlockButton", &B::PopUnlockButton);
}

void UI_ShopSectionButton::Awake() {
  // Buttons come first: UpdateItemsPics walks items_ and would find nothing to paint.
  BuildItems();
  UpdateItemsPics();
}

UI_ShopScreen& UI_ShopSectionButton::Screen() const {
  // For paths that cannot go on without a screen. StopUnlocking reads the reference itself,
  // because a missing screen must not throw there.
  UI_ShopScreen* screen = shopScreenUI.Get();
  if (!screen)
    throw platform::DataError(platform::ObjectPath(GetObject()) +
                              ": UI_ShopSectionButton.shopScreenUI: not set");
  return *screen;
}

// --- What the section holds ---------------------------------------------------------------------

int UI_ShopSectionButton::ItemsCount() const {
  if (IsDiscShop()) return static_cast<int>(Single<ColorsManager>().DiscColorContainers().size());
  return static_cast<int>(Single<ClothColorManager>().ColorContainers().size());
}

ClothingItem* UI_ShopSectionButton::CurrentClothingItem() const {
  // Null covers two cases: a section with no clothing slot, and a save with no clothing state.
  // Otherwise the pointer leads into the saved state itself.
  const auto slot = SlotOf(section);
  ClothingState* clothes = Single<GameData>().saved.UserClothingState();
  return slot && clothes ? &clothes->Item(*slot) : nullptr;
}

bool UI_ShopSectionButton::IsItemOwned(int index) const {
  // Tested before the casts below, where -1 would turn into a huge unsigned index.
  if (index < 0) return false;
  if (IsDiscShop()) {
    const std::vector<bool>& skins = Single<GameData>().saved.DiskSkinUnlockState();
    // A skin beyond the end of the saved list counts as not owned instead of being read out of
    // bounds.
    return static_cast<size_t>(index) < skins.size() && skins[static_cast<size_t>(index)];
  }
  const ClothingItem* record = CurrentClothingItem();
  return record && record->IsUnlocked(index);
}

int UI_ShopSectionButton::LockedItemsCount() const {
  int locked = 0;
  // Each test adds 0 or 1. Without a clothing record nothing is owned, so the full item count
  // comes back.
  for (int i = 0, n = ItemsCount(); i < n; ++i) locked += !IsItemOwned(i);
  return locked;
}

int UI_ShopSectionButton::WornIndex() const {
  if (IsDiscShop()) return Single<GameData>().saved.CurrentDiskSkin();
  const ClothingItem* record = CurrentClothingItem();
  return record ? record->ItemIndex : 0;
}

// --- The grid -----------------------------------------------------------------------------------

void UI_ShopSectionButton::BuildItems() {
  platform::Object* grid = sectionItems.Get();
  // Both Awake and UnlockRandomItem come here; a grid that already has buttons is left alone, so
  // none are made twice.
  if (!grid || !itemTemplate || !items_.empty()) return;
  const int count = ItemsCount();
  const glm::vec2 step = cellSize + cellSpacing;
  for (int i = 0; i < count; ++i) {
    platform::Object& made = GetScene().Instantiate(itemTemplate, grid);
    made.SetName("Item" + std::to_string(i));
    auto* item = made.GetComponent<UI_ShopItemButton>();
    if (!item)
      throw platform::DataError(itemTemplate.File() +
                                ": the item template has no UI_ShopItemButton at its root");
    item->section = SelfRef<UI_ShopSectionButton>();
    items_.push_back(item->SelfRef<UI_ShopItemButton>());
    // Rows from the top of the grid, each centred.
    const int row = i / gridColumns, column = i % gridColumns;
    // The last row may be short and is centred by its own length. With 12 items in 5 columns, row
    // 2 holds min(5, 12 - 10) = 2; at a step of 196 they sit at x = -98 and 98, y = -392, while a
    // full row spans -392 to 392.
    const int inRow = std::min(gridColumns, count - row * gridColumns);
    if (auto* rect = made.GetComponent<platform::RectTransform>()) {
      // Anchor and pivot are both top centre, so x = 0 is the middle of the grid and y = 0 its
      // upper edge.
      rect->anchorMin = rect->anchorMax = glm::vec2(0.5f, 1.0f);
      rect->pivot = glm::vec2(0.5f, 1.0f);
      rect->sizeDelta = cellSize;
      rect->anchoredPosition =
          glm::vec2((static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * step.x,
                    -static_cast<float>(row) * step.y);
    }
  }
}

void UI_ShopSectionButton::UpdateItemsPics() {
  for (size_t i = 0; i < items_.size(); ++i) {
    UI_ShopItemButton* item = items_[i].Get();
    if (!item) continue;
    if (IsDiscShop()) {
      const DiscColorContainer& skin = Single<ColorsManager>().DiscColorContainers()[i];
      item->UpdateButtonImage(skin.shopPreview, skin.discColor1);
    } else {
      const ColorContainer& set = Single<ClothColorManager>().ColorContainers()[i];
      item->UpdateButtonImage(set.SpriteFor(section), set.PictureColor(section));
    }
  }
}

UI_ShopItemButton* UI_ShopSectionButton::ItemAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
  return items_[static_cast<size_t>(index)].Get();
}

int UI_ShopSectionButton::IndexOf(const UI_ShopItemButton& item) const {
  // Compares addresses, so a button belonging to another section gives -1, which PickItem ignores.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Get() == &item) return static_cast<int>(i);
  }
  return -1;
}

// --- The tab ------------------------------------------------------------------------------------

void UI_ShopSectionButton::SectionPressed() {
  // During a random unlock the tap is dropped silently, without even the blocked sound.
  if (Single<GameData>().match.LockShop) return;
  if (state_ == ShopSectionState::Locked) {
    Single<AudioManager>().Block();
    Single<HapticManager>().HapticMedium();
    return;
  }
  Screen().SectionPressed(section);
  Single<AudioManager>().Tap();
  Single<HapticManager>().HapticTap();
}

void UI_ShopSectionButton::UpdateSectionState(ShopSectionState state) {
  // The disc shop ignores the given state and leaves state_ as it was. The icons go off after
  // SetPicked, which would switch the picked one on again.
  if (IsDiscShop()) {
    SetPicked(true);
    DisableIcons();
    return;
  }
  state_ = state;
  switch (state) {
    case ShopSectionState::Locked:
      SetPicked(false);
      // Must follow SetPicked, which hides the lock icon whatever its argument.
      SetLocked();
      break;
    case ShopSectionState::Pending:
    // These two look alike on the tab; the difference lives in state_ alone.
    case ShopSectionState::Unlocked:
      SetPicked(false);
      break;
    case ShopSectionState::PendingPicked:
      SetPicked(true);
      // Overrides what SetPicked has just painted from the save: in a section still being unlocked
      // even the worn item looks locked.
      SetItemsLocked();
      break;
    case ShopSectionState::Picked:
      SetPicked(true);
      break;
  }
}

void UI_ShopSectionButton::SetPicked(bool picked) {
  // Repainted before the grid is shown, so old states do not appear. A section being hidden skips
  // the work.
  if (picked) UpdateItems();
  platform::SetActive(sectionItems, picked);
  platform::SetActive(pickedIcon, picked);
  platform::SetActive(unPickedIcon, !picked);
  platform::SetActive(lockedIcon, false);
}

void UI_ShopSectionButton::SetLocked() {
  platform::SetActive(lockedIcon, true);
}

void UI_ShopSectionButton::DisableIcons() {
  platform::SetActive(pickedIcon, false);
  platform::SetActive(unPickedIcon, false);
  platform::SetActive(lockedIcon, false);
}

// --- The items ----------------------------------------------------------------------------------

void UI_ShopSectionButton::SetItemsLocked() {
  // Changes looks alone; ownership stays as saved, and the next UpdateItems undoes this.
  for (const auto& ref : items_) {
    if (UI_ShopItemButton* item = ref.Get()) item->UpdateButtonState(ShopItemState::Locked);
  }
}

void UI_ShopSectionButton::UpdateLockedItems() {
  lockedItems_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    UI_ShopItemButton* item = items_[i].Get();
    if (item && !IsItemOwned(static_cast<int>(i))) lockedItems_.push_back(item);
  }
}

void UI_ShopSectionButton::UpdateItems() {
  UpdateLockedItems();
  const int worn = WornIndex();
  for (size_t i = 0; i < items_.size(); ++i) {
    UI_ShopItemButton* item = items_[i].Get();
    // The highlight of a run is the run's own; one left by a run that was stopped is not.
    if (!item || (item->State() == ShopItemState::PickedForUnlock && IsUnlocking())) continue;
    const int index = static_cast<int>(i);
    // Worn is tested before owned, so with no clothing record, where WornIndex gives 0, the first
    // item still shows as picked.
    if (index == worn) {
      item->UpdateButtonState(ShopItemState::Picked);
    } else {
      item->UpdateButtonState(IsItemOwned(index) ? ShopItemState::Unlocked : ShopItemState::Locked);
    }
  }
}

void UI_ShopSectionButton::PickItem(UI_ShopItemButton& item) {
  if (Single<GameData>().match.LockShop) return;
  const int index = IndexOf(item);
  if (index >= 0) Screen().PickItem(section, index);
}

void UI_ShopSectionButton::PopUnlockButton() {
  Screen().PopUnlockButton();
}

// --- The random unlock --------------------------------------------------------------------------

bool UI_ShopSectionButton::UnlockRandomItem(bool isItFree) {
  // The second test also catches a run started by another section, since LockShop is shared
  // through the game data.
  if (IsUnlocking() || Single<GameData>().match.LockShop) return false;
  BuildItems();
  UpdateLockedItems();
  if (lockedItems_.empty()) return false;
  UI_ShopScreen& screen = Screen();
  // With a single candidate there is nothing for a highlight to move over, so the grant is made in
  // this call and no routine starts.
  if (lockedItems_.size() == 1) {
    UI_ShopItemButton& last = *lockedItems_.front();
    last.UnlockParticle();
    screen.UnlockItem(section, IndexOf(last), isItFree, screen.CurrentPrice());
    return true;
  }
  // The run lasts many frames, and UpdateItems rebuilds lockedItems_ during it. The run therefore
  // gets its own list, of references that can notice a destroyed button.
  std::vector<platform::Ref<UI_ShopItemButton>> candidates;
  for (UI_ShopItemButton* item : lockedItems_) candidates.push_back(item->SelfRef<UI_ShopItemButton>());
  // The price is read now and carried through the run, so a later change of the screen's price
  // does not alter it.
  unlocking_ = StartRoutine(RandomUnlock(std::move(candidates), isItFree, screen.CurrentPrice()));
  return true;
}

void UI_ShopSectionButton::StopUnlocking() {
  if (!IsUnlocking()) return;
  // Stopped before the repaint: while a run is going, UpdateItems passes over the highlighted item
  // and would leave it lit.
  StopRoutine(unlocking_);
  // Nothing was granted: the highlighted item is locked again and the buy button comes back.
  UpdateItems();
  if (UI_ShopScreen* screen = shopScreenUI.Get()) screen->CheckUnlockButtonsNeed();
}

platform::Routine UI_ShopSectionButton::RandomUnlock(std::vector<platform::Ref<UI_ShopItemButton>> candidates,
                                                     bool isItFree, int price) {
  UnlockRun run(Single<GameData>());
  const UnlockHighlightTuning& tuning = Screen().Highlight();
  UnlockHighlight highlight(tuning, static_cast<int>(candidates.size()),
                            UnlockHighlight::DrawRunTime(tuning, GetEngine().GetRandom()));
  // Takes a position among the candidates, not in the grid, and skips a button that has gone.
  auto show = [&](int index, ShopItemState state) {
    if (UI_ShopItemButton* item = candidates[static_cast<size_t>(index)].Get())
      item->UpdateButtonState(state);
  };
  show(highlight.Current(), ShopItemState::PickedForUnlock);
  // The test comes last, so one frame is played even when the drawn run time is zero or less.
  do {
    const int was = highlight.Current();
    if (highlight.Advance(GetEngine().GetTime().DeltaTime())) {
      // The old item has to leave PickedForUnlock before UpdateItems below, which skips items in
      // that state during a run and would leave two lit.
      show(was, ShopItemState::Locked);
      show(highlight.Current(), ShopItemState::PickedForUnlock);
      Single<HapticManager>().HapticTap();
      Single<AudioManager>().Tap();
      UpdateItems();
    }
    co_await platform::NextFrame{};
  } while (!highlight.Finished());
  // Rests on the winner for half the current interval, in real time. With the default tuning and a
  // 4 s run the fifth switch is the last, the interval is then 0.88 s and the rest 0.44 s.
  // Stopping the run during this wait still grants nothing.
  co_await platform::WaitRealSeconds{highlight.Interval() / 2.0f};
  // Settled here, once: the shop opens to presses again and the chosen item is granted.
  run.Release();
  UI_ShopItemButton* chosen = candidates[static_cast<size_t>(highlight.Current())].Get();
  // If the button was destroyed during the run, it ends with nothing granted and the lock already
  // released.
  if (!chosen) co_return;
  chosen->UpdateButtonState(ShopItemState::Picked);
  chosen->UnlockParticle();
  // IndexOf turns the candidate back into its grid index: with items 0 and 1 owned, candidate 0 is
  // item 2.
  Screen().UnlockItem(section, IndexOf(*chosen), isItFree, price);
}

}  // namespace game
