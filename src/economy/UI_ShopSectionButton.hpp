#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "economy/ShopSection.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Object;
}

namespace game {

struct ClothingItem;
class UI_ShopItemButton;
class UI_ShopScreen;

// One section of a shop: its tab and its grid of items. Item i is colour set i of the team (or disc
// skin i in the disc shop); the grid is built from `itemTemplate`, one button per item, when the
// section first shows. Owning and wearing are read from the saved data whenever they are asked for,
// so the counts are right before the grid exists (the attention mark asks for prices at start).
//
// The random unlock runs here: a highlight over the locked items that slows down and stops on the
// one the player gets. While it runs the shop is locked (LockShop); the lock is released however the
// run ends, and a run that is stopped (the shop closed under it, the scene gone) grants and spends
// nothing.
class UI_ShopSectionButton : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_ShopSectionButton";
  static void Describe(platform::FieldBuilder<UI_ShopSectionButton>& f);

  // --- What the section holds (from the saved data)
  bool IsDiscShop() const { return section == ShopSection::Disk; }
  ShopSection Section() const { return section; }
  int ItemsCount() const;
  bool IsItemOwned(int index) const;
  int LockedItemsCount() const;
  // The item worn, or the disc skin in use.
  int WornIndex() const;
  // The player's clothing record of this section; null for the disc section.
  ClothingItem* CurrentClothingItem() const;

  // --- The tab
  void SectionPressed();
  void UpdateSectionState(ShopSectionState state);
  ShopSectionState State() const { return state_; }
  void SetPicked(bool picked);
  void SetLocked();
  void DisableIcons();

  // --- The items
  const std::vector<platform::Ref<UI_ShopItemButton>>& Items() const { return items_; }
  // The items not owned, in grid order, as last rebuilt by UpdateLockedItems.
  const std::vector<UI_ShopItemButton*>& LockedItems() const { return lockedItems_; }
  int IndexOf(const UI_ShopItemButton& item) const;
  void SetItemsLocked();
  void UpdateLockedItems();
  // Every item's state from the saved data, except an item the random unlock highlights.
  void UpdateItems();
  void PickItem(UI_ShopItemButton& item);
  void PopUnlockButton();

  // --- The random unlock
  // Unlocks one of the locked items, at random: at once when only one is left, otherwise at the end
  // of the highlight's run. False, and nothing done, when every item is owned or a run is going.
  bool UnlockRandomItem(bool isItFree);
  bool IsUnlocking() const { return unlocking_.Running(); }
  // Ends a run without granting or spending anything.
  void StopUnlocking();

  // --- Designer data
  platform::Ref<UI_ShopScreen> shopScreenUI;
  ShopSection section = ShopSection::Body;
  platform::Ref<platform::Object> pickedIcon, unPickedIcon, lockedIcon;
  platform::Ref<platform::Object> sectionItems;  // the grid the items are built in
  platform::TemplateRef itemTemplate;            // one item button (a UI_ShopItemButton at its root)
  int gridColumns = 5;
  glm::vec2 cellSize{180.0f, 180.0f};
  glm::vec2 cellSpacing{16.0f, 16.0f};

 protected:
  void Awake() override;

 private:
  void BuildItems();
  void UpdateItemsPics();
  UI_ShopItemButton* ItemAt(int index) const;
  UI_ShopScreen& Screen() const;
  platform::Routine RandomUnlock(std::vector<platform::Ref<UI_ShopItemButton>> candidates, bool isItFree,
                                 int price);

  ShopSectionState state_ = ShopSectionState::Unlocked;
  std::vector<platform::Ref<UI_ShopItemButton>> items_;
  std::vector<UI_ShopItemButton*> lockedItems_;
  platform::RoutineHandle unlocking_;
};

}  // namespace game
