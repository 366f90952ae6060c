/*
 * Runs the load and save paths on real files and compares what lands on disk with the record in
 * memory. The first tests begin without any save, the version tests store one record per data
 * version and check the load against a separately built expectation, and later ones change a
 * record, save it and read it again. The text tests need no folder: they hold the directly written
 * text against a JSON library's dump. Where a test wants to see only what is on disk, it calls
 * Reopen before its next Load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SaveTestFolder.hpp"
#include "core/save/SaveFiles.hpp"

#include <sys/stat.h>

namespace game {
namespace {

using nlohmann::ordered_json;
using testing::SaveTestFolder;

// These are file keys, each standing for a file of its own. A new clothing slot needs a key in
// both lists, or its files go unchecked.
const std::vector<std::string> kUserItems = {"uBody", "uShorts", "uTShirt", "uBoots", "uCap", "uGloves"};
const std::vector<std::string> kOpponentItems = {"oBody", "oShorts", "oTShirt", "oBoots", "oCap", "oGloves"};

// The order counts: the list is compared as a vector with the names found in the file, so a moved,
// missing or extra member fails. Spellings such as sueccesslevel are the stored ones and must stay
// as they are.
const std::vector<std::string> kRecordMembers = {"dataVersion",
                                                 "level",
                                                 "gameNumber",
                                                 "tournamentNumber",
                                                 "zone",
                                                 "bestScore",
                                                 "attempt",
                                                 "money",
                                                 "sound",
                                                 "vibration",
                                                 "colorIndex",
                                                 "currentLeaguePos",
                                                 "currentLeagueIndex",
                                                 "currentChampionshipIndex",
                                                 "playerTeamName",
                                                 "opponentTeamName",
                                                 "playerScore",
                                                 "opponentScore",
                                                 "sectionUnlockProgress",
                                                 "diskSkinUnlockState",
                                                 "currentDiskSkin",
                                                 "keysCount",
                                                 "environmentIndex",
                                                 "snowColorIndex",
                                                 "parkColorIndex",
                                                 "beachColorIndex",
                                                 "enterWorldCap",
                                                 "sueccessWorldCap",
                                                 "failWorldCap",
                                                 "sueccessCap",
                                                 "failCap",
                                                 "enterCap",
                                                 "sueccesslevel",
                                                 "faillevel",
                                                 "enterlevel"};

// Gives the names in file order, because ordered_json keeps members as they were parsed. With the
// plain json type they would come back sorted and the order check would mean nothing.
std::vector<std::string> Members(const ordered_json& object) {
  std::vector<std::string> names;
  for (auto& [key, value] : object.items()) names.push_back(key);
  return names;
}

using SaveFirstStart = SaveTestFolder;

// Nothing is stored before the load, so the load itself has to create every file. A missing save
// counts as a first start, not as a problem or a logged error.
TEST_F(SaveFirstStart, WritesTheDefaultsAndEveryClothingFile) {
  SaveLoadReport report;
  UserData record = Load(&report);
  EXPECT_TRUE(report.firstStart);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(log->ErrorCount(), 0);

  // The values are read from the file and not from the returned record, so defaults that exist
  // only in memory would fail here.
  ordered_json stored = Stored("USER_DATA");
  EXPECT_EQ(Members(stored), kRecordMembers);
  EXPECT_EQ(stored["dataVersion"], 7);
  EXPECT_EQ(stored["level"], 1);
  EXPECT_EQ(stored["sound"], true);
  EXPECT_EQ(stored["vibration"], true);
  EXPECT_EQ(stored["playerTeamName"], "MY TEAM");
  EXPECT_EQ(stored["opponentTeamName"], "OPPONENT");
  for (const char* counter : {"sueccesslevel", "faillevel", "enterlevel"})
    EXPECT_EQ(stored[counter], 1) << counter;
  // The library treats 0 and 0.0 as equal, so a value comparison would not notice an integer. The
  // stored type is therefore checked by itself.
  EXPECT_TRUE(stored["sectionUnlockProgress"].is_number_float());
  // Must be an ASSERT: indexing past the end of a non-const JSON array fills it up with nulls
  // instead of failing.
  ASSERT_EQ(stored["diskSkinUnlockState"].size(), 1000u);
  EXPECT_EQ(stored["diskSkinUnlockState"][0], true);
  EXPECT_EQ(stored["diskSkinUnlockState"][1], false);
  // The members are written as text a reader can check too: floats with a decimal point.
  EXPECT_NE(ReadFile(PathOf("USER_DATA")).find("\"sectionUnlockProgress\":0.0"), std::string::npos);

  // The two state files hold nothing but their version. The items are stored in twelve files of
  // their own.
  for (const char* state : {"UserClothes", "OpponentClothes"})
    EXPECT_EQ(Stored(state), ordered_json({{"dataVersion", 0}}));
  // Iterates over pointers so that the two lists are not copied into the initializer list.
  for (auto* keys : {&kUserItems, &kOpponentItems}) {
    for (auto& key : *keys) {
      ordered_json item = Stored(key);
      EXPECT_EQ(Members(item),
                (std::vector<std::string>{"dataVersion", "UnlockedState", "ItemIndex", "UnlockedItemIndex"}));
      // Clothing files carry their own version, 0, which is independent of the record's 7.
      EXPECT_EQ(item["dataVersion"], 0);
      ASSERT_EQ(item["UnlockedItemIndex"].size(), 1000u) << key;
      EXPECT_EQ(item["UnlockedItemIndex"][0], true) << key;
      EXPECT_EQ(item["UnlockedItemIndex"][1], false) << key;
      // The body is the one slot unlocked from the start, on both sides.
      const bool body = key == "uBody" || key == "oBody";
      EXPECT_EQ(item["UnlockedState"], body) << key;
      // The opponent's body starts with item 1 and every other slot with item 0. Item 1 is still
      // marked locked in the opponent's own list, as checked above, so ItemIndex and the list are
      // separate values.
      EXPECT_EQ(item["ItemIndex"], key == "oBody" ? 1 : 0) << key;
    }
  }
  ASSERT_TRUE(record.clothingState && record.opponentClothingState);
  EXPECT_EQ(record.opponentClothingState->Body.ItemIndex, 1);
  EXPECT_TRUE(record.diskSkinUnlockState[0]);
}

// The first load writes the defaults and the second one must find them valid. Comparing the whole
// text also catches a changed member order or number format.
TEST_F(SaveFirstStart, ASecondStartReadsTheSameRecordBack) {
  Load();
  const std::string first = ReadFile(PathOf("USER_DATA"));
  Reopen();
  SaveLoadReport report;
  Load(&report);
  EXPECT_FALSE(report.firstStart);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(ReadFile(PathOf("USER_DATA")), first);
  // Exists takes the full file name, while PathOf and Stored take the key and leave the extension
  // out.
  EXPECT_FALSE(Exists("USER_DATA.json.bad"));
}

// A record with a value other than the default in every field, as the given version would store it.
ordered_json StoredRecord(int version) {
  std::vector<bool> skins(1000, false);
  skins[0] = false;  // a stored first skin that is locked still loads unlocked
  skins[3] = skins[7] = true;
  ordered_json skinArray = ordered_json::array();
  // Each entry is copied to a plain bool first, since vector<bool> hands out proxy objects and the
  // array should hold JSON booleans.
  for (bool s : skins) skinArray.push_back(s);
  // All members are present whatever the version, so a record marked 2 also carries an
  // environmentIndex of 5. The load has to ignore it because of the version number, not because it
  // is absent.
  return ordered_json{{"dataVersion", version},
                      {"level", 37},
                      {"gameNumber", 9},
                      {"tournamentNumber", 2},
                      {"zone", 4},
                      {"bestScore", 12},
                      {"attempt", 55},
                      {"money", 1234},
                      {"sound", false},
                      {"vibration", false},
                      {"colorIndex", 3},
                      {"currentLeaguePos", 2},
                      {"currentLeagueIndex", 1},
                      {"currentChampionshipIndex", 4},
                      {"playerTeamName", "Lions"},
                      {"opponentTeamName", "晴天"},
                      {"playerScore", 2},
                      {"opponentScore", 1},
                      {"sectionUnlockProgress", 0.5},
                      {"diskSkinUnlockState", skinArray},
                      {"currentDiskSkin", 7},
                      {"keysCount", 2},
                      {"environmentIndex", 5},
                      {"snowColorIndex", 6},
                      {"parkColorIndex", 8},
                      {"beachColorIndex", 9},
                      {"enterWorldCap", 10},
                      {"sueccessWorldCap", 11},
                      {"failWorldCap", 12},
                      {"sueccessCap", 13},
                      {"failCap", 14},
                      {"enterCap", 15},
                      {"sueccesslevel", 16},
                      {"faillevel", 17},
                      {"enterlevel", 18}};
}

// The value each member should hold after loading a record of `version`: the stored one when that
// version holds the field, the default otherwise.
ordered_json Expected(int version) {
  // Built apart from the loader: defaults first, then the stored values of each group the version
  // has reached. The groups add up, so version 5 takes those of 0, 2, 3 and 5, while versions 3
  // and 4 expect the same fields.
  const ordered_json stored = StoredRecord(version);
  ordered_json fresh = UserData().ToJson();
  // A load ends at version 7 with the first skin unlocked, so both are set here and not left to
  // what a bare UserData holds.
  fresh["dataVersion"] = 7;
  fresh["diskSkinUnlockState"][0] = true;
  ordered_json out = fresh;
  // Overwrites members that already exist, which keeps their place in the order.
  auto take = [&](std::initializer_list<const char*> names) {
    for (const char* n : names) out[n] = stored[n];
  };
  take({"level", "zone", "bestScore", "attempt", "sound", "vibration", "enterCap", "sueccessCap", "failCap",
        "enterlevel", "sueccesslevel", "faillevel", "enterWorldCap", "sueccessWorldCap", "failWorldCap"});
  if (version >= 2)
    take({"colorIndex", "currentChampionshipIndex", "currentLeagueIndex", "currentLeaguePos",
          "playerTeamName", "opponentTeamName", "money", "playerScore", "opponentScore", "gameNumber",
          "tournamentNumber"});
  if (version >= 3) take({"sectionUnlockProgress"});
  if (version >= 5) {
    take({"currentDiskSkin", "diskSkinUnlockState"});
    // Taking the list has just put the stored false back into entry 0, so it is unlocked again
    // here. Versions 5 and up end with skins 0, 3 and 7.
    out["diskSkinUnlockState"][0] = true;
  }
  if (version >= 6) take({"environmentIndex"});
  if (version >= 7) take({"snowColorIndex", "parkColorIndex", "beachColorIndex"});
  // keysCount is in no group, so the stored 2 is expected to come back as the default.
  return out;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one the folder fixture already has.
class SaveVersions : public SaveTestFolder, public ::testing::WithParamInterface<int> {};

// No clothing files are stored beforehand, so each version also covers a load that has to make
// them.
TEST_P(SaveVersions, LoadsTheFieldsOfItsVersionAndLeavesTheCurrentRecordOnDisk) {
  const int version = GetParam();
  WriteJson("USER_DATA", StoredRecord(version));
  SaveLoadReport report;
  UserData record = Load(&report);
  // The report keeps the version found in the file, although the record itself ends at 7.
  EXPECT_EQ(report.storedVersion, version);
  // The streamed part runs only when the expectation fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  EXPECT_FALSE(Exists("USER_DATA.json.bad"));

  const ordered_json expected = Expected(version);
  EXPECT_EQ(record.ToJson(), expected);
  const ordered_json onDisk = Stored("USER_DATA");
  // One expectation per member names the one that differs. The name list checked afterwards
  // catches extra members, which this loop would not see.
  for (auto& [member, value] : expected.items())
    EXPECT_EQ(onDisk[member], value) << member << " v" << version;
  EXPECT_EQ(Members(onDisk), kRecordMembers);
  EXPECT_EQ(onDisk["keysCount"], 0) << "keysCount is stored but never loaded";

  // Every version ends with both clothing states, on disk as well, whatever it stored.
  ASSERT_TRUE(record.clothingState && record.opponentClothingState);
  for (auto* keys : {&kUserItems, &kOpponentItems})
    for (auto& key : *keys) EXPECT_TRUE(Exists(key + ".json")) << key;
  EXPECT_EQ(record.opponentClothingState->Body.ItemIndex, 1);
}

// The current version 7 is included, so a load without any upgrade is covered too. A new version
// needs a value here, a group in Expected, its fields in StoredRecord and kRecordMembers, and new
// numbers where 7 is written out.
INSTANTIATE_TEST_SUITE_P(Matrix, SaveVersions, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7));

using SaveRecord = SaveTestFolder;

TEST_F(SaveRecord, TeamNamesWithQuotesBackslashesAndChineseRoundTrip) {
  const std::string player = "The \"Best\" \\ Team\n\t\xE5\xB0\x8F\xE6\x98\x8E";  // ends in 小明
  const std::string opponent = "叉烧包 \"/\\u0041\" '\x01'";
  UserData record = Load();
  record.playerTeamName = player;
  record.opponentTeamName = opponent;
  ASSERT_TRUE(save->SaveUserData(record));
  // Any standard reader reads the file back to the same text.
  EXPECT_EQ(Stored("USER_DATA")["playerTeamName"], player);
  Reopen();
  UserData again = Load();
  EXPECT_EQ(again.playerTeamName, player);
  EXPECT_EQ(again.opponentTeamName, opponent);
}

TEST_F(SaveRecord, ClothesPickedAndStoredAreReadBackSlotBySlot) {
  UserData record = Load();
  // The slot's unlocked flag, its chosen item and its list of unlocked items are separate values,
  // so all three are changed.
  record.clothingState->TShirt.UnlockedState = true;
  record.clothingState->TShirt.ItemIndex = 5;
  record.clothingState->TShirt.Unlock(5);
  // A different slot and number on the other side, so mixing up slots or sides shows in the
  // comparison.
  record.opponentClothingState->Gloves.ItemIndex = 4;
  // Stores both sides, the opponent's clothes as well as the player's.
  ASSERT_TRUE(save->SaveUserClothes(record));
  Reopen();
  UserData again = Load();
  EXPECT_EQ(*again.clothingState, *record.clothingState);
  EXPECT_EQ(*again.opponentClothingState, *record.opponentClothingState);
  EXPECT_TRUE(again.clothingState->TShirt.IsUnlocked(5));
}

// The argument makes the difference: without one every slot is unlocked, with false the body is
// but the shorts are not.
TEST_F(SaveRecord, TheClothingStateMadeWithoutArgumentsWearsEverySlot) {
  ClothingState all;
  for (ClothingSlot slot : kClothingSlots) EXPECT_TRUE(all.Item(slot).UnlockedState);
  ClothingState player(false);
  EXPECT_TRUE(player.Body.UnlockedState);
  EXPECT_FALSE(player.Shorts.UnlockedState);
  EXPECT_EQ(player.Body.ItemIndex, 0);
}

TEST_F(SaveRecord, AFailedWriteIsReportedAndLeavesTheOldFile) {
  UserData record = Load();
  record.money = 50;
  ASSERT_TRUE(save->SaveUserData(record));
  // A folder where the file should be makes every write fail.
  std::filesystem::remove(PathOf("uCap"));
  // The file written by the load has to go first, because a folder cannot be created under a name
  // that a file holds.
  std::filesystem::create_directories(PathOf("uCap"));
  // Just one clothing file is blocked, and that is enough for the whole save to report failure.
  EXPECT_FALSE(save->SaveUserClothes(record));
  EXPECT_GT(log->ErrorCount(), 0);
  EXPECT_EQ(Stored("USER_DATA")["money"], 50);
}

// --- The files' text ------------------------------------------------------------------------------

// A record as some play leaves it; its file's text, written directly, must be what a JSON library
// writes for the record's document.
struct TextCase {
  // Also becomes the end of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void(UserData&)> change;
};

// GoogleTest finds this through the argument's namespace and shows the case's name instead of the
// bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

// Compact output without line breaks, and characters outside ASCII stay unescaped. The replace
// handler writes U+FFFD for invalid UTF-8, where the default one would throw and end the cases
// with broken names.
std::string Dumped(const ordered_json& json) {
  return json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

class SaveText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SaveText, IsTheTextOfTheRecordsDocument) {
  UserData record;
  GetParam().change(record);
  EXPECT_EQ(record.ToText(), Dumped(record.ToJson()));
  ClothingItem item;
  // The item borrows the record's values, so each case exercises its text too: ExtremeCounters
  // gives it the index INT_MAX and NoSkinList an empty list.
  item.ItemIndex = record.money;
  item.UnlockedState = record.sound;
  item.UnlockedItemIndex = record.diskSkinUnlockState;
  EXPECT_EQ(item.ToText(), Dumped(item.ToJson()));
  ClothingState state;
  state.dataVersion = record.dataVersion;
  EXPECT_EQ(state.ToText(), Dumped(state.ToJson()));
}

INSTANTIATE_TEST_SUITE_P(
    Records, SaveText,
    ::testing::Values(TextCase{"Defaults", [](UserData&) {}},
                      TextCase{"NamesToEscape",
                               [](UserData& r) {
                                 // Control characters up to 0x1f have to be escaped, while the
                                 // slash and 0x7f are written as they are.
                                 r.playerTeamName = "The \"Best\" \\ Team\n\t\x01\x1f/\x7f";
                                 r.opponentTeamName =
                                     "\xE5\xB0\x8F\xE6\x98\x8E \xF0\x9F\x8F\x86";  // 小明 and a trophy
                               }},
                      TextCase{"NamesThatAreNotUtf8",
                               [](UserData& r) {
                                 // 0xE5 opens a character of three bytes, but only one more byte
                                 // follows before the name ends.
                                 r.playerTeamName = "cut \xE5\xB0";
                                 // 0xff and 0xfe never occur in UTF-8, and 0xC0 0xAF is an
                                 // overlong form of the slash, which is invalid as well.
                                 r.opponentTeamName = "\xff\xfe\xC0\xAF";
                               }},
                      TextCase{"EmptyNames",
                               [](UserData& r) {
                                 r.playerTeamName.clear();
                                 r.opponentTeamName.clear();
                               }},
                      TextCase{"FractionsOfProgress", [](UserData& r) { r.sectionUnlockProgress = 0.7f; }},
                      TextCase{"TinyProgress", [](UserData& r) { r.sectionUnlockProgress = 1e-7f; }},
                      TextCase{"ThirdOfProgress", [](UserData& r) { r.sectionUnlockProgress = 1.0f / 3.0f; }},
                      TextCase{"FullProgress", [](UserData& r) { r.sectionUnlockProgress = 1.0f; }},
                      TextCase{"ExtremeCounters",
                               [](UserData& r) {
                                 r.dataVersion = 7;
                                 // The longest integers: ten digits here, and ten with a sign for
                                 // INT_MIN, whose positive value does not fit in an int.
                                 r.money = INT_MAX;
                                 r.attempt = INT_MIN;
                                 r.level = -1;
                                 r.sound = false;
                               }},
                      TextCase{"EverySkinWon", [](UserData& r) { r.diskSkinUnlockState.assign(1000, true); }},
                      TextCase{"SomeSkinsWon",
                               [](UserData& r) {
                                 // Wins skins 0, 7, 14 and so on, so true and false alternate in
                                 // runs within one list.
                                 for (size_t i = 0; i < r.diskSkinUnlockState.size(); i += 7)
                                   r.diskSkinUnlockState[i] = true;
                               }},
                      TextCase{"NoSkinList", [](UserData& r) { r.diskSkinUnlockState.clear(); }},
                      TextCase{"OneSkin", [](UserData& r) { r.diskSkinUnlockState.assign(1, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The store leaves a file it wrote alone while the text is the same, and writes it again when
// something else has changed it since.
using SaveFileStamps = SaveTestFolder;

TEST_F(SaveFileStamps, AFileChangedBehindTheStoreIsWrittenAgain) {
  // A file replaced by renaming another over it gets a different inode, while one left alone keeps
  // its own. This tells a skipped write from a repeated one even when the text is equal.
  auto inode = [&] {
    // The word struct is needed because stat is also the name of the function.
    struct stat info {};
    EXPECT_EQ(::stat(PathOf("Thing").c_str(), &info), 0);
    return info.st_ino;
  };
  const std::string text = "{\"dataVersion\":0,\"a\":1}";
  ASSERT_TRUE(files->SaveText("Thing", text));
  const auto first = inode();
  ASSERT_TRUE(files->SaveText("Thing", text));
  EXPECT_EQ(inode(), first) << "the same text: left in place";
  // The stream is a temporary, so the edit is flushed and closed before the next save looks at the
  // file.
  std::ofstream(PathOf("Thing"), std::ios::trunc) << "{}";
  ASSERT_TRUE(files->SaveText("Thing", text));
  EXPECT_EQ(ReadFile(PathOf("Thing")), text) << "an edited file is put right";
  std::filesystem::remove(PathOf("Thing"));
  ASSERT_TRUE(files->SaveText("Thing", text));
  EXPECT_EQ(ReadFile(PathOf("Thing")), text) << "a removed file is made again";
  // The new text has the same length as the old one, so a comparison of sizes alone would miss the
  // change.
  ASSERT_TRUE(files->SaveText("Thing", "{\"dataVersion\":0,\"a\":2}"));
  EXPECT_EQ(Stored("Thing")["a"], 2);
  // This test never calls Load, so the one file it saved must be the only entry in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaveFolder()), {}), 1) << "no temporary files";
}

}  // namespace
}  // namespace game
