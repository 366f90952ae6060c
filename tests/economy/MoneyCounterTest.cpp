// The money counter: "$" and the saved money from the first frame, refreshed by whatever changes the
// money, popping only while it is shown; and what it shows after a won match and a watched multiplier.

#include <gtest/gtest.h>

#include "economy/MoneyText.hpp"
#include "economy/MoneyUI.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "progression/GameUI.hpp"
#include "progression/ScreenWorld.hpp"
#include "ui/AppearAnimScript.hpp"

namespace {

using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

constexpr const char* kPanel = "UI/MoneyUI/Panel";
constexpr const char* kAmount = "UI/MoneyUI/Panel/Amount";

ScreenOptions WithMoney(int money) {
  ScreenOptions options;
  options.save = [money](game::UserData& d) { d.money = money; };
  return options;
}

// A match in progress (league position and score) and the money saved.
ScreenOptions AtMatchWithMoney(int leaguePos, int playerScore, int money) {
  ScreenOptions options;
  options.save = [=](game::UserData& d) {
    AtMatch(leaguePos, playerScore, 0)(d);
    d.money = money;
  };
  return options;
}

game::MoneyUI& Counter(ScreenWorld& world) {
  return *world.engine.GetScene().Instance<game::MoneyUI>();
}

TEST(MoneyText, IsThePrefixAndTheWholeAmountWithoutSeparators) {
  EXPECT_EQ(game::MoneyText("$", 0), "$0");
  EXPECT_EQ(game::MoneyText("$", 1234567), "$1234567");
  EXPECT_EQ(game::MoneyText("$", -40), "$-40");
  EXPECT_EQ(game::MoneyText("", 7), "7");
}

TEST(MoneyCounter, ShowsTheSavedMoneyFromTheFirstFrame) {
  for (int money : {0, 1250}) {
    ScreenWorld world(WithMoney(money));
    EXPECT_EQ(world.TextOf(kAmount), game::MoneyText("$", money));
  }
}

TEST(MoneyCounter, PopsOnAChangeOnlyWhileShown) {
  ScreenWorld world(WithMoney(10));
  game::MoneyUI& counter = Counter(world);
  ASSERT_NE(counter.moneyPopUp.Get(), nullptr);
  // A pop that starts from half the size shows the moment it is asked for.
  counter.moneyPopUp->appearScaleModifierStage0 = 0.5f;
  auto scale = [&] { return world.Find(kPanel)->GetTransform().LocalScale().x; };

  counter.ActivateTab(false);
  world.Data().saved.SetMoney(35);
  counter.UpdateMoneyCount();
  EXPECT_EQ(world.TextOf(kAmount), "$35") << "the text follows the money while hidden";
  EXPECT_FALSE(counter.IsActive());

  counter.ActivateTab(true);
  EXPECT_TRUE(counter.IsActive());
  world.Seconds(1.0);
  ASSERT_FLOAT_EQ(scale(), 1.0f) << "settled after the pop of its appearance";
  world.Data().saved.SetMoney(135);
  counter.UpdateMoneyCount();
  EXPECT_EQ(world.TextOf(kAmount), "$135");
  EXPECT_FLOAT_EQ(scale(), 0.5f) << "popped";
  world.Seconds(1.0);
  EXPECT_FLOAT_EQ(scale(), 1.0f);

  // Shown by itself but under a hidden parent is not shown.
  world.Find("UI/MoneyUI")->SetActive(false);
  EXPECT_FALSE(counter.IsActive());
  counter.UpdateMoneyCount();
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST(MoneyCounter, LeavesTheSettingsButtonFreeOnTheStartScreen) {
  ScreenWorld world(AtMatchWithMoney(1, 0, 123456));
  ASSERT_TRUE(world.Shown(kPanel)) << "the start screen of a match shows the money";
  platform::Button* settings = world.Ui().FindButton("SettinsButtonPressed");
  ASSERT_NE(settings, nullptr) << "the start screen offers the settings";
  const platform::Rect2D gear = settings->GetObject().GetComponent<platform::RectTransform>()->ScreenRect();
  const platform::Rect2D counter = world.Find(kPanel)->GetComponent<platform::RectTransform>()->ScreenRect();
  const bool apart = counter.max.x <= gear.min.x || gear.max.x <= counter.min.x ||
                     counter.max.y <= gear.min.y || gear.max.y <= counter.min.y;
  EXPECT_TRUE(apart) << "the counter covers the settings button";
  EXPECT_EQ(world.Ui().ButtonAt(gear.Centre()), settings);
}

TEST(MoneyCounter, TheHelperForwardsToTheScenesCounter) {
  ScreenWorld world(WithMoney(5));
  auto& helper = world.Find(kPanel)->AddComponent<game::MoneyUIHelper>();
  world.Data().saved.SetMoney(60);
  helper.UpdateMoneyCount();
  EXPECT_EQ(world.TextOf(kAmount), "$60");
}

TEST(MoneyCounter, AfterAWonMatchAndAWatchedMultiplierShowsWhatWasPaid) {
  ScreenWorld world(AtMatchWithMoney(0, 2, 100));
  world.WinPoint();
  // The screen flow shows the counter 3 s after the level is passed.
  ASSERT_GE(world.Until([&] { return world.Shown(kPanel); }, 5.0), 2.9);
  EXPECT_EQ(world.TextOf(kAmount), "$125");
  ASSERT_GE(world.Until([&] { return world.Offers("GetMoneyMultButtonPressed"); }), 0.0);
  world.WatchMoneyMultVideo();
  EXPECT_EQ(world.TextOf(kAmount), "$175");

  // Play hides it; the next start screen shows it again with the same amount.
  world.engine.GetScene().Instance<game::GameUI>()->AcivateInGameUI();
  EXPECT_FALSE(world.Shown(kPanel));
  world.engine.GetScene().Instance<game::GameUI>()->AcivateStartScreenUI();
  EXPECT_TRUE(world.Shown(kPanel));
  EXPECT_EQ(world.TextOf(kAmount), "$175");
}

}  // namespace
