// Each game state fills its end screen: texts, labels, offers, heights, the progress bar and the
// native panel, with the continue experiment on and off.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/Image.hpp"
#include "progression/Championship.hpp"
#include "progression/LeagueProgressBar.hpp"
#include "progression/ScreenWorld.hpp"
#include "progression/UI_Score.hpp"
#include "support/TestPaths.hpp"

namespace {

using game::GameState;
using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

constexpr const char* kPassedTab = "UI/LevelPassed/Tab/";
constexpr const char* kOverTab = "UI/GameOver/Tab/";

std::string P(const char* screen, const std::string& element) {
  return std::string(screen) + element;
}

// What a settled end screen shows.
struct Expected {
  std::string smileLine;
  std::string banner;  // empty: the banner is hidden
  std::string mainLabel;
  bool main = false, revive = false, reviveAB = false, nextPointAB = false, decline = false,
       moneyMult = false;
  bool smiley = true, progress = false, continuePanel = false, nativePanel = false;
  // Heights the screen moved its elements to (element, height).
  std::vector<std::pair<std::string, float>> heights;
  // A decided match: the labels of the decline button and the offer, the looks of the bar's stages
  // (not looked at when empty), the money pop-ups, the keys and the chest room.
  std::string declineLabel, offerLabel;
  std::vector<game::LeagueProgressStage::State> stages;
  std::string earned;  // the earned-money label; empty: not shown
  int keys = -1, flights = 0, chestOpenings = 0;
  int finishStats = 0, failStats = 0;
};

struct StateCase {
  const char* name;
  std::function<void(game::UserData&)> save;
  bool win;  // the point is won (else lost)
  bool experiment;
  GameState state;
  double settleSeconds;  // after the point, until the screen has settled
  Expected expected;
};

void PrintTo(const StateCase& c, std::ostream* os) {
  *os << c.name;
}

class EndScreenStates : public ::testing::TestWithParam<StateCase> {};

void ExpectScreen(ScreenWorld& world, const char* screen, const Expected& e) {
  EXPECT_EQ(world.TextOf(P(screen, "Smile/Line")), e.smileLine);
  EXPECT_EQ(world.Shown(P(screen, "Smile")), e.smiley);
  EXPECT_EQ(world.Shown(P(screen, "Banner")), !e.banner.empty());
  if (!e.banner.empty()) {
    EXPECT_EQ(world.TextOf(P(screen, "Banner/Text")), e.banner);
  }
  EXPECT_EQ(world.TextOf(P(screen, "MainButton/Label")), e.mainLabel);
  EXPECT_EQ(world.Shown(P(screen, "MainButton")), e.main);
  EXPECT_EQ(world.Shown(P(screen, "NoThanks")), e.decline);
  EXPECT_EQ(world.Shown(P(screen, "LeagueProgress")), e.progress);
  if (std::string(screen) == kOverTab) {
    EXPECT_EQ(world.Shown(P(screen, "Revive")), e.revive);
    EXPECT_EQ(world.Shown(P(screen, "ReviveAB")), e.reviveAB);
    EXPECT_EQ(world.Shown(P(screen, "NextPointAB")), e.nextPointAB);
    EXPECT_EQ(world.Shown(P(screen, "ContinueTimer")), e.continuePanel);
  } else {
    EXPECT_EQ(world.Shown(P(screen, "MoneyMult")), e.moneyMult);
  }
  EXPECT_EQ(world.CountAds("OpenNativeAd", "load_msg"), e.nativePanel ? 1 : 0);
  EXPECT_EQ(world.CountAds("CloseAd", "banner"), e.nativePanel ? 1 : 0);
  EXPECT_EQ(world.Data().match.IsOpenYs, e.nativePanel);
  for (auto& [element, height] : e.heights)
    EXPECT_FLOAT_EQ(world.HeightOf(P(screen, element)), height) << element;
  if (!e.declineLabel.empty()) {
    EXPECT_EQ(world.TextOf(P(screen, "NoThanks/Label")), e.declineLabel);
  }
  if (!e.offerLabel.empty()) {
    EXPECT_EQ(world.TextOf(P(screen, "MoneyMult/Label")), e.offerLabel);
  }
  auto* bar = world.Find(P(screen, "LeagueProgress/Bar"))->GetComponent<game::LeagueProgressBar>();
  if (!e.stages.empty()) {
    ASSERT_EQ(bar->stages.size(), e.stages.size());
    for (size_t i = 0; i < e.stages.size(); ++i)
      EXPECT_EQ(bar->stages[i]->Shown(), e.stages[i]) << "stage " << i;
  }
  if (std::string(screen) == kPassedTab) {
    EXPECT_EQ(world.Shown(P(screen, "EarnedMoney/Holder")), !e.earned.empty());
    if (!e.earned.empty()) {
      EXPECT_EQ(world.TextOf(P(screen, "EarnedMoney/Holder/Amount")), e.earned);
    }
  }
  if (e.keys >= 0) {
    EXPECT_EQ(world.Data().KeysCount(), e.keys);
  }
  int flights = 0, chestOpenings = 0;
  for (auto& [change, frame] : world.ScreenChanges()) {
    flights += change == "+FlyingKey";
    chestOpenings += change == "+ChestRoom";
  }
  EXPECT_EQ(flights, e.flights);
  EXPECT_EQ(chestOpenings, e.chestOpenings);
  int finishes = 0, fails = 0;
  for (auto& a : world.Events("analytics")) {
    if (a.value("service", "") != "statistics") continue;
    finishes += a["name"] == "FinishLevel";
    fails += a["name"] == "FailLevel";
  }
  EXPECT_EQ(finishes, e.finishStats);
  EXPECT_EQ(fails, e.failStats);
}

TEST_P(EndScreenStates, FillTheScreen) {
  const StateCase& c = GetParam();
  ScreenOptions options;
  options.save = c.save;
  options.continueExperiment = c.experiment;
  ScreenWorld world(options);
  if (c.win) {
    world.WinPoint();
  } else {
    world.LosePoint();
  }
  ASSERT_EQ(world.Data().match.GameState, c.state);
  world.Seconds(c.settleSeconds);
  const char* screen = c.win ? kPassedTab : kOverTab;
  EXPECT_TRUE(world.Shown(std::string(screen).substr(0, std::string(screen).size() - 1)));
  ExpectScreen(world, screen, c.expected);
}

Expected PlayerScored() {
  Expected e;
  e.smileLine = "You Scored!";
  e.mainLabel = "NEXT POINT";
  e.main = true;
  e.nativePanel = true;
  e.heights = {{"MainButton", 750.0f}};
  return e;
}

Expected OpponentScored(bool experiment) {
  Expected e;
  e.smileLine = "Opponent Scored!";
  e.mainLabel = "NEXT POINT";
  e.decline = true;
  e.nativePanel = true;
  // The decline button sits clear below whichever revive offer is shown.
  e.heights = {{"Revive", 810.0f}, {"NoThanks", experiment ? 420.0f : 640.0f}};
  if (experiment) {
    e.reviveAB = true;
    e.smiley = false;
    e.continuePanel = true;
  } else {
    e.revive = true;
  }
  return e;
}

// A won match at league position `position`, paying `money` (the multiplier is 3).
Expected MatchWon(const std::string& banner, const std::string& label, int position, int money) {
  Expected e;
  e.banner = banner;
  e.mainLabel = label;
  e.decline = true;
  e.moneyMult = true;
  e.progress = true;
  e.heights = {{"NoThanks", 200.0f}};
  e.declineLabel = "$" + std::to_string(money) + " IS ENOUGH";
  e.offerLabel = "GET $" + std::to_string(money * 3);
  e.earned = "$" + std::to_string(money);
  e.keys = std::min(position + 1, 3);
  const bool final = position == 3;
  e.flights = final ? 0 : 1;
  e.chestOpenings = final ? 1 : 0;
  // The stage of the match passes; the line is still on its way to the next one.
  using State = game::LeagueProgressStage::State;
  e.stages.assign(4, State::Idle);
  for (int i = 0; i <= position; ++i) e.stages[static_cast<size_t>(i)] = State::Passed;
  e.finishStats = 1;
  return e;
}

Expected MatchLost(bool experiment) {
  Expected e;
  e.banner = "You Lost!";
  e.mainLabel = "RESTART";
  e.decline = true;
  e.failStats = 1;
  e.heights = {{"Revive", 376.2f}, {"NoThanks", 201.1f}};
  if (experiment) {
    e.smiley = false;
    e.reviveAB = true;
    e.continuePanel = true;
  } else {
    e.revive = true;
    e.progress = true;
    using State = game::LeagueProgressStage::State;
    e.stages = {State::Lost, State::Idle, State::Idle, State::Lost};  // the game and the final crossed out
  }
  return e;
}

// The prize of the final of the first championship's last league, as the shipped data gives it.
int MasterFinal() {
  std::ifstream in(test_support::DataFile("championships/leagues/master.json"));
  return screen_test::Json::parse(in)["MoneyForAGame"][3].get<int>();
}

// The screen opens 1.5 s (passed) or 2 s (lost) after the point; a decided match then runs its
// progress sequence: 0.1 s, 1 s, then the bar moves 0.5 s later.
INSTANTIATE_TEST_SUITE_P(
    EachState, EndScreenStates,
    ::testing::Values(
        StateCase{"PlayerScoredOff", AtMatch(0, 0, 0), true, false, GameState::PlayerScored, 1.6,
                  PlayerScored()},
        StateCase{"PlayerScoredOn", AtMatch(0, 0, 0), true, true, GameState::PlayerScored, 1.6,
                  PlayerScored()},
        StateCase{"OpponentScoredOff", AtMatch(0, 0, 0), false, false, GameState::OpponentScored, 2.1,
                  OpponentScored(false)},
        StateCase{"OpponentScoredOn", AtMatch(0, 0, 0), false, true, GameState::OpponentScored, 2.1,
                  OpponentScored(true)},
        StateCase{"GameWinOff", AtMatch(0, 2, 0), true, false, GameState::GameWin, 3.3,
                  MatchWon("Opponent Defeated!", "NEXT GAME", 0, 25)},
        StateCase{"GameWinOn", AtMatch(0, 2, 0), true, true, GameState::GameWin, 3.3,
                  MatchWon("Opponent Defeated!", "NEXT GAME", 0, 25)},
        StateCase{"GameLooseOff", AtMatch(0, 0, 2), false, false, GameState::GameLoose, 3.5,
                  MatchLost(false)},
        StateCase{"GameLooseOn", AtMatch(0, 0, 2), false, true, GameState::GameLoose, 2.1, MatchLost(true)},
        StateCase{"LeagueWinOff", AtMatch(3, 4, 0), true, false, GameState::LeagueWin, 3.3,
                  MatchWon("League Passed!", "NEXT LEAGUE", 3, 100)},
        StateCase{"LeagueWinOn", AtMatch(3, 4, 0), true, true, GameState::LeagueWin, 3.3,
                  MatchWon("League Passed!", "NEXT LEAGUE", 3, 100)},
        StateCase{"ChampionshipWinOff", AtMatch(3, 4, 0, 2), true, false, GameState::ChampionshipWin, 3.3,
                  MatchWon("Championship Passed!", "NEXT CHAMPIONSHIP", 3, MasterFinal())},
        StateCase{"ChampionshipWinOn", AtMatch(3, 4, 0, 2), true, true, GameState::ChampionshipWin, 3.3,
                  MatchWon("Championship Passed!", "NEXT CHAMPIONSHIP", 3, MasterFinal())}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

}  // namespace
