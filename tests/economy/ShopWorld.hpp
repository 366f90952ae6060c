#pragma once

// The shipped game scene at the first scoring level, with the shops reached as a player reaches them:
// through the menu's buttons, the section tabs, the item buttons and the buy button.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/save/ClothingState.hpp"
#include "economy/UI_ShopItemButton.hpp"
#include "economy/UI_ShopScreen.hpp"
#include "economy/UI_ShopSectionButton.hpp"
#include "progression/GameUI.hpp"
#include "progression/ScreenWorld.hpp"

namespace shop_test {

using game::ShopItemState;
using game::ShopSection;
using Json = nlohmann::json;

// The store of a save as a disk would hold it: a copy of the record and of the clothes as they were
// last written, so that a test sees what a restart would read (the plain memory store shares the live
// clothing).
class SnapshotStore : public game::MemorySaveStore {
 public:
  std::optional<game::UserData> Read() override {
    if (!record_) return std::nullopt;
    game::UserData copy = *record_;
    copy.clothingState = Copy(clothes_);
    copy.opponentClothingState = Copy(opponentClothes_);
    return copy;
  }
  bool Write(const game::UserData& data) override {
    record_ = data;
    ++recordWrites;
    if (!clothes_) KeepClothes(data);
    return true;
  }
  bool WriteClothes(const game::UserData& data) override {
    KeepClothes(data);
    ++clothesWrites;
    return true;
  }
  bool WriteTogether(const game::UserData& data) override {
    record_ = data;
    KeepClothes(data);
    ++jointWrites;
    return true;
  }
  int recordWrites = 0, clothesWrites = 0, jointWrites = 0;

 private:
  static std::shared_ptr<game::ClothingState> Copy(const std::shared_ptr<game::ClothingState>& s) {
    return s ? std::make_shared<game::ClothingState>(*s) : nullptr;
  }
  void KeepClothes(const game::UserData& data) {
    clothes_ = Copy(data.clothingState);
    opponentClothes_ = Copy(data.opponentClothingState);
  }
  std::optional<game::UserData> record_;
  std::shared_ptr<game::ClothingState> clothes_, opponentClothes_;
};

// A save at level 11 with `money`, and whatever else `more` changes.
struct ShopSave {
  int money = 0;
  std::function<void(game::UserData&)> more;
  platform::LaunchSettings::Ads ads = platform::LaunchSettings::Ads::Ready;
  std::string dataFolder = test_support::DataFolder();  // the game's data (a test may change a copy)
};

inline ShopSave Save(int money, std::function<void(game::UserData&)> more = {}) {
  ShopSave save;
  save.money = money;
  save.more = std::move(more);
  return save;
}

// The player's clothing of a save, made when the save has none yet.
inline game::ClothingState& PlayerClothes(game::UserData& d) {
  if (!d.clothingState) d.clothingState = std::make_shared<game::ClothingState>(false);
  return *d.clothingState;
}

inline screen_test::ScreenOptions OptionsFor(const ShopSave& save, std::shared_ptr<SnapshotStore> store,
                                             std::vector<platform::FieldOverrideSpec> overrides) {
  screen_test::ScreenOptions options;
  options.ads = save.ads;
  options.store = std::move(store);
  options.dataFolder = save.dataFolder;
  options.overrides = std::move(overrides);
  options.save = [save](game::UserData& d) {
    d.level = 11;
    d.money = save.money;
    if (save.more) save.more(d);
  };
  return options;
}

inline screen_test::ScreenOptions Kept(std::shared_ptr<SnapshotStore> store) {
  screen_test::ScreenOptions options;
  options.store = std::move(store);
  return options;
}

class ShopWorld : public screen_test::ScreenWorld {
 public:
  explicit ShopWorld(const ShopSave& save = {}, std::vector<platform::FieldOverrideSpec> overrides = {})
      : ShopWorld(save, std::make_shared<SnapshotStore>(), std::move(overrides)) {}
  ShopWorld(const ShopSave& save, std::shared_ptr<SnapshotStore> kept,
            std::vector<platform::FieldOverrideSpec> overrides = {})
      : ScreenWorld(OptionsFor(save, kept, std::move(overrides))), snapshots(std::move(kept)) {}
  // A restart on the save an earlier world left.
  explicit ShopWorld(std::shared_ptr<SnapshotStore> kept)
      : ScreenWorld(Kept(kept)), snapshots(std::move(kept)) {}

  std::shared_ptr<SnapshotStore> snapshots;

  game::UI_ShopScreen& Shop() { return *engine.GetScene().Instance<game::GameUI>()->ShopScreeUI(); }
  game::UI_ShopScreen& DiscShop() { return *engine.GetScene().Instance<game::GameUI>()->DiscShopScreenUI(); }
  game::UI_ShopSectionButton& Section(game::UI_ShopScreen& shop, size_t position) {
    return *shop.sectionButtons.at(position).Get();
  }
  game::UI_ShopSectionButton& Section(ShopSection section) {
    return Section(section == ShopSection::Disk ? DiscShop() : Shop(),
                   section == ShopSection::Disk ? 0 : static_cast<size_t>(section));
  }
  game::UI_ShopItemButton& Item(ShopSection section, int index) {
    return *Section(section).Items().at(static_cast<size_t>(index)).Get();
  }
  std::vector<ShopItemState> ItemStates(ShopSection section) {
    std::vector<ShopItemState> states;
    for (const auto& item : Section(section).Items()) states.push_back(item.Get()->State());
    return states;
  }

  // Presses the shown, interactable button bound to `handler`, as the script's `button` does.
  bool Press(const std::string& handler) {
    const bool clicked = Ui().ClickByHandler(handler);
    Frames(1);
    return clicked;
  }
  bool PressItem(ShopSection section, int index) {
    const bool clicked = Item(section, index).GetObject().GetComponent<platform::Button>()->Click();
    Frames(1);
    return clicked;
  }
  bool PressTab(ShopSection section) {
    const bool clicked = Section(section).GetObject().GetComponent<platform::Button>()->Click();
    Frames(1);
    return clicked;
  }

  bool Locked() { return Data().match.LockShop; }
  std::vector<Json> ShopEvents() { return Events("shop"); }
  // The record as the store holds it now (what a restart reads).
  game::UserData Stored() { return *snapshots->Read(); }
  const game::ClothingItem& StoredItem(ShopSection section) {
    stored_ = Stored();
    return stored_.clothingState->Item(*game::SlotOf(section));
  }

 private:
  game::UserData stored_;
};

}  // namespace shop_test
