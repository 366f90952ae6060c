/*
 * Decides whether the shop mark is lit by comparing the player's money with the prices of the open
 * clothing sections. The check runs once at start, again at each later enabling, and whenever the
 * operation is called; disabling puts the mark out. It reads the shop screen, the section manager
 * and the saved money afresh each time.
 */
#include "economy/AttentionMark.hpp"

#include "core/GameData.hpp"
#include "economy/UI_ShopScreen.hpp"
#include "economy/UI_ShopSectionButton.hpp"
#include "economy/UnlockShopSectionsManager.hpp"
#include "platform/engine/Engine.hpp"
#include "progression/GameUI.hpp"

namespace game {

void AttentionMark::Describe(platform::FieldBuilder<AttentionMark>& f) {
  f.Field("attentionMarkObject", &AttentionMark::attentionMarkObject)
      .Field("shopUI", &AttentionMark::shopUI)
      .Operation("CheckCanOpenSomething", &AttentionMark::CheckCanOpenSomething);
}

void AttentionMark::Start() {
  GetEngine().Log().Info("Start init.");
  CheckCanOpenSomething();
  initedOnStart = true;
}

void AttentionMark::OnEnable() {
  GetEngine().Log().Info("Enabled.");
  // An enabling that comes before Start is skipped, because Start makes the first check itself.
  if (initedOnStart) CheckCanOpenSomething();
}

void AttentionMark::OnDisable() {
  GetEngine().Log().Info("Disabled.");
  ShowAttentionMark(false);
}

void AttentionMark::CheckCanOpenSomething() {
  GetEngine().Log().Info("Checking...");
  // The layout of the menu cannot name the shop, a screen of its own: the screen flow's clothing shop.
  if (!shopUI) {
    if (GameUI* ui = FindSingle<GameUI>(); ui && ui->ShopScreeUI())
      shopUI = ui->ShopScreeUI()->SelfRef<UI_ShopScreen>();
  }
  // Without a shop the loop below does not run and the mark goes out.
  const UI_ShopScreen* shop = shopUI.Get();
  // Used as an exclusive end: a value of 2 checks sections 0 and 1.
  const int open = Single<UnlockShopSectionsManager>().NextUnlockingSection();
  const int money = Single<GameData>().saved.Money();
  bool found = false;
  for (int i = 0; shop && i < open && !found; ++i) {
    // A section with every item owned sells nothing, whatever its last price.
    const auto& buttons = shop->sectionButtons;
    const UI_ShopSectionButton* section =
        static_cast<size_t>(i) < buttons.size() ? buttons[static_cast<size_t>(i)].Get() : nullptr;
    // The price is asked for only when the section exists and still has a locked item; money equal
    // to the price is enough.
    found = section && section->LockedItemsCount() > 0 && money >= shop->GetCurrentPriceForSection(i);
  }
  ShowAttentionMark(found);
  GetEngine().Log().Info(std::string("Checked. Result = ") + (found ? "True" : "False"));
}

void AttentionMark::ShowAttentionMark(bool activeState) {
  platform::SetActive(attentionMarkObject, activeState);
}

bool AttentionMark::IsShown() const {
  const platform::Object* mark = attentionMarkObject.Get();
  return mark && mark->ActiveSelf();
}

}  // namespace game
