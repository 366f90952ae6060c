#pragma once

#include <string>
#include <vector>

#include "economy/ShopSection.hpp"
#include "economy/UnlockHighlight.hpp"
#include "platform/data/Located.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Animator;
class Object;
}  // namespace platform

namespace game {

class ClothingInGame;
class UI_ShopSectionButton;
class UI_ShopSectionUnlockCondition;
class UI_UnlockRandomShopButton;

// A shop screen: the clothing shop, whose sections each sell the team's colour sets of one part of
// the outfit, or the disc shop (`CurrentSection` Disk), whose skins are won in the chest room and
// only picked here.
//
// Clothing is bought at random: the buy button shows the price for the section shown (one price for
// each count of items owned in it, rising), and a paid press runs a highlight over the items still
// locked that stops on the one granted (UI_ShopSectionButton). The purchase is settled once, when
// the highlight stops: the money spent, the item unlocked and worn, all in one save. Every purchase
// and every pick is a "shop" trace event (op, section, item, price, money after it).
class UI_ShopScreen : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_ShopScreen";
  static void Describe(platform::FieldBuilder<UI_ShopScreen>& f);

  // The floating tip when the money does not reach the price (a term of the translations).
  static constexpr const char* kNotEnoughMoneyTip = "金钱不足,无法购买!";
  // How fast the demonstration disc turns, in degrees a second.
  static constexpr float kDiscTurnSpeed = 40.0f;

  bool IsDiscShop() const { return CurrentSection == ShopSection::Disk; }
  bool IsOpen() const;

  // --- Opening and closing
  void ActivateTab(bool enable);
  // The section unlocked last, shown with one of its items given free.
  void RewardedOpening();

  // --- Sections and items
  void SectionPressed(ShopSection section);
  void UpdateSections();
  void CheckUnlockButtonsNeed();
  void UpdateUnlockPrice();
  // The price of the next item of the section button at `sectionIndex`, by the count of its items
  // owned (a section with every item owned reports the price of its last item).
  int GetCurrentPriceForSection(int sectionIndex) const;
  int CurrentPrice() const { return currentPrice; }
  UI_ShopSectionButton* CurrentSectionOpened() const { return currentSectionOpened.Get(); }
  const UnlockHighlightTuning& Highlight() const { return highlight; }

  // --- Buying and wearing
  // The buy button.
  void UnlockRandomButtonPressed();
  void UnlockRandomButtonPressed(bool isItFree);
  // Settles a purchase: the item unlocked and worn, the money spent unless it is free, in one save.
  void UnlockItem(ShopSection section, int index, bool isItFree, int price);
  // The player picks an owned item (or disc skin).
  void PickItem(ShopSection section, int index);
  void DiscItemPicked(int index);
  void UpdateDemonstrationPuppet();
  void PopUnlockButton();

  // --- Designer data
  ShopSection CurrentSection = ShopSection::Body;
  std::vector<platform::Ref<UI_ShopSectionButton>> sectionButtons;  // in unlock order
  platform::Ref<ClothingInGame> demonstrationClothing;
  platform::Ref<platform::Object> shopScreenTab;
  platform::Ref<UI_UnlockRandomShopButton> unlockRandomButton;
  platform::Ref<platform::Object> unlockButtons;
  platform::Ref<platform::Object> keysTab;
  platform::Ref<platform::Animator> _getMoneyAnimator;
  platform::Ref<platform::Object> getMoneyButton;  // the object of the get-money offer
  platform::Ref<UI_ShopSectionUnlockCondition> condition;
  platform::Ref<platform::Object> discDemonstrationFilter;  // the demonstration disc (may be absent)
  // The price of the next random item by the count of items owned in the section: one for every
  // count a section can have (its item count), so that no purchase is free by accident.
  platform::Located<std::vector<int>> prices;
  UnlockHighlightTuning highlight;
  bool deactivateMoneyBarOnExit = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Wear(ShopSection section, int index);
  void ShowDemonstration(bool shown);
  void TraceShop(const char* op, ShopSection section, int index, int price);
  void StopUnlocking();

  int currentPrice = 0;
  platform::Ref<UI_ShopSectionButton> currentSectionOpened;
};

}  // namespace game
