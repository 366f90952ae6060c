// The championship and league data: the shipped set and how broken data is reported.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/GameServices.hpp"
#include "core/GameData.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/scene/Object.hpp"
#include "progression/ChampionshipManager.hpp"
#include "support/TestPaths.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Builds the shipped scene afresh for each test. `root` keeps the objects alive, and `manager` and
// `gameData` only point into them. Members are destroyed in reverse order, so the scene goes
// before the library, the registry and the engine; keep the declarations in this order.
class ShippedChampionships : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component types must be registered before BuildScene runs, because the scene file refers
    // to them by type name.
    app::RegisterGameComponents(registry);
    library = std::make_unique<platform::TemplateLibrary>(test_support::DataFolder(), registry);
    root = library->BuildScene(library->ReadJson("scene.json"), "scene.json");
    auto managers = root->GetComponentsInChildren<ChampionshipManager>(true);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use `manager`
    // and `gameData` without checking for null.
    ASSERT_EQ(managers.size(), 1u);
    manager = managers[0];
    auto data = root->GetComponentsInChildren<GameData>(true);
    ASSERT_EQ(data.size(), 1u);
    gameData = data[0];
  }
  platform::Engine engine;  // the scene's materials are named through a running engine
  platform::ComponentRegistry registry;
  std::unique_ptr<platform::TemplateLibrary> library;
  std::shared_ptr<platform::Object> root;
  ChampionshipManager* manager = nullptr;
  GameData* gameData = nullptr;
};

TEST_F(ShippedChampionships, SixOrMoreWithTwoWorldCupsAndALeagueForEveryMatch) {
  const auto& list = manager->ChampionshipsList();
  ASSERT_GE(list.size(), 6u);
  int worldCups = 0;
  std::set<int> ids;
  std::set<std::string> names;
  for (const Championship& c : list) {
    worldCups += c.IsWorldCap;
    ids.insert(c.ID);
    names.insert(c.ChampionshipName);
    EXPECT_GE(c.Leagues.size(), 1u) << c.ChampionshipName;
    EXPECT_GE(c.OpponentTeamsNames.size(), 8u) << c.ChampionshipName;
    for (const League& league : c.Leagues) {
      SCOPED_TRACE(c.ChampionshipName + " / " + league.LeagueName);
      // The matches of a league and the entries of `DotsStack` have to agree in number, so adding
      // one to either side means changing the other. The final position is a zero-based index and
      // therefore one less.
      EXPECT_EQ(league.MatchCount(), static_cast<int>(gameData->tuning.DotsStack.size()));
      EXPECT_EQ(league.FinalLeaguePos(), static_cast<int>(gameData->tuning.DotsStack.size()) - 1);
      // Starts at 1 because each prize is compared with the one before it. Equal prizes pass, and
      // a list with fewer than two entries has nothing to compare.
      for (size_t i = 1; i < league.MoneyForAGame.size(); ++i)
        EXPECT_GE(league.MoneyForAGame[i], league.MoneyForAGame[i - 1]) << "a later match pays no less";
    }
  }
  EXPECT_GE(worldCups, 2);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the path begins with "flags/".
  for (const Championship& c : list)
    EXPECT_EQ(c.ChampionshipFlag.rfind("flags/", 0), 0u)
        << c.ChampionshipName << ": a flag picture of its own";
  // A set drops duplicates, so it is smaller than the list as soon as two championships share an
  // ID; the names are checked the same way.
  EXPECT_EQ(ids.size(), list.size()) << "statistics tell championships apart by ID";
  EXPECT_EQ(names.size(), list.size());
  // The three leagues of an ordinary championship dress the opponents by their league index.
  EXPECT_EQ(list[0].Leagues.size(), 3u);
}

TEST_F(ShippedChampionships, TheFirstIsTheDefaultChampionship) {
  const Championship& first = manager->ChampionshipsList().front();
  // Default-constructed objects carry the values built into the code. The first shipped
  // championship has to repeat them, so a change to either the defaults or the data file must be
  // made in both.
  const Championship fresh;
  const League freshLeague;
  EXPECT_FALSE(first.IsWorldCap);
  EXPECT_EQ(first.ChampionshipName, fresh.ChampionshipName);
  EXPECT_EQ(first.OpponentTeamsNames, fresh.OpponentTeamsNames);
  ASSERT_EQ(fresh.OpponentTeamsNames.size(), 22u);
  EXPECT_EQ(fresh.OpponentTeamsNames.front(), "小朋友");
  EXPECT_EQ(fresh.OpponentTeamsNames.back(), "肠粉");
  const League& amateur = first.Leagues.front();
  EXPECT_EQ(amateur.LeagueName, freshLeague.LeagueName);
  EXPECT_EQ(amateur.GameNamePB, freshLeague.GameNamePB);
  EXPECT_EQ(amateur.GameNamePreview, freshLeague.GameNamePreview);
  EXPECT_EQ(amateur.MoneyForAGame, (std::vector<int>{25, 50, 75, 100}));
  EXPECT_EQ(amateur.GameNameColorPB, freshLeague.GameNameColorPB);
  EXPECT_EQ(amateur.GameNameColorPB.back(), League::kRed);
}

TEST_F(ShippedChampionships, IndexesWrapOverTheLists) {
  const auto& list = manager->ChampionshipsList();
  // Signed, so that indexes below zero can be asked for as well.
  const long long n = static_cast<long long>(list.size());
  EXPECT_EQ(manager->ChampionshipAt(n), &list[0]);
  EXPECT_EQ(manager->ChampionshipAt(n + 2), &list[2]);
  // An index below zero counts back from the end. The % operator alone would give -1 here and not
  // the last position.
  EXPECT_EQ(manager->ChampionshipAt(-1), &list.back());
  // The first championship has three leagues, so index 4 wraps to 4 mod 3 = 1, the second league.
  EXPECT_EQ(ChampionshipManager::LeagueOf(list[0], 4), &list[0].Leagues[1]);
  // The two "final" values differ in kind: FinalChampionship is the number of championships, one
  // past the last index, while FinalLeague is the last index itself, 2 for three leagues.
  EXPECT_EQ(manager->FinalChampionship(), n);
  EXPECT_EQ(list[0].FinalLeague(), 2);
}

struct BrokenCase {
  const char* name;
  Json championship;               // the file championships/c.json
  std::vector<std::string> words;  // the error names these
};

// Tests list their case by name.
inline void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenChampionship : public ::testing::TestWithParam<BrokenCase> {};

// A league with a name and nothing else, used where the fault lies in another field of the
// championship.
Json GoodLeague() {
  return Json{{"LeagueName", "L"}};
}

TEST_P(BrokenChampionship, StopsTheGameWithAnErrorNamingTheFileAndTheField) {
  std::string pattern = (fs::temp_directory_path() / "throwline-champ-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates the folder, so it needs a writable buffer.
  // Each case gets a folder of its own, and tests running side by side do not overwrite each
  // other's files.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  fs::create_directories(folder / "championships");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the library reads it.
  std::ofstream(folder / "championships" / "c.json") << GetParam().championship.dump();
  // Written for each case, though only LeagueFileMismatched refers to it. Its list of two prizes
  // is too short, and the error must name this file and not c.json.
  std::ofstream(folder / "championships" / "league.json")
      << Json{{"LeagueName", "X"}, {"MoneyForAGame", {1, 2}}}.dump();
  // Json::array spells out the lists, because nested braces that hold pairs beginning with a
  // string are read as an object.
  const Json scene = {
      {"objects",
       Json::array({{{"name", "Managers"},
                     {"components", Json::array({{{"type", "ChampionshipManager"},
                                                  {"championshipsList", {"championships/c.json"}}}})}}})}};
  platform::ComponentRegistry registry;
  registry.Register<ChampionshipManager>();
  platform::TemplateLibrary library(folder, registry);
  try {
    library.BuildScene(scene, "scene.json");
    // ADD_FAILURE records the failure and carries on, so the folder is still removed below.
    ADD_FAILURE() << "no error";
  } catch (const platform::DataError& e) {
    const std::string message = e.what();
    // The message must name the scene file as well as the words of the case, so that a reader can
    // follow the error from the scene to the broken file and its field.
    EXPECT_NE(message.find("scene.json"), std::string::npos) << message;
    for (const auto& word : GetParam().words) EXPECT_NE(message.find(word), std::string::npos) << message;
  }
  // With an error_code, a cleanup that fails does not throw and cannot fail a test that has
  // passed.
  std::error_code ec;
  fs::remove_all(folder, ec);
}

// NegativePrize lists four prizes, as many as the shipped amateur league, so only the sign is
// wrong; MoneyListTooShort has three and StageColoursTooLong five colours. EmptyTeamName expects
// "[1]", the zero-based place of the empty string in {"a", ""}.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenChampionship,
    ::testing::Values(
        BrokenCase{"NoLeagues", {{"ChampionshipName", "A"}}, {"c.json", "Leagues"}},
        BrokenCase{"NoTeams",
                   {{"Leagues", {GoodLeague()}}, {"OpponentTeamsNames", Json::array()}},
                   {"c.json", "OpponentTeamsNames"}},
        BrokenCase{"RepeatedTeam",
                   {{"Leagues", {GoodLeague()}}, {"OpponentTeamsNames", {"a", "b", "a"}}},
                   {"c.json", "\"a\""}},
        BrokenCase{"EmptyTeamName",
                   {{"Leagues", {GoodLeague()}}, {"OpponentTeamsNames", {"a", ""}}},
                   {"c.json", "[1]"}},
        BrokenCase{"MoneyListTooShort",
                   {{"Leagues", {{{"LeagueName", "L"}, {"MoneyForAGame", {1, 2, 3}}}}}},
                   {"c.json", "MoneyForAGame"}},
        BrokenCase{
            "StageColoursTooLong",
            {{"Leagues", {{{"GameNameColorPB", {"#ff0000", "#ff0000", "#ff0000", "#ff0000", "#ff0000"}}}}}},
            {"c.json", "GameNameColorPB"}},
        BrokenCase{
            "NegativePrize", {{"Leagues", {{{"MoneyForAGame", {1, -2, 3, 4}}}}}}, {"c.json", "negative"}},
        BrokenCase{"LeagueFileMismatched",
                   {{"Leagues", {"championships/league.json"}}},
                   {"league.json", "MoneyForAGame"}},
        BrokenCase{"MissingLeagueFile", {{"Leagues", {"championships/none.json"}}}, {"none.json"}},
        BrokenCase{"UnknownField", {{"Leagues", {GoodLeague()}}, {"Colour", 1}}, {"c.json", "Colour"}},
        BrokenCase{"MissingFlagPicture",
                   {{"Leagues", {GoodLeague()}}, {"ChampionshipFlag", "flags/none.png"}},
                   {"c.json", "ChampionshipFlag", "flags/none.png"}},
        BrokenCase{"FlagOutsideTheDataFolder",
                   {{"Leagues", {GoodLeague()}}, {"ChampionshipFlag", "../flags/usa.png"}},
                   {"c.json", "ChampionshipFlag", "inside the data folder"}},
        BrokenCase{
            "WrongType", {{"Leagues", {GoodLeague()}}, {"IsWorldCap", "yes"}}, {"c.json", "IsWorldCap"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the championship file itself is absent, whereas MissingLeagueFile has a championship that
// points to an absent league. The test writes nothing to disk, so it has no folder to remove.
TEST(BrokenChampionshipFile, AMissingChampionshipFileIsNamed) {
  platform::ComponentRegistry registry;
  registry.Register<ChampionshipManager>();
  platform::TemplateLibrary library(fs::temp_directory_path(), registry);
  const Json scene = {
      {"objects", Json::array({{{"name", "M"},
                                {"components", Json::array({{{"type", "ChampionshipManager"},
                                                             {"championshipsList", {"no/such.json"}}}})}}})}};
  try {
    library.BuildScene(scene, "scene.json");
    ADD_FAILURE() << "no error";
  } catch (const platform::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("no/such.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace game
