// Data the progress displays could not show stops the game as it loads, naming where it is wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameServices.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

namespace fs = std::filesystem;
using screen_test::Json;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// A league bar of four stages with the given line arrays (null: the defaults).
Json BarTemplate(const Json& completed, const Json& shouldComplete) {
  // The stage names given here must match the names of the children built below, since the bar
  // refers to its stages by name.
  Json bar = {{"type", "LeagueProgressBar"}, {"stages", {"S0", "S1", "S2", "S3"}}};
  // A null array leaves the field out altogether, so the component keeps its default instead of
  // reading a null.
  if (!completed.is_null()) bar["solidProgressLineCompletedStates"] = completed;
  if (!shouldComplete.is_null()) bar["solidProgressLineShouldCompleteStates"] = shouldComplete;
  Json children = Json::array();
  for (int i = 0; i < 4; ++i)
    children.push_back(
        {{"name", "S" + std::to_string(i)}, {"components", {{{"type", "LeagueProgressStage"}}}}});
  return {{"name", "Bar"}, {"components", {bar}}, {"children", children}};
}

struct LineCase {
  const char* name;
  // Either array may be null, which stands for the component's default and not for an empty list.
  Json completed, shouldComplete;
  std::string said;  // empty: the bar loads
};

// Tests list their case by name.
inline void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class LeagueBarLines : public ::testing::TestWithParam<LineCase> {};

// Each case writes its bar to a file of its own and loads it through the real template library. A
// good bar must load, and a bad one must throw an error that tells the reader the file, the
// component, the field and the count.
TEST_P(LeagueBarLines, NeedAnEntryForEveryStage) {
  const LineCase& c = GetParam();
  // The string must be writable and end in six X characters, because mkdtemp replaces them in
  // place with a unique ending.
  std::string pattern = (fs::temp_directory_path() / "throwline-lines-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  // The path is taken after mkdtemp has run, since only then does the string hold the real folder
  // name.
  const fs::path folder = pattern;
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is loaded.
  std::ofstream(folder / "bar.json") << BarTemplate(c.completed, c.shouldComplete).dump();
  platform::ComponentRegistry registry;
  // The component types are registered before loading, so the type names in the file can be
  // resolved.
  app::RegisterGameComponents(registry);
  platform::TemplateLibrary library(folder, registry);
  try {
    library.Load("bar.json");
    // This line is reached only if nothing was thrown, which is right only for a case that expects
    // no message.
    EXPECT_TRUE(c.said.empty()) << "loaded";
  } catch (const platform::DataError& e) {
    const std::string message = e.what();
    EXPECT_FALSE(c.said.empty()) << message;
    EXPECT_NE(message.find("bar.json"), std::string::npos) << message;
    EXPECT_NE(message.find("LeagueProgressBar."), std::string::npos) << message;
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
  }
  // Both outcomes arrive here, because a data error is caught above and the checks do not leave
  // the test when they fail.
  fs::remove_all(folder);
}

// One entry for each of the four stages, used wherever an array has to be right.
const Json kFour = {0, 0.3, 0.6, 1};

// Each failing case with given arrays has just one of them short, so the message must name that
// one. With {0, 1} the bar has 2 entries for 4 stages. The last case has a full completed array,
// so loading gets past it and stops at the second array.
INSTANTIATE_TEST_SUITE_P(
    Arrays, LeagueBarLines,
    ::testing::Values(LineCase{"BothComplete", kFour, kFour, ""},
                      LineCase{"TheDefaultsHaveThree", nullptr, nullptr,
                               "solidProgressLineCompletedStates: has 3 entries for 4 stages"},
                      LineCase{
                          "CompletedShort", {0, 1}, kFour, "solidProgressLineCompletedStates: has 2 entries"},
                      LineCase{"ShouldCompleteShort",
                               kFour,
                               {0, 0, 0.5},
                               "solidProgressLineShouldCompleteStates: has 3 entries for 4 stages"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

struct SceneCase {
  const char* name;
  // These replace single fields of the shipped data, each given by object, field and new value.
  std::vector<platform::FieldOverrideSpec> overrides;
  // Every one of these pieces must appear in the error message, in any order.
  std::vector<std::string> said;
};

// Tests list their case by name.
inline void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << c.name;
}

class ProgressDisplaysAtLoad : public ::testing::TestWithParam<SceneCase> {};

// The world loads its data as it is built, so the error is expected from the constructor. A world
// that starts anyway is reported as a failure.
TEST_P(ProgressDisplaysAtLoad, RefuseDataTheyCannotShow) {
  ScreenOptions options;
  options.overrides = GetParam().overrides;
  try {
    ScreenWorld world(options);
    ADD_FAILURE() << "the game started";
  } catch (const platform::DataError& e) {
    for (const auto& word : GetParam().said)
      EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
  }
}

// One championship with four leagues, L0 to L3, which is more than the road on the start screen
// has dots for. The leagues carry just a name.
Json FourLeagues() {
  Json leagues = Json::array();
  for (int i = 0; i < 4; ++i) leagues.push_back({{"LeagueName", "L" + std::to_string(i)}});
  return Json::array({{{"ChampionshipName", "BIG"}, {"Leagues", leagues}}});
}

// One championship whose league has three matches, where the shipped bar has four stages.
Json AThreeMatchLeague() {
  // Names, colours and money all have three entries, so the league agrees with itself and only its
  // length differs from the bar's.
  const Json names = {"A", "B", "C"}, colors = {"#ffffff", "#ffffff", "#ffffff"};
  const Json league = {{"LeagueName", "SHORT"},          {"GameNamePB", names},
                       {"GameNameColorPB", colors},      {"GameNamePreview", names},
                       {"GameNameColorPreview", colors}, {"MoneyForAGame", {10, 20, 30}}};
  return Json::array({{{"ChampionshipName", "SMALL"}, {"Leagues", {league}}}});
}

// In the first case the last match asks for 6 points, and no dot row has 6 dots. The second case
// also shortens DotsStack to three entries, one per match, so that the bar's four stages are what
// stops the loading. The third case must name the championship, BIG, along with its number of
// leagues.
INSTANTIATE_TEST_SUITE_P(
    Data, ProgressDisplaysAtLoad,
    ::testing::Values(SceneCase{"APointsToWinCountWithoutADotRow",
                                {{"GameData", "DotsStack", Json{3, 3, 3, 6}}},
                                {"UI/ScoreUI/Tab/PlayerFlag", "Flag.flagDotsList", "no row of 6 dots",
                                 "DotsStack[3]"}},
                      SceneCase{"LeaguesOfOtherLengthThanTheBar",
                                {{"GameData", "DotsStack", Json{3, 3, 5}},
                                 {"ChampionshipManager", "championshipsList", AThreeMatchLeague()}},
                                {"LeagueProgressBar.stages", "4 stages for the 3 matches"}},
                      SceneCase{"MoreLeaguesThanTheRoadHasDots",
                                {{"ChampionshipManager", "championshipsList", FourLeagues()}},
                                {"UI/StartScreen/ChampionshipProgress", "ChampionshipProgressUI.dots",
                                 "4 leagues of BIG"}}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

}  // namespace
