// The save files as the game itself uses them: the shared record writes through to the player's
// data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/save/FileSaveStore.hpp"
#include "progression/TournamentWorld.hpp"

namespace game {
namespace {

using nlohmann::ordered_json;
using tournament_test::TournamentWorld;
using tournament_test::WorldOptions;
namespace fs = std::filesystem;

class SaveGameData : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "throwline-gamedata-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::unique_ptr<TournamentWorld> Start() {
    WorldOptions options;
    options.playerDataDir = dir;
    return std::make_unique<TournamentWorld>(std::move(options));
  }
  ordered_json Stored(const std::string& key) const {
    std::ifstream in(dir / "data" / (key + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return ordered_json::parse(text.str());
  }
  void Write(const std::string& key, const std::string& text) const {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / (key + ".json"), std::ios::trunc) << text;
  }
  fs::path dir;
};

TEST_F(SaveGameData, AFirstStartWritesTheRecordAndEveryClothingFile) {
  auto world = Start();
  EXPECT_EQ(Stored("USER_DATA")["dataVersion"], 7);
  for (const char* key : {"UserClothes", "OpponentClothes", "uBody", "uShorts", "uTShirt", "uBoots", "uCap",
                          "uGloves", "oBody", "oShorts", "oTShirt", "oBoots", "oCap", "oGloves"})
    EXPECT_TRUE(fs::exists(dir / "data" / (std::string(key) + ".json"))) << key;
  EXPECT_EQ(Stored("oBody")["ItemIndex"], 1);
  EXPECT_NE(dynamic_cast<FileSaveStore*>(&world->Data().saved.GetStore()), nullptr);
}

TEST_F(SaveGameData, EveryProgressPropertyAndTheDiscSkinsAreOnDiskAtOnce) {
  auto world = Start();
  GameData& data = world->Data();
  data.saved.SetMoney(321);
  EXPECT_EQ(Stored("USER_DATA")["money"], 321);
  data.saved.SetCurrentDiskSkin(6);
  EXPECT_EQ(Stored("USER_DATA")["currentDiskSkin"], 6) << "a picked disc skin is saved at once";
  std::vector<bool> skins = data.saved.DiskSkinUnlockState();
  skins[6] = true;
  data.saved.SetDiskSkinUnlockState(skins);
  EXPECT_EQ(Stored("USER_DATA")["diskSkinUnlockState"][6], true) << "a won disc skin is saved at once";
  world.reset();
  world = Start();
  EXPECT_EQ(world->Data().saved.CurrentDiskSkin(), 6);
  EXPECT_TRUE(world->Data().saved.DiskSkinUnlockState()[6]);
  EXPECT_EQ(world->Data().saved.Money(), 321);
}

TEST_F(SaveGameData, ARestartResumesTheSameMatchWithTheSameScore) {
  auto world = Start();
  world->WinPoint();
  world->Next();
  world->LosePoint();
  world->Next();
  world->WinPoint();
  world->Next();
  GameData& before = world->Data();
  const int level = before.saved.Level(), player = before.saved.PlayerScore(),
            opponent = before.saved.OpponentScore();
  const std::string name = before.saved.OpponentTeamName();
  ASSERT_EQ(player, 2);
  ASSERT_EQ(opponent, 1);
  world.reset();
  world = Start();
  EXPECT_EQ(world->Data().saved.Level(), level);
  EXPECT_EQ(world->Data().saved.PlayerScore(), player);
  EXPECT_EQ(world->Data().saved.OpponentScore(), opponent);
  EXPECT_EQ(world->Data().saved.OpponentTeamName(), name);
}

TEST_F(SaveGameData, AnOldRecordWithoutClothesGetsTheDefaultClothesOnDisk) {
  Write("USER_DATA", R"({"dataVersion":2,"level":14,"zone":1,"bestScore":0,"attempt":3,"sound":true,
    "vibration":false,"enterCap":0,"sueccessCap":0,"failCap":0,"enterlevel":1,"sueccesslevel":1,"faillevel":1,
    "enterWorldCap":0,"sueccessWorldCap":0,"failWorldCap":0,"colorIndex":0,"currentChampionshipIndex":0,
    "currentLeagueIndex":0,"currentLeaguePos":1,"playerTeamName":"Old","opponentTeamName":"t2","money":80,
    "playerScore":1,"opponentScore":1,"gameNumber":2,"tournamentNumber":1})");
  auto world = Start();
  GameData& data = world->Data();
  EXPECT_EQ(data.saved.Level(), 14);
  EXPECT_EQ(data.saved.PlayerTeamName(), "Old");
  EXPECT_EQ(data.saved.Money(), 80);
  ASSERT_NE(data.saved.UserClothingState(), nullptr);
  ASSERT_NE(data.saved.OpponentClothingState(), nullptr);
  EXPECT_TRUE(fs::exists(dir / "data" / "uBody.json"));
  EXPECT_EQ(Stored("USER_DATA")["dataVersion"], 7);
  EXPECT_EQ(Stored("USER_DATA")["playerTeamName"], "Old");
}

TEST_F(SaveGameData, ADamagedRecordNeverStopsTheGameAndIsKeptForThePlayer) {
  const std::string damaged = R"({"dataVersion":7,"level":-5,"money":"lots","playerTeamName":"Keep")";
  Write("USER_DATA", damaged);
  auto world = Start();
  EXPECT_EQ(world->Data().saved.Level(), 1);
  EXPECT_GT(world->engine.Log().ErrorCount(), 0);
  std::ifstream in(dir / "data" / "USER_DATA.json.bad");
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), damaged);
  // The game plays on and saves as usual.
  world->WinPoint();
  EXPECT_EQ(Stored("USER_DATA")["playerScore"], 1);
}

TEST(SaveBatch, ARuleThatMovesSeveralCountersWritesTheRecordOnce) {
  TournamentWorld world;
  GameData& data = world.Data();
  const int writes = world.store->Writes();
  {
    auto outer = data.saved.Batch();
    data.saved.SetMoney(5);
    {
      auto inner = data.saved.Batch();
      data.saved.SetGameNumber(9);
      data.saved.SetCurrentLeaguePos(2);
    }
    EXPECT_EQ(world.store->Writes(), writes) << "nothing is written while a batch is open";
    data.saved.SetPlayerScore(1);
  }
  EXPECT_EQ(world.store->Writes(), writes + 1);
  const auto stored = world.store->Read();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->money, 5);
  EXPECT_EQ(stored->gameNumber, 9);
  EXPECT_EQ(stored->currentLeaguePos, 2);
  EXPECT_EQ(stored->playerScore, 1);
  { auto idle = data.saved.Batch(); }
  EXPECT_EQ(world.store->Writes(), writes + 1) << "a batch without changes writes nothing";
}

TEST(SaveBatch, SettlingAMatchWritesTheRecordOnce) {
  WorldOptions options;
  options.save = [](UserData& d) {
    d.level = 20;
    d.playerScore = 2;
  };
  TournamentWorld world(std::move(options));
  world.WinPoint();
  const int writes = world.store->Writes();
  world.Data().match.GameState = GameState::GameWin;
  world.Core().CheckScore();
  EXPECT_EQ(world.store->Writes(), writes + 1);
  EXPECT_EQ(world.Data().saved.CurrentLeaguePos(), 1);
}

}  // namespace
}  // namespace game
