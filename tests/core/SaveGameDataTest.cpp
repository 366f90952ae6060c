// The save files as the game itself uses them: the shared record writes through to the player's
// data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/save/FileSaveStore.hpp"
#include "core/save/SaveCommit.hpp"
#include "economy/ChestRoomProcessor.hpp"
#include "field/GameInput.hpp"
#include "platform/storage/Storage.hpp"
#include "progression/TournamentWorld.hpp"
#include "support/TestPaths.hpp"

namespace game {
namespace {

using nlohmann::ordered_json;
using tournament_test::TournamentWorld;
using tournament_test::WorldOptions;
namespace fs = std::filesystem;

// Gives each test its own player data folder. Two worlds started one after the other on that
// folder stand for a game that is closed and opened again.
class SaveGameData : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp needs the six X at the end and replaces them in place, so it is given the string's
    // own writable buffer.
    std::string pattern = (fs::temp_directory_path() / "throwline-gamedata-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // The error_code form does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Returned by pointer so that a test can end the world with reset() and start another on the
  // same files.
  std::unique_ptr<TournamentWorld> Start() {
    WorldOptions options;
    options.playerDataDir = dir;
    return std::make_unique<TournamentWorld>(std::move(options));
  }
  // A missing file reads as empty text, which parse rejects with an exception, so the test fails
  // instead of comparing against nothing.
  ordered_json Stored(const std::string& key) const {
    std::ifstream in(dir / "data" / (key + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return ordered_json::parse(text.str());
  }
  // Meant for use before Start, when the game has not made its data folder yet, so the folder is
  // created here.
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
  // Confirms that a world given a folder really runs on the file store, which the other tests of
  // this fixture rely on.
  EXPECT_NE(dynamic_cast<FileSaveStore*>(&world->Data().saved.GetStore()), nullptr);
}

// No save is asked for between a setter and the read of the file, so each setter has to write by
// itself.
TEST_F(SaveGameData, EveryProgressPropertyAndTheDiscSkinsAreOnDiskAtOnce) {
  auto world = Start();
  GameData& data = world->Data();
  data.saved.SetMoney(321);
  EXPECT_EQ(Stored("USER_DATA")["money"], 321);
  data.saved.SetCurrentDiskSkin(6);
  EXPECT_EQ(Stored("USER_DATA")["currentDiskSkin"], 6) << "a picked disc skin is saved at once";
  // Works on a copy: changing an entry does nothing to the saved progress until the whole list is
  // handed back.
  std::vector<bool> skins = data.saved.DiskSkinUnlockState();
  skins[6] = true;
  data.saved.SetDiskSkinUnlockState(skins);
  EXPECT_EQ(Stored("USER_DATA")["diskSkinUnlockState"][6], true) << "a won disc skin is saved at once";
  // Ends the old world first. Assigning straight from Start() would build the second one while the
  // first still has the folder in use.
  world.reset();
  world = Start();
  EXPECT_EQ(world->Data().saved.CurrentDiskSkin(), 6);
  EXPECT_TRUE(world->Data().saved.DiskSkinUnlockState()[6]);
  EXPECT_EQ(world->Data().saved.Money(), 321);
}

// Two points won and one lost leave the match at 2 to 1, one short of the third point that would
// end it, so there is an unfinished match to resume.
TEST_F(SaveGameData, ARestartResumesTheSameMatchWithTheSameScore) {
  auto world = Start();
  world->WinPoint();
  world->Next();
  world->LosePoint();
  world->Next();
  world->WinPoint();
  world->Next();
  GameData& before = world->Data();
  // Copied out now, because the reference to the old world's data is dead after the reset below.
  const int level = before.saved.Level(), player = before.saved.PlayerScore(),
            opponent = before.saved.OpponentScore();
  const std::string name = before.saved.OpponentTeamName();
  // Makes sure the score is not 0 to 0, which a start that had lost the record would show as well.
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
  // A version 2 record holds no section progress, disc skins or scene colours. The line breaks in
  // the raw string are plain JSON whitespace.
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
  // The old record says nothing about clothes, so both states have to come from the load.
  ASSERT_NE(data.saved.UserClothingState(), nullptr);
  ASSERT_NE(data.saved.OpponentClothingState(), nullptr);
  EXPECT_TRUE(fs::exists(dir / "data" / "uBody.json"));
  EXPECT_EQ(Stored("USER_DATA")["dataVersion"], 7);
  EXPECT_EQ(Stored("USER_DATA")["playerTeamName"], "Old");
}

// The bad record is replaced by defaults, the problem is logged, and the original text is kept in
// a file beside it.
TEST_F(SaveGameData, ADamagedRecordNeverStopsTheGameAndIsKeptForThePlayer) {
  // The closing brace is missing, so the text does not parse at all. The negative level and the
  // worded money would be wrong values even if it did.
  const std::string damaged = R"({"dataVersion":7,"level":-5,"money":"lots","playerTeamName":"Keep")";
  Write("USER_DATA", damaged);
  auto world = Start();
  EXPECT_EQ(world->Data().saved.Level(), 1);
  EXPECT_GT(world->engine.Log().ErrorCount(), 0);
  // Read as raw text and not through Stored, which would throw on it. The copy must match byte for
  // byte.
  std::ifstream in(dir / "data" / "USER_DATA.json.bad");
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), damaged);
  // The game plays on and saves as usual.
  world->WinPoint();
  // The score counts up from the default 0, so this also shows that play went on from a fresh
  // record.
  EXPECT_EQ(Stored("USER_DATA")["playerScore"], 1);
}

// Batches nest, and the write waits for the outermost one to close. Here three setters outside and
// inside the inner batch and a fourth after it end in a single write.
TEST(SaveBatch, ARuleThatMovesSeveralCountersWritesTheRecordOnce) {
  TournamentWorld world;
  GameData& data = world.Data();
  // Counts are taken relative to this number, since starting the world may already have written.
  const int writes = world.store->Writes();
  {
    // The batch lasts as long as this object, so the braces around it decide when the write
    // happens. Dropping the variable would close the batch at once.
    auto outer = data.saved.Batch();
    data.saved.SetMoney(5);
    {
      // Closing this one must not write, because the outer batch is still open.
      auto inner = data.saved.Batch();
      data.saved.SetGameNumber(9);
      data.saved.SetCurrentLeaguePos(2);
    }
    EXPECT_EQ(world.store->Writes(), writes) << "nothing is written while a batch is open";
    data.saved.SetPlayerScore(1);
  }
  EXPECT_EQ(world.store->Writes(), writes + 1);
  // Reads back what the store was given, to show that the one write carries the values of both
  // levels.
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
  // Adjusts the stored record the world starts from, leaving the player one point short of winning
  // the match.
  options.save = [](UserData& d) {
    d.level = 20;
    d.playerScore = 2;
  };
  TournamentWorld world(std::move(options));
  world.WinPoint();
  // Taken after the point is won, so only the writes of the settling itself are counted.
  const int writes = world.store->Writes();
  // The state is set by hand so that CheckScore has a won match to settle.
  world.Data().match.GameState = GameState::GameWin;
  world.Core().CheckScore();
  EXPECT_EQ(world.store->Writes(), writes + 1);
  // The moved league position shows that the match was really settled, so the single write is not
  // that of a call that did nothing.
  EXPECT_EQ(world.Data().saved.CurrentLeaguePos(), 1);
}

// --- One write per settled event ---------------------------------------------------------------

// An event of play that changes the record, the state it happens in, and how often it may write the
// record and the clothing files.
struct EventCase {
  // Used as the test's name, so it has to be unique and hold only letters, digits and underscores.
  const char* name;
  std::function<void(UserData&)> save;           // the stored record the game starts from
  std::function<void(TournamentWorld&)> before;  // leads up to the event (its writes not counted)
  std::function<void(TournamentWorld&)> event;
  GameState stateBefore;  // what the lead-up decided, checked
  // An exact number and not an upper limit: a missing write fails like a repeated one.
  int recordWrites;
  // Compared exactly with the counting store. On disk only zero is used, meaning that no clothing
  // file may change.
  int clothesWrites;
};

void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.name;
}

// The save keys of the two clothing states and their twelve items.
std::vector<std::string> ClothingFileKeys() {
  // The keys are taken from the game's own ClothingKeys, so the test follows them if they are
  // renamed.
  const ClothingKeys keys;
  std::vector<std::string> all = {keys.userClothes, keys.opponentClothes};
  all.insert(all.end(), keys.user.begin(), keys.user.end());
  all.insert(all.end(), keys.opponent.begin(), keys.opponent.end());
  return all;
}

// This and the functions below are the building blocks of the table of cases, named so that a row
// reads as a short story.
void Nothing(UserData&) {}
void Play(TournamentWorld& w) {
  w.Play();
}
void WinPoint(TournamentWorld& w) {
  w.WinPoint();
}
void LosePoint(TournamentWorld& w) {
  w.LosePoint();
}
// With 2 points, the next one won is the third and ends the match as GameWin.
void MatchPoint(UserData& d) {
  d.playerScore = 2;
}
void MatchPointAgainst(UserData& d) {
  d.opponentScore = 2;
}
// At league position 3 a match goes on longer: the player has 4 points and the next one gives
// LeagueWin.
void LeagueFinalPoint(UserData& d) {
  d.currentLeaguePos = 3;
  d.playerScore = 4;
}
// Both tests below run every case, once against a store that counts its writes and once against
// real files.
class SettledEvent : public ::testing::TestWithParam<EventCase> {};

TEST_P(SettledEvent, WritesTheRecordOnceAndLeavesItCurrent) {
  const EventCase& c = GetParam();
  WorldOptions options;
  options.save = c.save;
  TournamentWorld world(std::move(options));
  c.before(world);
  // Checks the lead-up before anything is counted, so a case that starts from the wrong state is
  // not mistaken for a wrong number of writes.
  EXPECT_EQ(world.Data().match.GameState, c.stateBefore);
  // Taken after the lead-up, which writes too. Only the differences belong to the event.
  const int records = world.store->Writes(), clothes = world.store->ClothesWrites();
  c.event(world);
  EXPECT_EQ(world.store->Writes() - records, c.recordWrites);
  EXPECT_EQ(world.store->ClothesWrites() - clothes, c.clothesWrites);
  const auto stored = world.store->Read();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->ToJson(), world.Data().saved.Record().ToJson())
      << "the record on disk is the one in play";
}

// The same events played on the player's data folder, counted where the files are written: the record
// once, every clothing file whose text changed once and no other, no journal left behind.
TEST_P(SettledEvent, WritesOnlyTheChangedFilesOnceOnTheDisk) {
  const EventCase& c = GetParam();
  const fs::path folder = test_support::NewTempFolder("settled-event");
  {
    WorldOptions options;
    options.playerDataDir = folder;
    TournamentWorld world(std::move(options));
    {
      SavedProgress& saved = world.Data().saved;
      // Changes the live record through its reference, and the Save that follows puts it on disk
      // before the lead-up begins.
      c.save(saved.Record());
      saved.Save();
    }
    c.before(world);
    EXPECT_EQ(world.Data().match.GameState, c.stateBefore);
    const platform::Storage& storage = world.engine.Require<platform::Storage>();
    const std::string record = SettingsUtils::FileOf(UserData::USER_DATA_KEY);
    // The text is optional because a file may not exist. One that the event creates then also
    // counts as changed.
    std::vector<std::pair<std::string, std::optional<std::string>>> clothes;
    for (const std::string& key : ClothingFileKeys())
      clothes.emplace_back(key, storage.ReadText(SettingsUtils::FileOf(key)));
    // Runs parallel to the list of texts: the same index means the same file in both.
    std::vector<int> writesBefore;
    for (const auto& [key, text] : clothes)
      writesBefore.push_back(storage.Writes(SettingsUtils::FileOf(key)));
    const int recordWrites = storage.Writes(record);

    c.event(world);
    EXPECT_EQ(storage.Writes(record) - recordWrites, c.recordWrites);
    int changed = 0;
    for (size_t i = 0; i < clothes.size(); ++i) {
      const fs::path file = SettingsUtils::FileOf(clothes[i].first);
      // Whether a file should have been written is decided by its text before and after, so the
      // table need not name the files of each event.
      const bool differs = storage.ReadText(file) != clothes[i].second;
      changed += differs;
      // A changed file must be written exactly once, and an unchanged one not at all, not even
      // with the same text.
      EXPECT_EQ(storage.Writes(file) - writesBefore[i], differs ? 1 : 0) << clothes[i].first;
    }
    // A clothesWrites of 1 does not tell how many of the fourteen files changed, so only zero can
    // be held against the count.
    if (c.clothesWrites == 0) {
      EXPECT_EQ(changed, 0);
    }
    EXPECT_FALSE(fs::exists(folder / SettingsUtils::FileOf(SaveCommit::kJournalKey)));
    EXPECT_EQ(ordered_json::parse(*storage.ReadText(record)), world.Data().saved.Record().ToJson())
        << "the record on disk is the one in play";
  }
  // Comes after the inner block, so the world is gone before its folder is removed.
  fs::remove_all(folder);
}

// The state in a row is the one before the event. MatchWon therefore lists PlayerScored, since its
// lead-up only presses Play, while MatchSettledAndNextLevel wins the third point in the lead-up
// and lists GameWin. The rows that settle a finished match or league are the ones that also write
// clothes.
INSTANTIATE_TEST_SUITE_P(
    Play, SettledEvent,
    ::testing::Values(
        EventCase{"PlayPressed", Nothing, [](TournamentWorld&) {}, &Play, GameState::PlayerScored, 1, 0},
        EventCase{"PointWon", Nothing, &Play, &WinPoint, GameState::PlayerScored, 1, 0},
        EventCase{"MatchWon", MatchPoint, &Play, &WinPoint, GameState::PlayerScored, 1, 0},
        EventCase{"PointLost", Nothing, &Play, &LosePoint, GameState::PlayerScored, 1, 0},
        EventCase{"NextPoint", Nothing, &WinPoint, [](TournamentWorld& w) { w.Core().NextLevel(); },
                  GameState::PlayerScored, 1, 0},
        EventCase{"MatchSettledAndNextLevel", MatchPoint, &WinPoint,
                  [](TournamentWorld& w) { w.Core().NextLevel(); }, GameState::GameWin, 1, 1},
        EventCase{"Replay", Nothing, &LosePoint, [](TournamentWorld& w) { w.Core().Restart(); },
                  GameState::OpponentScored, 1, 0},
        EventCase{"LostMatchToStartScreen", MatchPointAgainst, &LosePoint,
                  [](TournamentWorld& w) { w.Core().GoToStartScreenRestart(); }, GameState::GameLoose, 1, 1},
        EventCase{"LeagueWonToStartScreen", LeagueFinalPoint, &WinPoint,
                  [](TournamentWorld& w) { w.Core().GoToStartScreenNextLevel(); }, GameState::LeagueWin, 1,
                  1},
        EventCase{"Revive", Nothing, &LosePoint, [](TournamentWorld& w) { w.Core().Revive(); },
                  GameState::OpponentScored, 1, 0},
        EventCase{"TeamNamed", Nothing, &Play,
                  [](TournamentWorld& w) {
                    // Goes through the scene's own GameInput, so the writes counted are those of
                    // the game's input code and not of a bare setter.
                    w.engine.GetScene().Instance<GameInput>()->ChangePlayerTeamName("NEW NAME");
                  },
                  GameState::PlayerScored, 1, 0},
        EventCase{"SoundTurnedOff", Nothing, &Play,
                  [](TournamentWorld& w) { w.engine.GetScene().Instance<GameInput>()->SoundButtonPressed(); },
                  GameState::PlayerScored, 1, 0},
        EventCase{"DiscFoundInAChest", Nothing, &WinPoint,
                  [](TournamentWorld& w) { w.engine.GetScene().Instance<ChestRoomProcessor>()->GiveDisc(2); },
                  GameState::PlayerScored, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
