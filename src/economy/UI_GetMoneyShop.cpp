/*
 * Pays money for a rewarded video. A press first registers an offer that carries the amount, then
 * opens the video; the offer's callback and the separate reward operation both end in GetMoney.
 * That method shows the splash, raises the saved balance and then refreshes the counter and the
 * shop's price, which read the new balance.
 */
#include "economy/UI_GetMoneyShop.hpp"

#include "core/GameData.hpp"
#include "economy/MoneyEarnSplash.hpp"
#include "economy/MoneyUI.hpp"
#include "economy/UI_ShopScreen.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/HapticManager.hpp"
#include "services/AdsManager.hpp"
#include "services/Corvane.hpp"

namespace game {

void UI_GetMoneyShop::Describe(platform::FieldBuilder<UI_GetMoneyShop>& f) {
  f.Field("getMoneyParticle", &UI_GetMoneyShop::getMoneyParticle)
      .Field("particleSpawnPoint", &UI_GetMoneyShop::particleSpawnPoint)
      .Field("moneyAmount", &UI_GetMoneyShop::moneyAmount, platform::rules::AtLeast(0))
      .Operation("GetMoneyButtonPressed", &UI_GetMoneyShop::GetMoneyButtonPressed)
      .Operation("GetMoneyAfterReward", &UI_GetMoneyShop::GetMoneyAfterReward);
}

void UI_GetMoneyShop::GetMoneyButtonPressed() {
  GetEngine().Require<Corvane>().FireSingleEvent("buttonGet100");
  AdsManager& ads = Single<AdsManager>();
  platform::Ref<UI_GetMoneyShop> self = SelfRef<UI_GetMoneyShop>();
  // The amount is copied at the press, so a later change of moneyAmount does not alter this
  // reward. The button is looked up again through its Ref when the callback runs, because it may
  // be gone by then.
  ads.OpenOffer(RewardFor::Money, [self, amount = moneyAmount](bool) {
    if (UI_GetMoneyShop* button = self.Get()) {
      button->GetMoney(amount);
      button->Single<HapticManager>().HapticTap();
    }
  });
  ads.OpenRewarded(placements::kShopMoney, RewardFor::Money);
  Single<HapticManager>().HapticTap();
}

void UI_GetMoneyShop::GetMoneyAfterReward() {
  GetMoney(moneyAmount);
  Single<HapticManager>().HapticTap();
}

void UI_GetMoneyShop::GetMoney(int amount) {
  SpawnSplash(amount);
  SavedProgress& saved = Single<GameData>().saved;
  // Must come before the refreshes below, since UpdateUnlockPrice compares the saved balance with
  // the price: with 50 saved, an amount of 100 and a price of 120, the item becomes affordable at
  // 150.
  saved.SetMoney(saved.Money() + amount);
  if (MoneyUI* counter = FindSingle<MoneyUI>()) counter->UpdateMoneyCount();
  // The player may afford the next item now.
  if (UI_ShopScreen* shop = GetScene().Instance<UI_ShopScreen>()) shop->UpdateUnlockPrice();
}

void UI_GetMoneyShop::SpawnSplash(int amount) {
  if (!getMoneyParticle) return;
  platform::Object& splash = GetScene().Instantiate(getMoneyParticle, &GetObject());
  // Without a spawn point the splash is placed at the button itself. The move needs a
  // RectTransform on both sides; otherwise the splash stays where it was created.
  const platform::Object* at = particleSpawnPoint ? particleSpawnPoint.Get() : &GetObject();
  auto* rect = splash.GetComponent<platform::RectTransform>();
  if (auto* point = at->GetComponent<platform::RectTransform>(); rect && point)
    rect->SetWorldPivot(point->WorldPivot());
  if (auto* component = splash.GetComponent<MoneyEarnSplash>()) component->InitMoneySplash(amount);
}

}  // namespace game
