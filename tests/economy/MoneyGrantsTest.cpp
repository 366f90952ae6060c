// Money granted outside a match and the labels that show money: the shop's get-money video, the money
// splash, the end screen's earned-money label and the need-money label.

#include <gtest/gtest.h>

#include "economy/EarnedMoneyUI.hpp"
#include "economy/MoneyEarnSplash.hpp"
#include "economy/NeedMoneyUI.hpp"
#include "economy/UI_GetMoneyShop.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using screen_test::Ads;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// Checks money against a starting balance of 40 and the labels that present it. The shop tests
// press the get-money button under different advert set-ups, then compare the saved balance, the
// counter, the splash objects and the recorded events. The remaining tests drive the labels
// directly, without any advert.
constexpr const char* kCounter = "UI/MoneyUI/Panel/Amount";

// With `script` set, the video's answer waits until the test calls AnswerReward, which leaves time
// to change things while it plays.
ScreenOptions Shop(Ads ads, bool script = false) {
  ScreenOptions options;
  options.ads = ads;
  options.answersFromScript = script;
  options.save = [](game::UserData& d) { d.money = 40; };
  return options;
}

game::UI_GetMoneyShop& Button(ScreenWorld& world) {
  return *world.engine.GetScene().Instance<game::UI_GetMoneyShop>();
}

int Splashes(ScreenWorld& world) {
  return static_cast<int>(world.engine.GetScene().FindObjectsOfType<game::MoneyEarnSplash>().size());
}

// An event counts once if either its name or its value matches, and a field that is absent reads
// as empty text.
int Count(ScreenWorld& world, const std::string& kind, const std::string& name) {
  int n = 0;
  for (auto& e : world.Events(kind)) n += e.value("name", "") == name || e.value("value", "") == name;
  return n;
}

// The balance goes from 40 to 140 within the button call itself, as no frame runs before the
// checks.
TEST(ShopMoneyVideo, AWatchedVideoAddsTheAmountOnceWithOneSplash) {
  ScreenWorld world(Shop(Ads::Ready));
  Button(world).GetMoneyButtonPressed();
  EXPECT_EQ(world.Data().saved.Money(), 140);
  EXPECT_EQ(world.TextOf(kCounter), "$140");
  EXPECT_EQ(Count(world, "analytics", "buttonGet100"), 1);
  EXPECT_EQ(Count(world, "analytics", "Video"), 1);
  EXPECT_EQ(world.CountAds("Rewarded", "home_mfzs"), 1);
  ASSERT_EQ(Splashes(world), 1);
  auto* splash = world.engine.GetScene().FindObjectsOfType<game::MoneyEarnSplash>()[0];
  // The splash shows the 100 granted, not the new balance of 140.
  EXPECT_EQ(splash->moneyAmount->GetText(), "$100");
  // Samples at 1.4 s and 1.6 s, on either side of the splash's lifetime of 1.5 s.
  world.Seconds(1.4);
  EXPECT_EQ(Splashes(world), 1);
  world.Seconds(0.2);
  EXPECT_EQ(Splashes(world), 0) << "gone 1.5 s after the grant";
  EXPECT_FALSE(world.AdsManager().IsOfferOpen(game::RewardFor::Money)) << "granted, the offer is spent";
}

TEST(ShopMoneyVideo, ADeclinedVideoGrantsNothing) {
  ScreenWorld world(Shop(Ads::Decline));
  Button(world).GetMoneyButtonPressed();
  EXPECT_EQ(world.Data().saved.Money(), 40);
  EXPECT_EQ(Splashes(world), 0);
  EXPECT_EQ(Count(world, "analytics", "Video"), 0);
}

// The amount is fixed when the button is pressed: 40 plus the 100 offered gives 140, whereas the
// later price would give 540. Closing the offers does not cancel a video already playing, and a
// second answer finds nothing left to pay.
TEST(ShopMoneyVideo, AnAnswerAfterTheShopClosedPaysTheAmountOfferedOnce) {
  ScreenWorld world(Shop(Ads::Ready, true));
  Button(world).GetMoneyButtonPressed();
  Button(world).moneyAmount = 500;   // a new price list arrives while the video plays
  world.AdsManager().CloseOffers();  // the shop closes
  EXPECT_TRUE(world.publisher->AnswerReward(true));
  EXPECT_EQ(world.Data().saved.Money(), 140);
  EXPECT_FALSE(world.publisher->AnswerReward(true)) << "one video, one answer";
  EXPECT_EQ(world.Data().saved.Money(), 140);
  EXPECT_EQ(Count(world, "analytics", "Video"), 1);
}

// The splash is created as a child of the end screen, so its canvas needs a higher sort order than
// that screen's to be seen over it.
TEST(MoneySplash, DrawsAboveTheScreenItIsPlacedIn) {
  ScreenWorld world;
  platform::Object* screen = world.Find("UI/LevelPassed/Tab");
  screen->SetActive(true);
  platform::Object& made = world.engine.GetScene().Instantiate(world.Data().tuning.moneySplashPrefab, screen);
  made.GetComponent<game::MoneyEarnSplash>()->InitMoneySplash(35);
  const int screenOrder = world.Find("UI/LevelPassed")->GetComponent<platform::Canvas>()->sortOrder;
  EXPECT_GT(made.GetComponent<platform::Canvas>()->sortOrder, screenOrder);
  EXPECT_EQ(made.Find("Amount")->GetComponent<platform::Text>()->GetText(), "$35");
}

// The label starts hidden and appears only once an amount is spawned. After being hidden and
// allowed back it takes the new amount, 75, in place of 25, and switching its parent off and on
// again must not bring the old amount back.
TEST(EarnedMoneyLabel, EachAmountShowsAfreshAndTheRoomsHideIt) {
  ScreenWorld world;
  world.Find("UI/LevelPassed/Tab")->SetActive(true);
  auto* label = world.Find("UI/LevelPassed/Tab/EarnedMoney")->GetComponent<game::EarnedMoneyUI>();
  const std::string amount = "UI/LevelPassed/Tab/EarnedMoney/Holder/Amount";
  EXPECT_FALSE(world.Shown(amount));
  label->SpawnText("25");
  EXPECT_TRUE(world.Shown(amount));
  EXPECT_EQ(world.TextOf(amount), "$25");
  label->ActivateObject(false);
  EXPECT_FALSE(world.Shown(amount));
  label->ActivateObject(true);
  label->SpawnText("75");
  EXPECT_EQ(world.TextOf(amount), "$75");
  // Closing the screen takes the label with it; the next screen starts without one.
  world.Find("UI/LevelPassed/Tab")->SetActive(false);
  world.Find("UI/LevelPassed/Tab")->SetActive(true);
  EXPECT_FALSE(world.Shown(amount));
}

// Builds the label from bare objects instead of the shipped scene, so its references are wired by
// hand before any of its methods run.
TEST(NeedMoneyLabel, ShowsTheMissingAmount) {
  ScreenWorld world;
  platform::Object& holder = world.engine.GetScene().CreateObject("NeedMoney");
  platform::Object& tab = world.engine.GetScene().CreateObject("Tab", &holder);
  auto& text = tab.AddComponent<platform::Text>();
  auto& need = holder.AddComponent<game::NeedMoneyUI>();
  need.needMoneyTab = tab.SelfRef();
  need.needMoneyText = text.SelfRef<platform::Text>();
  need.DeactivateTab();
  EXPECT_FALSE(tab.ActiveSelf());
  // The amount is written while the tab is still hidden, and must be there when the tab opens.
  need.UpdateNeedMoney(120);
  need.ActivateTab();
  EXPECT_TRUE(tab.ActiveInHierarchy());
  EXPECT_EQ(text.GetText(), "$120");
}

}  // namespace
