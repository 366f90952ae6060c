/*
 * Puts damaged, out-of-range or unfamiliar save files on disk, loads them through the save code
 * and checks what survives. Two parameterised suites cover a file that is unusable as a whole and
 * a record with one bad member; the single tests after them cover clamping, list length, versions,
 * file size and clothing files. Each test writes its bytes before the Load it judges, then looks
 * at the record in memory and often at the rewritten file and the .bad copy.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "SaveTestFolder.hpp"

namespace game {
namespace {

using nlohmann::ordered_json;
using testing::SaveTestFolder;

// Level 23 and money 900 differ from the defaults of 1 and 0, so a test can tell a value that was
// loaded from one that fell back.
ordered_json GoodRecord() {
  UserData record;
  record.dataVersion = 7;
  record.level = 23;
  record.money = 900;
  record.playerTeamName = "Owls";
  record.currentLeaguePos = 1;
  record.environmentIndex = 3;
  return record.ToJson();
}

std::string Truncated() {
  const std::string text = GoodRecord().dump();
  return text.substr(0, text.size() / 2);
}

struct WholeFileCase {
  const char* name;
  std::string text;
};

// Tests list their case by name.
inline void PrintTo(const WholeFileCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveUnreadableFile : public SaveTestFolder, public ::testing::WithParamInterface<WholeFileCase> {};

// Nothing in the file can be trusted: it is kept beside the others, the error is logged, the game
// starts from the defaults and the files it writes are whole.
TEST_P(SaveUnreadableFile, IsKeptAsideAndTheGameStartsFromDefaults) {
  WriteRaw("USER_DATA", GetParam().text);
  SaveLoadReport report;
  UserData record = Load(&report);
  EXPECT_FALSE(report.problems.empty());
  EXPECT_GT(log->ErrorCount(), 0);
  // This has to stop the test: ReadFile gives an empty string for a missing file, so in the Empty
  // case the comparison below would pass with no copy there.
  ASSERT_TRUE(Exists("USER_DATA.json.bad"));
  EXPECT_EQ(ReadFile(SaveFolder() / "USER_DATA.json.bad"), GetParam().text);
  EXPECT_EQ(record.level, 1);
  EXPECT_EQ(record.money, 0);
  EXPECT_TRUE(report.written);
  EXPECT_EQ(Stored("USER_DATA")["dataVersion"], 7);
  EXPECT_TRUE(record.clothingState != nullptr);
}

// AnArray, AString and Null are valid JSON but not objects, and TwoObjects is a whole record with
// more text after it. Binary passes its length of 5 because a string built from the pointer alone
// would stop at the leading zero byte and repeat the Empty case. In BadUtf8, 0xC3 announces a
// two-byte character and 0x28 cannot be its second byte. The case names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveUnreadableFile,
    ::testing::Values(WholeFileCase{"Truncated", Truncated()}, WholeFileCase{"Empty", ""},
                      WholeFileCase{"Blank", "  \n\t"}, WholeFileCase{"NotJson", "level=23; money=900"},
                      WholeFileCase{"Binary", std::string("\x00\xff\xfe{\x01", 5)},
                      WholeFileCase{"AnArray", "[1,2,3]"}, WholeFileCase{"AString", "\"USER_DATA\""},
                      WholeFileCase{"Null", "null"},
                      WholeFileCase{"BadUtf8", "{\"playerTeamName\":\"\xc3\x28\"}"},
                      WholeFileCase{"DeepNesting", std::string(100000, '[') + std::string(100000, ']')},
                      WholeFileCase{"TwoObjects", GoodRecord().dump() + GoodRecord().dump()}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad value for one top-level member of the good record; a discarded value means that the
// member is erased from the file instead.
struct FieldCase {
  const char* name;
  const char* member;
  ordered_json value;
};

// Tests list their case by name.
inline void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveHostileField : public SaveTestFolder, public ::testing::WithParamInterface<FieldCase> {};

// One member cannot be trusted: it takes its default, the rest of the record is kept, the original is
// kept beside the rewritten file and an error is logged.
TEST_P(SaveHostileField, TakesItsDefaultAndTheRestIsLoaded) {
  ordered_json stored = GoodRecord();
  if (GetParam().value.is_discarded())
    stored.erase(GetParam().member);
  else
    stored[GetParam().member] = GetParam().value;
  WriteJson("USER_DATA", stored);

  SaveLoadReport report;
  UserData record = Load(&report);
  // Exactly one problem shows that the bad member did not drag others down with it, and it makes
  // the index into problems below valid.
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find(GetParam().member), std::string::npos) << report.problems[0];
  EXPECT_GT(log->ErrorCount(), 0);
  ASSERT_TRUE(Exists("USER_DATA.json.bad"));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(SaveFolder() / "USER_DATA.json.bad")), nlohmann::json(stored));

  const ordered_json defaults = UserData().ToJson();
  const ordered_json loaded = record.ToJson();
  const std::string member = GetParam().member;
  if (member != "diskSkinUnlockState") {
    EXPECT_EQ(loaded[member], defaults[member]);
  }
  // The member under test is skipped: for NegativeMoney the other four must match what was stored,
  // while for SoundAsNumber all five must.
  for (const char* kept : {"level", "money", "playerTeamName", "currentLeaguePos", "environmentIndex"}) {
    if (member != kept) {
      EXPECT_EQ(loaded[kept], stored[kept]) << kept;
    }
  }
  // The file on disk is whole, current and holds what was loaded.
  const ordered_json onDisk = Stored("USER_DATA");
  EXPECT_EQ(onDisk["dataVersion"], 7);
  EXPECT_EQ(onDisk["level"], loaded["level"]);
  EXPECT_TRUE(record.diskSkinUnlockState[0]);

  // The next start finds a clean record.
  Reopen();
  // A clean second load proves that the file on disk was repaired and not just the record in
  // memory; otherwise the same damage would be reported at the next start.
  SaveLoadReport again;
  Load(&again);
  EXPECT_TRUE(again.problems.empty());
}

// LevelBeyondInt and LevelHugeFloat do not fit a 32-bit int, while HugeLevel and HugeChampionship
// do fit and have to be refused for their range. The smallest int is written as -2147483647 - 1
// because 2147483648 is too large for an int, so negating it would give a wider type. NameAsNull
// has its member present with the wrong type, unlike MissingMoney.
INSTANTIATE_TEST_SUITE_P(
    Members, SaveHostileField,
    ::testing::Values(
        FieldCase{"LevelAsText", "level", "23"}, FieldCase{"NegativeLevel", "level", -4},
        FieldCase{"ZeroLevel", "level", 0}, FieldCase{"HugeLevel", "level", 2147483647},
        FieldCase{"LevelBeyondInt", "level", 99999999999LL}, FieldCase{"LevelAsFloat", "level", 23.5},
        FieldCase{"LevelHugeFloat", "level", 1e300}, FieldCase{"NegativeMoney", "money", -100},
        FieldCase{"NegativeLeaguePos", "currentLeaguePos", -1},
        FieldCase{"LeaguePosBeyondTheLeague", "currentLeaguePos", 1000},
        FieldCase{"HugeChampionship", "currentChampionshipIndex", 2147483647},
        FieldCase{"NegativeEnvironment", "environmentIndex", -2147483647 - 1},
        FieldCase{"SkinBeyondTheList", "currentDiskSkin", 1000}, FieldCase{"SoundAsNumber", "sound", 1},
        FieldCase{"NameAsNumber", "playerTeamName", 12}, FieldCase{"NameAsNull", "opponentTeamName", nullptr},
        FieldCase{"ProgressAsText", "sectionUnlockProgress", "0.5"},
        FieldCase{"SkinsNotAnArray", "diskSkinUnlockState", true},
        FieldCase{"SkinsWithANumber", "diskSkinUnlockState", ordered_json::array({true, false, 3})},
        FieldCase{"MissingMoney", "money", ordered_json::value_t::discarded},
        FieldCase{"ScoreAsObject", "playerScore", ordered_json::object({{"a", 1}})}),
    [](const auto& info) { return std::string(info.param.name); });

using SaveHostile = SaveTestFolder;

TEST_F(SaveHostile, ProgressOutsideItsRangeIsClampedNotRefused) {
  ordered_json stored = GoodRecord();
  stored["sectionUnlockProgress"] = 1.4;
  WriteJson("USER_DATA", stored);
  SaveLoadReport report;
  UserData record = Load(&report);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_FLOAT_EQ(record.sectionUnlockProgress, 1.0f);
}

// Two stored entries become 1000: entry 0 is turned from false to true, entry 1 keeps its true,
// and entry 999, which was not stored, reads as false. The size is asserted first because entry
// 999 is indexed later.
TEST_F(SaveHostile, SkinListsOfAnyLengthLoadAsAThousandEntries) {
  ordered_json stored = GoodRecord();
  stored["diskSkinUnlockState"] = ordered_json::array({false, true});
  WriteJson("USER_DATA", stored);
  UserData record = Load();
  ASSERT_EQ(record.diskSkinUnlockState.size(), 1000u);
  EXPECT_TRUE(record.diskSkinUnlockState[0]);
  EXPECT_TRUE(record.diskSkinUnlockState[1]);
  EXPECT_FALSE(record.diskSkinUnlockState[999]);
  EXPECT_EQ(Stored("USER_DATA")["diskSkinUnlockState"].size(), 1000u);
}

// Version 9 is above the 7 that gets written back, so the rewritten file carries the lower number,
// and the .bad copy is there so that members such as futureField are not lost.
TEST_F(SaveHostile, AVersionFromANewerGameLoadsWhatItKnowsAndKeepsTheOriginal) {
  ordered_json stored = GoodRecord();
  stored["dataVersion"] = 9;
  stored["futureField"] = 5;
  WriteJson("USER_DATA", stored);
  SaveLoadReport report;
  UserData record = Load(&report);
  EXPECT_EQ(record.environmentIndex, 3);
  EXPECT_EQ(record.level, 23);
  EXPECT_TRUE(Exists("USER_DATA.json.bad"));
  EXPECT_EQ(Stored("USER_DATA")["dataVersion"], 7);
}

// A version that is text, negative or null is reported, yet the fields checked here keep their
// stored values. The passes share one store, each overwriting the file the previous load left.
TEST_F(SaveHostile, AnInvalidVersionStillLoadsEveryValidField) {
  for (ordered_json version : {ordered_json("7"), ordered_json(-1), ordered_json(nullptr)}) {
    ordered_json stored = GoodRecord();
    stored["dataVersion"] = version;
    WriteJson("USER_DATA", stored);
    SaveLoadReport report;
    UserData record = Load(&report);
    EXPECT_FALSE(report.problems.empty()) << version;
    EXPECT_EQ(record.environmentIndex, 3) << version;
    EXPECT_EQ(record.money, 900) << version;
  }
}

TEST_F(SaveHostile, AHugeFileIsMovedAsideUnread) {
  // The text is valid JSON and 20 bytes over the limit, 18 before the padding and 2 after it. Had
  // it been parsed, level would be 3, so the default of 1 shows that its content was not used.
  WriteRaw("USER_DATA", "{\"level\":3,\"pad\":\"" + std::string(SettingsUtils::kMaxFileBytes, 'x') + "\"}");
  UserData record = Load();
  EXPECT_EQ(record.level, 1);
  EXPECT_TRUE(Exists("USER_DATA.json.bad"));
  EXPECT_EQ(Stored("USER_DATA")["level"], 1);
}

// Three files are spoiled in three ways, which gives the three problems: uCap is cut short, oBody
// has a negative ItemIndex and uGloves is gone. The values saved first, such as 6 for the cap,
// differ from the fresh ones, so a slot that was reset can be told from one that was kept.
TEST_F(SaveHostile, ADamagedClothingItemStartsItsSlotFreshAndKeepsTheOthers) {
  UserData first = Load();
  first.clothingState->Cap.UnlockedState = true;
  first.clothingState->Cap.ItemIndex = 6;
  first.opponentClothingState->TShirt.ItemIndex = 3;
  ASSERT_TRUE(save->SaveUserClothes(first));
  WriteRaw("uCap", "{\"dataVersion\":0,\"UnlockedState\":tr");
  WriteJson("oBody", ordered_json{{"dataVersion", 0},
                                  {"UnlockedState", true},
                                  {"ItemIndex", -5},
                                  {"UnlockedItemIndex", ordered_json::array({true})}});
  std::filesystem::remove(PathOf("uGloves"));
  Reopen();

  SaveLoadReport report;
  UserData record = Load(&report);
  EXPECT_EQ(report.problems.size(), 3u);
  EXPECT_GT(log->ErrorCount(), 0);
  EXPECT_TRUE(Exists("uCap.json.bad"));
  EXPECT_TRUE(Exists("oBody.json.bad"));
  EXPECT_FALSE(record.clothingState->Cap.UnlockedState);
  EXPECT_EQ(record.clothingState->Cap.ItemIndex, 0);
  EXPECT_EQ(record.opponentClothingState->Body.ItemIndex, 1) << "a fresh opponent body";
  EXPECT_EQ(record.opponentClothingState->TShirt.ItemIndex, 3);
  // The set is whole again on disk.
  EXPECT_EQ(Stored("uCap")["ItemIndex"], 0);
  EXPECT_TRUE(Exists("uGloves.json"));
  EXPECT_EQ(Stored("oBody")["ItemIndex"], 1);
  Reopen();
  SaveLoadReport again;
  Load(&again);
  EXPECT_TRUE(again.problems.empty());
}

}  // namespace
}  // namespace game
