// The road to the next world cup on the start screen, for championship lists made for the test.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Image.hpp"
#include "progression/Championship.hpp"
#include "progression/ChampionshipProgressBarDot.hpp"
#include "progression/ChampionshipProgressUI.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using screen_test::Json;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// Checks which two championships the start screen's road joins, which league each dot marks, and
// when the tab comes up at all. Each road case swaps its own championship list and player position
// into a screen world, lets time pass, then reads flags and dots back from the scene. Championship
// builds the list entries, and Letter turns a dot into one character so that a whole row compares
// as a string. Two further tests cover the wrap-around search by itself and a showing cancelled
// before it is due.
constexpr const char* kRoad = "UI/StartScreen/ChampionshipProgress";

// A championship of the test: its flag is a picture of the shipped data, `leagues` leagues.
Json Championship(const std::string& flag, bool worldCup = false, int leagues = 3) {
  // Starting from an explicit array keeps the value a list even for zero leagues; a default Json
  // would be null.
  Json list = Json::array();
  for (int i = 0; i < leagues; ++i) list.push_back(Json{{"LeagueName", flag + std::to_string(i)}});
  // The flag text is both the name and the file stem, so a case that expects "usa" is compared
  // with "flags/usa.png".
  return Json{{"ChampionshipName", flag},
              {"ChampionshipFlag", "flags/" + flag + ".png"},
              {"IsWorldCap", worldCup},
              {"Leagues", list}};
}

struct RoadCase {
  const char* name;
  std::vector<Json> championships;
  // Both are zero-based: championship 1 with league 0 is the first league of the second entry.
  int championship, league;
  // The road's flags and dots ("p" passed, "c" current, "n" ahead, "-" hidden); empty flags: the
  // world-cup tab instead.
  std::string first, second, dots;
};

// Tests list their case by name.
inline void PrintTo(const RoadCase& c, std::ostream* os) {
  *os << c.name;
}

class ChampionshipRoad : public ::testing::TestWithParam<RoadCase> {};

// A hidden dot is answered before its tint is looked at, since its colour says nothing then. A
// tint that matches none of the dot's three colours gives '?', which no expected row contains, so
// the comparison fails and shows which dot it was.
char Letter(const game::ChampionshipProgressBarDot& dot) {
  if (!dot.GetObject().ActiveSelf()) return '-';
  const platform::Color tint = dot.dotStateImage->color;
  if (tint == dot.passedLeague) return 'p';
  if (tint == dot.currentLeague) return 'c';
  if (tint == dot.nextLeague) return 'n';
  return '?';
}

TEST_P(ChampionshipRoad, ShowsWhereThePlayerStands) {
  const RoadCase& c = GetParam();
  ScreenOptions options;
  // The vector becomes one JSON array that stands in for the manager's list, so the indexes saved
  // below count within the case's list.
  options.overrides = {{"ChampionshipManager", "championshipsList", Json(c.championships)}};
  options.save = [&](game::UserData& d) {
    d.level = 11;
    d.currentChampionshipIndex = c.championship;
    d.currentLeagueIndex = c.league;
  };
  ScreenWorld world(options);
  const std::string tab = std::string(kRoad) + "/Tab";
  EXPECT_FALSE(world.Shown(tab)) << "the road comes a moment after the start screen";
  // The tab must still be hidden right after the world is built, and be up once this wait is over.
  world.Seconds(1.6);
  ASSERT_TRUE(world.Shown(tab));
  // In the world cup there are no flags or dots to compare, so the case ends after checking that
  // exactly one of the two views is shown.
  if (c.first.empty()) {
    EXPECT_TRUE(world.Shown(tab + "/WorldCup"));
    EXPECT_FALSE(world.Shown(tab + "/Road"));
    return;
  }
  EXPECT_TRUE(world.Shown(tab + "/Road"));
  EXPECT_FALSE(world.Shown(tab + "/WorldCup"));
  auto sprite = [&](const char* flag) {
    return world.Find(tab + "/Road/" + flag)->GetComponent<platform::Image>()->sprite;
  };
  EXPECT_EQ(sprite("FirstFlag"), "flags/" + c.first + ".png");
  EXPECT_EQ(sprite("SecondFlag"), "flags/" + c.second + ".png");
  auto* road = world.Find(kRoad)->GetComponent<game::ChampionshipProgressUI>();
  std::string dots;
  // Letters are joined in the order of the road's own list, so a reordered list fails even if each
  // dot is tinted correctly.
  for (auto& dot : road->dots) dots += Letter(*dot);
  EXPECT_EQ(dots, c.dots);
}

// A row has six dots, three for each flag. With two leagues in usa, one in brazil and the player
// in brazil's first, usa gives "pp-" and brazil "c--", hence "pp-c--". The case name becomes the
// test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Lists, ChampionshipRoad,
    ::testing::Values(
        RoadCase{"FirstOfTheTwoBeforeTheWorldCup",
                 {Championship("usa"), Championship("brazil"), Championship("world_cup", true)},
                 0,
                 1,
                 "usa",
                 "brazil",
                 "pcnnnn"},
        RoadCase{"SecondOfTheTwo",
                 {Championship("usa"), Championship("brazil"), Championship("world_cup", true)},
                 1,
                 0,
                 "usa",
                 "brazil",
                 "pppcnn"},
        RoadCase{"InTheWorldCup",
                 {Championship("usa"), Championship("brazil"), Championship("world_cup", true)},
                 2,
                 0,
                 "",
                 "",
                 ""},
        // The two before the world cup would be brazil and japan: the player in usa sees usa's road.
        RoadCase{"NeitherOfTheTwo",
                 {Championship("usa"), Championship("brazil"), Championship("japan"),
                  Championship("world_cup", true)},
                 0,
                 2,
                 "usa",
                 "brazil",
                 "ppcnnn"},
        // No world cup anywhere: the search goes round once, and the road leads to the next one.
        RoadCase{"NoWorldCup",
                 {Championship("usa"), Championship("brazil"), Championship("japan")},
                 2,
                 1,
                 "japan",
                 "usa",
                 "pcnnnn"},
        RoadCase{
            "FewerLeaguesThanDots",
            {Championship("usa", false, 2), Championship("brazil", false, 1), Championship("star_cup", true)},
            1,
            0,
            "usa",
            "brazil",
            "pp-c--"}),
    [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

// From index 2 of four the search has to wrap past the end to reach 1. With no world cup, or an
// empty list, it must stop with nullopt rather than go round forever.
TEST(ChampionshipRoadSearch, FindsTheNextWorldCupWithinOneLap) {
  std::vector<game::Championship> list(4);
  list[1].IsWorldCap = true;
  EXPECT_EQ(game::ChampionshipProgressUI::NextWorldCup(list, 1), 1) << "a lap round to itself";
  EXPECT_EQ(game::ChampionshipProgressUI::NextWorldCup(list, 2), 1);
  list[1].IsWorldCap = false;
  EXPECT_EQ(game::ChampionshipProgressUI::NextWorldCup(list, 0), std::nullopt);
  EXPECT_EQ(game::ChampionshipProgressUI::NextWorldCup({}, 0), std::nullopt);
}

TEST(ChampionshipRoadSearch, HidingTheRoadDropsAShowingStillPending) {
  ScreenOptions options;
  options.save = [](game::UserData& d) { d.level = 11; };
  ScreenWorld world(options);
  auto* road = world.Find(kRoad)->GetComponent<game::ChampionshipProgressUI>();
  road->DelayedActivateTab(false, 0.0f);
  // Longer than the 1.6 s after which the road cases find the tab shown, so a showing left pending
  // would have come by now.
  world.Seconds(2.0);
  EXPECT_FALSE(world.Shown(std::string(kRoad) + "/Tab")) << "closed before it came";
}

}  // namespace
