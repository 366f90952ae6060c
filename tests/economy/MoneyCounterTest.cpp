// The money counter: "$" and the saved money from the first frame, refreshed by whatever changes the
// money, popping only while it is shown; and what it shows after a won match and a watched multiplier.

#include <gtest/gtest.h>

#include "economy/MoneyText.hpp"
#include "economy/MoneyUI.hpp"
#include "progression/GameUI.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

constexpr const char* kPanel = "UI/MoneyUI/Panel";
constexpr const char* kAmount = "UI/MoneyUI/Panel/Amount";

// Stands for the panel's appear animation: counts the pops it is asked for.
class PopProbe : public platform::Component {
 public:
  static constexpr const char* kTypeName = "PopProbe";
  static void Describe(platform::FieldBuilder<PopProbe>& f) {
    f.Operation("AppearAnim", &PopProbe::AppearAnim);
  }
  void AppearAnim() { ++pops; }
  int pops = 0;
};

ScreenOptions WithMoney(int money) {
  ScreenOptions options;
  options.save = [money](game::UserData& d) { d.money = money; };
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
  auto& probe = world.Find(kPanel)->AddComponent<PopProbe>();
  game::MoneyUI& counter = Counter(world);

  counter.ActivateTab(false);
  world.Data().saved.SetMoney(35);
  counter.UpdateMoneyCount();
  EXPECT_EQ(world.TextOf(kAmount), "$35") << "the text follows the money while hidden";
  EXPECT_EQ(probe.pops, 0);
  EXPECT_FALSE(counter.IsActive());

  counter.ActivateTab(true);
  EXPECT_TRUE(counter.IsActive());
  world.Data().saved.SetMoney(135);
  counter.UpdateMoneyCount();
  EXPECT_EQ(world.TextOf(kAmount), "$135");
  EXPECT_EQ(probe.pops, 1);

  // Shown by itself but under a hidden parent is not shown.
  world.Find("UI/MoneyUI")->SetActive(false);
  EXPECT_FALSE(counter.IsActive());
  counter.UpdateMoneyCount();
  EXPECT_EQ(probe.pops, 1);
}

TEST(MoneyCounter, TheHelperForwardsToTheScenesCounter) {
  ScreenWorld world(WithMoney(5));
  auto& helper = world.Find(kPanel)->AddComponent<game::MoneyUIHelper>();
  world.Data().saved.SetMoney(60);
  helper.UpdateMoneyCount();
  EXPECT_EQ(world.TextOf(kAmount), "$60");
}

TEST(MoneyCounter, AfterAWonMatchAndAWatchedMultiplierShowsWhatWasPaid) {
  ScreenOptions options;
  options.save = [](game::UserData& d) {
    AtMatch(0, 2, 0)(d);
    d.money = 100;
  };
  ScreenWorld world(options);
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
