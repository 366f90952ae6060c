/*
 * Decides, one step per call, which of the shown buttons a shop visit presses next. Next hands
 * over to the routine of the shop screen that is open; with neither open it ends any visit and
 * looks for the menu's shop buttons. The plan drawn at the menu (purchases left, whether to wear
 * something) stays in the members and is used up by later calls, so one object must serve the
 * whole visit.
 */
#include "app/autoplay/ShopVisit.hpp"

#include <algorithm>
#include <string_view>

#include "core/GameData.hpp"
#include "economy/UI_ShopItemButton.hpp"
#include "economy/UI_ShopScreen.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "progression/GameUI.hpp"

namespace app {

namespace {

platform::Button* Find(const std::vector<platform::Button*>& shown, std::string_view handler) {
  auto found =
      std::find_if(shown.begin(), shown.end(), [&](platform::Button* b) { return b->handler == handler; });
  return found == shown.end() ? nullptr : *found;
}

ShopVisit::Step Press(platform::Button* button) {
  // A failed Find becomes a None step here, so callers need not check for null.
  if (!button) return {};
  return {ShopVisit::Step::Kind::Press, button};
}

bool IsOpen(game::UI_ShopScreen* shop) {
  return shop && shop->IsOpen();
}

}  // namespace

ShopVisit::Step ShopVisit::Next(platform::Engine& engine, const std::vector<platform::Button*>& shown,
                                platform::Random& random) {
  auto* ui = engine.GetScene().Instance<game::GameUI>();
  if (!ui) return {};
  if (IsOpen(ui->ShopScreeUI())) return InClothingShop(engine, shown, random);
  if (IsOpen(ui->DiscShopScreenUI())) return InDiscShop(shown, random);
  // The press made at the menu must have opened a shop by the next call, or the visit is forgotten
  // here.
  inside_ = false;
  return AtMenu(shown, random);
}

ShopVisit::Step ShopVisit::AtMenu(const std::vector<platform::Button*>& shown, platform::Random& random) {
  platform::Button* clothes = Find(shown, "ShopButtonPressed");
  platform::Button* discs = Find(shown, "DiscShopButtonPressed");
  if (!clothes && !discs) {
    // Both buttons gone means the menu was left, so its next appearance gets a new draw.
    menuSeen_ = false;
    return {};
  }
  if (menuSeen_) return {};
  menuSeen_ = true;
  if (!random.Chance(kVisitChance)) return {};
  inside_ = true;
  // The upper bound is excluded: 1 or 2 purchases.
  buysLeft_ = random.Range(1, 3);
  wear_ = random.Chance(kWearChance);
  return Press(random.Chance(kDiscShopChance) && discs ? discs : clothes);
}

ShopVisit::Step ShopVisit::InClothingShop(platform::Engine& engine,
                                          const std::vector<platform::Button*>& shown,
                                          platform::Random& random) {
  game::GameData* data = engine.GetScene().Instance<game::GameData>();
  // Tested before inside_, so a locked shop makes the bot wait even if it did not open it.
  if (data && data->match.LockShop) return {Step::Kind::Wait};
  if (!inside_) return {};  // a shop the bot did not open (a reward): its "close" is a way on
  game::UI_ShopScreen* shop = engine.GetScene().Instance<game::GameUI>()->ShopScreeUI();
  platform::Button* buy = Find(shown, "UnlockRandomButtonPressed");
  if (buysLeft_ > 0 && buy && data && data->saved.Money() >= shop->CurrentPrice()) {
    // Counted at the press, so a purchase that changes nothing still uses up a turn and the visit
    // stays bounded.
    --buysLeft_;
    return Press(buy);
  }
  if (wear_) {
    // Cleared before the search, so a visit tries this once; finding nothing falls through to
    // leaving.
    wear_ = false;
    if (Step step = WearOwned(shown, random); step.kind != Step::Kind::None) return step;
  }
  return Leave(shown, "CloseShopButtonPressed");
}

ShopVisit::Step ShopVisit::InDiscShop(const std::vector<platform::Button*>& shown, platform::Random& random) {
  if (!inside_) return {};
  if (wear_) {
    wear_ = false;
    if (Step step = WearOwned(shown, random); step.kind != Step::Kind::None) return step;
  }
  return Leave(shown, "CloseDiscShopButtonPressed");
}

// An item owned and not worn, of the section shown.
ShopVisit::Step ShopVisit::WearOwned(const std::vector<platform::Button*>& shown, platform::Random& random) {
  std::vector<platform::Button*> owned;
  for (platform::Button* b : shown) {
    const auto* item = b->GetObject().GetComponent<game::UI_ShopItemButton>();
    if (item && item->State() == game::ShopItemState::Unlocked) owned.push_back(b);
  }
  if (owned.empty()) return {};
  return Press(random.Pick(owned));
}

ShopVisit::Step ShopVisit::Leave(const std::vector<platform::Button*>& shown, const char* closeHandler) {
  // Ends the visit along with the press, so later calls press nothing while the screen is still
  // open.
  inside_ = false;
  return Press(Find(shown, closeHandler));
}

}  // namespace app
