// The developer cheats, set as a developer would: `--set CheatManager.<field>=…` on the game scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CheatManager.hpp"
#include "progression/TournamentWorld.hpp"

namespace game {
namespace {

using tournament_test::TournamentWorld;
using tournament_test::WorldOptions;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// Turns field and value pairs into overrides that all address the CheatManager component.
std::vector<platform::FieldOverrideSpec> Cheats(std::vector<std::pair<std::string, Json>> fields) {
  std::vector<platform::FieldOverrideSpec> out;
  for (auto& [field, value] : fields) out.push_back({"CheatManager", field, value});
  return out;
}

// Every switch on, with values unlike the defaults of a fresh record.
std::vector<std::pair<std::string, Json>> EverySwitch() {
  // `cheatsEnabled`, the master switch, is not in this list. Used alone the list must therefore
  // change nothing, and a test that wants the cheats to work has to add that field.
  return {{"cheatInLevel", true},
          {"level", 42},
          {"cheatInLeague", true},
          {"championship", 2},
          {"league", 1},
          {"leaguePos", 2},
          {"cheatInScore", true},
          {"playerScore", 2},
          {"opponentScore", 1},
          {"unlockAllDiscs", true},
          {"finalIndex", 5},
          {"unlockShopFull", true},
          {"cheatInMoney", true},
          {"money", 4321},
          {"cheatInPlayerClothing", true},
          {"playerBodyColorIndex", 4},
          {"playerCapEnabled", true},
          {"playerCapColorIndex", 3},
          {"cheatInOpponentClothing", true},
          {"opponentBodyColorIndex", 6},
          {"opponentTShirtEnabled", true},
          {"opponentTShirtColorIndex", 5}};
}

// Gives each test its own empty folder for player data, so no saved record from another test can
// leak in.
class CheatFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "throwline-cheats-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the X characters in place with a unique ending. It
    // needs a writable buffer, and the name may be copied to `dir` only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    fs::remove_all(dir, ec);
  }
  // Reads the file from disk each time instead of asking the running world, which shows that a
  // value was really written. If the file is missing the text is empty, and the parse throws and
  // fails the test.
  Json Stored(const std::string& key) const {
    std::ifstream in(dir / "data" / (key + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
  }
  fs::path dir;
};

TEST_F(CheatFolder, WithTheMasterSwitchOffNothingChanges) {
  nlohmann::ordered_json plain;
  {
    // The world without cheats lives in its own folder and ends with this block, so its saved data
    // cannot reach the second world.
    WorldOptions options;
    options.playerDataDir = dir / "plain";
    TournamentWorld world(std::move(options));
    plain = world.Data().saved.Record().ToJson();
  }
  WorldOptions options;
  options.playerDataDir = dir / "cheats";
  options.overrides = Cheats(EverySwitch());
  TournamentWorld world(std::move(options));
  EXPECT_TRUE(world.Data().saved.Record().ToJson() == plain);
  // Disc 1 is among those that `finalIndex` 5 would unlock, so it shows whether the cheat got
  // through.
  EXPECT_FALSE(world.Data().saved.DiskSkinUnlockState()[1]);
  const nlohmann::ordered_json before = world.Data().saved.Record().ToJson();
  // Calling the cheats by hand must be stopped by the master switch too, not just the run at
  // start-up.
  world.Data().Single<game::CheatManager>().ProcessCheats();
  EXPECT_TRUE(world.Data().saved.Record().ToJson() == before);
}

TEST_F(CheatFolder, EverySwitchForcesItsValuesAndTheyAreOnDiskAtOnce) {
  auto fields = EverySwitch();
  fields.push_back({"cheatsEnabled", true});
  WorldOptions options;
  options.playerDataDir = dir;
  options.overrides = Cheats(fields);
  TournamentWorld world(std::move(options));
  GameData& data = world.Data();
  EXPECT_EQ(data.saved.Level(), 42);
  EXPECT_EQ(data.saved.CurrentChampionshipIndex(), 2);
  EXPECT_EQ(data.saved.CurrentLeagueIndex(), 1);
  EXPECT_EQ(data.saved.CurrentLeaguePos(), 2);
  EXPECT_EQ(data.saved.PlayerScore(), 2);
  EXPECT_EQ(data.saved.OpponentScore(), 1);
  EXPECT_EQ(data.saved.Money(), 4321);
  // `finalIndex` is an exclusive end: 5 unlocks discs 0 to 4 and leaves 5 to 999 locked.
  for (int i = 0; i < 1000; ++i)
    EXPECT_EQ(data.saved.DiskSkinUnlockState()[static_cast<size_t>(i)], i < 5) << i;

  const ClothingState& player = *data.saved.UserClothingState();
  EXPECT_EQ(player.Body.ItemIndex, 4);
  EXPECT_TRUE(player.Body.UnlockedState) << "the body slot keeps its state";
  EXPECT_EQ(player.Cap.ItemIndex, 3);
  for (ClothingSlot slot : kClothingSlots) {
    EXPECT_TRUE(player.Item(slot).UnlockedState) << "the full shop switches every slot on";
    // The full shop opens items 0 to 8 in each slot and leaves index 9 locked, so the range has a
    // fixed end and is not the whole list.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(player.Item(slot).IsUnlocked(i));
    EXPECT_FALSE(player.Item(slot).IsUnlocked(9));
  }
  const ClothingState& opponents = *data.saved.OpponentClothingState();
  EXPECT_EQ(opponents.Body.ItemIndex, 6);
  EXPECT_TRUE(opponents.TShirt.UnlockedState);
  EXPECT_EQ(opponents.TShirt.ItemIndex, 5);

  // The test has made no save call and the world is still running, so these files can only come
  // from the cheats' own writes. Discs 4 and 5 lie on the two sides of the unlock limit.
  const Json record = Stored("USER_DATA");
  EXPECT_EQ(record["level"], 42);
  EXPECT_EQ(record["money"], 4321);
  EXPECT_EQ(record["currentLeaguePos"], 2);
  EXPECT_EQ(record["diskSkinUnlockState"][4], true);
  EXPECT_EQ(record["diskSkinUnlockState"][5], false);
  // Clothing is kept apart from the main record, with a file for each slot looked at here.
  EXPECT_EQ(Stored("uCap")["UnlockedItemIndex"][8], true);
  EXPECT_EQ(Stored("uGloves")["UnlockedState"], true);
}

TEST_F(CheatFolder, AForcedLevelHoldsAtEveryLevelSetUp) {
  WorldOptions options;
  options.playerDataDir = dir;
  options.overrides = Cheats({{"cheatsEnabled", true}, {"cheatInLevel", true}, {"level", 7}});
  TournamentWorld world(std::move(options));
  EXPECT_EQ(world.Data().saved.Level(), 7);
  // The starting value alone would not show that the level is forced. Three rounds of winning and
  // moving on check that it is 7 again after each new set-up.
  for (int point = 0; point < 3; ++point) {
    world.WinPoint();
    world.Next();
    EXPECT_EQ(world.Data().saved.Level(), 7);
  }
}

TEST_F(CheatFolder, ValuesNoRuleCanPlayWithAreKeptInRange) {
  WorldOptions options;
  options.playerDataDir = dir;
  // The values lie outside the range on both sides, and each is pulled to the nearest end: level
  // -3 becomes 1, league position 99 becomes 3, championship -1 and money -10 become 0.
  options.overrides = Cheats({{"cheatsEnabled", true},
                              {"cheatInLevel", true},
                              {"level", -3},
                              {"cheatInLeague", true},
                              {"leaguePos", 99},
                              {"championship", -1},
                              {"unlockAllDiscs", true},
                              {"finalIndex", 5000},
                              {"cheatInMoney", true},
                              {"money", -10}});
  TournamentWorld world(std::move(options));
  GameData& data = world.Data();
  EXPECT_EQ(data.saved.Level(), 1);
  EXPECT_EQ(data.saved.CurrentLeaguePos(), 3) << "the last position of a league";
  EXPECT_EQ(data.saved.CurrentChampionshipIndex(), 0);
  EXPECT_EQ(data.saved.Money(), 0);
  // An end of 5000 must neither grow the list of 1000 discs nor write past it; it just unlocks up
  // to the last one, 999.
  EXPECT_EQ(data.saved.DiskSkinUnlockState().size(), 1000u);
  EXPECT_TRUE(data.saved.DiskSkinUnlockState()[999]);
}

}  // namespace
}  // namespace game
