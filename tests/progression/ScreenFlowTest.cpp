// The order and the delays of the screens, as the trace's "screen" events and the shown buttons tell.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "progression/LeagueProgressBar.hpp"
#include "progression/LevelPassedUI.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using game::GameState;
using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// These tests drive whole games and measure when screens open and close. Each one notes the
// current frame, plays a point, lets more time pass than the longest delay, and then looks up
// changes such as "+LevelPassed" or "-Money" from that frame on. A plus is an opening and a minus
// a closing. Other tests step into the next level or a restart halfway through the delays, to see
// that nothing still pending goes off during play. The save decides the kind of level, with levels
// up to 10 being plain.
ScreenOptions FlowOptions(std::function<void(game::UserData&)> save, bool experiment = false) {
  ScreenOptions options;
  options.save = std::move(save);
  options.continueExperiment = experiment;
  return options;
}

// The level is captured by value, because the function returned here runs after this call has
// ended.
std::function<void(game::UserData&)> AtLevel(int level) {
  return [=](game::UserData& d) { d.level = level; };
}

// Seconds from frame `from` to the first change `change` after it; nullopt when there is none.
std::optional<double> After(ScreenWorld& world, int from, const std::string& change) {
  for (auto& [name, frame] : world.ScreenChanges()) {
    // A change in frame `from` itself counts and gives 0.0 seconds, while earlier ones are passed
    // over. For example, a change 90 frames later gives 1.5.
    if (name == change && frame >= from) return (frame - from) / 60.0;
  }
  return std::nullopt;
}

// Delays may be off by one frame. The tiny extra keeps rounding from failing a delay that is
// exactly one frame off.
constexpr double kFrame = 1.0 / 60.0 + 1e-9;

TEST(ScreenFlow, APlainLevelPassedOpensItsScreenAfterOneAndAHalfSecondsAndNoMenu) {
  ScreenWorld world(FlowOptions(AtLevel(3)));
  ASSERT_TRUE(world.Data().match.isPlaying);
  // The frame is noted before the point, so a change made in the same frame is measured as 0.0.
  const int passed = world.Frame();
  world.WinPoint();
  world.Seconds(4.0);
  // The optional must hold a value before the next line reads it, so this check ends the test if
  // the screen never opened.
  ASSERT_TRUE(After(world, passed, "+LevelPassed"));
  EXPECT_NEAR(*After(world, passed, "+LevelPassed"), 1.5, kFrame);
  EXPECT_EQ(After(world, passed, "-FeverMeter"), 0.0);
  // A plain level passed brings back neither the shop buttons nor the money, even in four seconds.
  EXPECT_FALSE(After(world, passed, "+ShopButtons"));
  EXPECT_FALSE(After(world, passed, "+Money"));
  EXPECT_TRUE(world.Offers("NextLevelButtonPressed"));
  EXPECT_EQ(world.TextOf("UI/LevelPassed/Tab/MainButton/Label"), "NEXT LEVEL");
  EXPECT_EQ(world.TextOf("UI/LevelPassed/Tab/Smile/Line"), "LEVEL PASSED!");
  EXPECT_FLOAT_EQ(world.HeightOf("UI/LevelPassed/Tab/NoThanks"), 710.0f);
  EXPECT_TRUE(world.Data().match.IsOpenYs);
}

TEST(ScreenFlow, APlainLevelLostOpensItsScreenAfterTwoSeconds) {
  ScreenWorld world(FlowOptions(AtLevel(3)));
  const int lost = world.Frame();
  world.LosePoint();
  world.Seconds(3.0);
  ASSERT_TRUE(After(world, lost, "+GameOver"));
  EXPECT_NEAR(*After(world, lost, "+GameOver"), 2.0, kFrame);
  EXPECT_TRUE(world.Offers("RestartButtonPressed"));
  EXPECT_FALSE(world.Offers("DefendButtonPressed"));
  EXPECT_EQ(world.TextOf("UI/GameOver/Tab/MainButton/Label"), "TRY AGAIN");
}

TEST(ScreenFlow, TheLastPlainLevelLeadsOnThroughTheTournamentCongratulation) {
  // Level 10 is the last plain level, and the next one is played for points.
  ScreenWorld world(FlowOptions(AtLevel(10)));
  const int passed = world.Frame();
  world.WinPoint();
  world.Seconds(2.0);
  EXPECT_TRUE(world.Shown("UI/LevelPassed/Tab"));
  // The player gets no button to go on here, because the congratulation opens by itself at three
  // seconds.
  EXPECT_FALSE(world.Offers("NextLevelButtonPressed"));
  world.Seconds(1.5);
  ASSERT_TRUE(After(world, passed, "+TournamentCongrats"));
  EXPECT_NEAR(*After(world, passed, "+TournamentCongrats"), 3.0, kFrame);
  EXPECT_TRUE(world.Offers("TryTournament"));
}

TEST(ScreenFlow, AScoringLevelWaitsOnTheStartScreenUntilPlay) {
  ScreenWorld world(FlowOptions(AtMatch(0, 0, 0)));
  world.Seconds(0.5);
  for (const char* opened : {"+StartScreen", "+ShopButtons", "+Money", "+Settings"})
    EXPECT_TRUE(After(world, 0, opened)) << opened;
  EXPECT_TRUE(world.Offers("PlayButtonPressed"));
  EXPECT_FALSE(world.Data().match.isPlaying);
  // The stand-in framework has no promotion item: its view is made invisible.
  auto ads = world.Events("ad");
  auto asked = std::find_if(ads.begin(), ads.end(), [](auto& e) { return e["op"] == "IsHaveHotPushItem"; });
  ASSERT_NE(asked, ads.end());
  // The search goes on from the question about the item, so hiding the view before asking would
  // not pass.
  auto shown = std::find_if(asked, ads.end(), [](auto& e) { return e["op"] == "SetPushItemVisible"; });
  ASSERT_NE(shown, ads.end());
  EXPECT_EQ((*shown)["visible"], false);
  EXPECT_FALSE(world.Shown("UI/StartScreen/Push"));
  const int play = world.Frame();
  world.Play();
  world.Frames(1);
  for (const char* closed : {"-StartScreen", "-ShopButtons", "-Money", "-Settings"})
    EXPECT_EQ(After(world, play, closed), 0.0) << closed;
  EXPECT_EQ(After(world, play, "+ScoreFlags"), 0.0);
  EXPECT_EQ(After(world, play, "+FeverMeter"), 0.0);
  EXPECT_FALSE(world.Offers("PlayButtonPressed"));
}

TEST(ScreenFlow, TheLevelOfTheNotificationRequestAsksForPermissionJustAfterItsScreenOpens) {
  ScreenWorld world(FlowOptions(AtLevel(2)));
  world.WinPoint();
  auto* passed = world.Find("UI/LevelPassed")->GetComponent<game::LevelPassedUI>();
  // The level-passed screen opens at 1.5 seconds, and the request is then still waiting.
  world.Seconds(1.5);
  ASSERT_TRUE(world.Shown("UI/LevelPassed/Tab"));
  EXPECT_TRUE(passed->IsInvoking("RequestNotification"));
  // The request is due 0.4 seconds after the screen opens, and one extra frame makes sure that it
  // has gone off.
  world.Seconds(0.4 + 1.0 / 60.0);
  EXPECT_FALSE(passed->IsInvoking("RequestNotification"));
}

struct DecidedCase {
  const char* name;
  // Prepares the match and score before the deciding or ordinary point.
  std::function<void(game::UserData&)> save;
  bool win;
  // The state the game must be in right after the point, which decides which of the delays apply.
  GameState state;
  double screen, menu, money;  // seconds after the point; a negative one never comes
};

void PrintTo(const DecidedCase& c, std::ostream* os) {
  *os << c.name;
}

class ScreenDelays : public ::testing::TestWithParam<DecidedCase> {};

TEST_P(ScreenDelays, MenuAndMoneyComeWhenTheMatchIsDecided) {
  const DecidedCase& c = GetParam();
  ScreenWorld world(FlowOptions(c.save));
  world.Play();
  // The frame noted below comes after Play, so the shop buttons and money opened earlier on the
  // start screen are not taken for the ones after the point.
  world.Frames(1);
  const int point = world.Frame();
  if (c.win) {
    world.WinPoint();
  } else {
    world.LosePoint();
  }
  // If the point led to another state, the delays below would be those of a different case, so the
  // test stops here.
  ASSERT_EQ(world.Data().match.GameState, c.state);
  // The longest delay is 3.0 seconds, so after five anything that has not come is taken as not
  // coming.
  world.Seconds(5.0);
  // A failed assertion in here leaves only this function, so the remaining changes are still
  // checked.
  auto expectAt = [&](const char* change, double seconds) {
    auto at = After(world, point, change);
    if (seconds < 0) {
      EXPECT_FALSE(at) << change;
    } else {
      ASSERT_TRUE(at) << change;
      EXPECT_NEAR(*at, seconds, kFrame) << change;
    }
  };
  expectAt(c.win ? "+LevelPassed" : "+GameOver", c.screen);
  expectAt("+ShopButtons", c.menu);
  expectAt("+Money", c.money);
}

// A first point at 0 to 0 decides nothing, so neither menu nor money comes. From 2 to 0 the third
// point wins the match, and in the final 4 to 0 becomes 5 to 0 and wins the league. After a lost
// match the menu comes at 1.5 seconds, before the game-over screen at 2.0.
INSTANTIATE_TEST_SUITE_P(
    Decided, ScreenDelays,
    ::testing::Values(DecidedCase{"PointWon", AtMatch(0, 0, 0), true, GameState::PlayerScored, 1.5, -1, -1},
                      DecidedCase{"PointLost", AtMatch(0, 0, 0), false, GameState::OpponentScored, 2.0, -1,
                                  -1},
                      DecidedCase{"MatchWon", AtMatch(0, 2, 0), true, GameState::GameWin, 1.5, 2.5, 3.0},
                      DecidedCase{"LeagueWon", AtMatch(3, 4, 0), true, GameState::LeagueWin, 1.5, 2.5, 3.0},
                      DecidedCase{"MatchLost", AtMatch(0, 0, 2), false, GameState::GameLoose, 2.0, 1.5, 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenFlow, StartingPlayCancelsTheMenuAndMoneyStillPending) {
  ScreenWorld world(FlowOptions(AtMatch(0, 2, 0)));
  world.WinPoint();
  // At two seconds the screen is open, but the menu, due at 2.5, and the money, due at 3.0, are
  // still pending.
  world.Seconds(2.0);
  const int next = world.Frame();
  world.Core().NextLevel();
  ASSERT_TRUE(world.Data().match.isPlaying);
  // This goes past both times, so either one would appear if it had not been cancelled.
  world.Seconds(3.0);
  EXPECT_FALSE(After(world, next, "+ShopButtons"));
  EXPECT_FALSE(After(world, next, "+Money"));
}

// The level-passed screen closed while its progress sequence is under way: nothing of it may run once
// the next level has begun (no money pop-up, no offer, no bar, no rating check).
TEST(ScreenFlow, ClosingTheLevelPassedScreenCancelsItsPendingProgress) {
  ScreenWorld world(FlowOptions(AtMatch(0, 2, 0)));
  world.WinPoint();
  world.Seconds(1.5 + 0.2);  // the screen is open, the bar is being set up
  ASSERT_TRUE(world.Shown("UI/LevelPassed/Tab/LeagueProgress"));
  world.Core().NextLevel();
  ASSERT_TRUE(world.Data().match.isPlaying);
  // Clearing the trace after the level has begun means that the counts below cover only what
  // happens during play.
  world.ClearTrace();
  world.Seconds(3.0);
  auto* bar = world.Find("UI/LevelPassed/Tab/LeagueProgress/Bar")->GetComponent<game::LeagueProgressBar>();
  EXPECT_FALSE(world.Shown("UI/LevelPassed/Tab/EarnedMoney/Holder"));
  // The amount is still empty, which shows that the money pop-up was never filled in, and not just
  // hidden again.
  EXPECT_EQ(world.TextOf("UI/LevelPassed/Tab/EarnedMoney/Holder/Amount"), "");
  // A won match would have moved the bar on and left its first stage Passed.
  EXPECT_EQ(bar->stages[0]->Shown(), game::LeagueProgressStage::State::Current) << "the bar was not moved on";
  EXPECT_EQ(world.CountAds("IsAdReady", "double_mfzs"), 0);
  EXPECT_EQ(world.CountCalls("CheckRateUsReady"), 0);
  EXPECT_FALSE(world.Shown("UI/LevelPassed/Tab"));
}

TEST(ScreenFlow, ClosingTheGameOverScreenCancelsItsPendingOffers) {
  // The opponent needs one more point, so the loss below ends the match and not just a rally.
  ScreenWorld world(FlowOptions(AtMatch(0, 0, 2)));
  world.LosePoint();
  // The screen opens at 2.0 seconds, and the extra 0.2 lands after that but before its offers are
  // made.
  world.Seconds(2.0 + 0.2);
  ASSERT_TRUE(world.Shown("UI/GameOver/Tab/LeagueProgress"));
  world.Core().Restart();
  ASSERT_TRUE(world.Data().match.isPlaying);
  // An offer asked for before the restart would not count, so the trace is cleared here and any
  // later request is one that survived the closing.
  world.ClearTrace();
  world.Seconds(3.0);
  EXPECT_EQ(world.CountAds("IsAdReady", "level_fail_mfzs"), 0);
  EXPECT_FALSE(world.Shown("UI/GameOver/Tab"));
}

TEST(ScreenFlow, EveryOpeningAndClosingIsTracedOnce) {
  ScreenWorld world(FlowOptions(AtLevel(3)));
  world.WinPoint();
  world.Seconds(2.0);
  world.Core().NextLevel();
  world.Frames(1);
  std::vector<std::string> levelPassed;
  for (auto& [change, frame] : world.ScreenChanges()) {
    // The first character is the plus or minus, so the name is compared without it.
    if (change.substr(1) == "LevelPassed") levelPassed.push_back(change);
  }
  // The whole list is compared, so a second opening or closing event fails as well as a missing
  // one.
  EXPECT_EQ(levelPassed, (std::vector<std::string>{"+LevelPassed", "-LevelPassed"}));
  for (auto& e : world.Events("screen")) {
    EXPECT_TRUE(e.contains("name"));
    EXPECT_TRUE(e["active"].is_boolean());
  }
}

}  // namespace
