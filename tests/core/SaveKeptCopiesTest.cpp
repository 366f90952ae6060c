// Damaged save files are kept for the player, each under its own name, and what the game writes is
// always read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "SaveTestFolder.hpp"
#include "core/save/UserDataLimits.hpp"

namespace game {
namespace {

using nlohmann::ordered_json;
using testing::SaveTestFolder;

using SaveKeptCopies = SaveTestFolder;

std::string Damaged(int start) {
  return "{\"level\": " + std::to_string(start) + ", \"money\": 9";  // cut short
}

TEST_F(SaveKeptCopies, EachDamagedRecordIsKeptUnderItsOwnNameWithItsOriginalBytes) {
  for (int start = 1; start <= 3; ++start) {
    WriteRaw("USER_DATA", Damaged(start));
    Reopen();
    Load();
  }
  EXPECT_EQ(ReadFile(SaveFolder() / "USER_DATA.json.bad"), Damaged(1));
  EXPECT_EQ(ReadFile(SaveFolder() / "USER_DATA.json.2.bad"), Damaged(2));
  EXPECT_EQ(ReadFile(SaveFolder() / "USER_DATA.json.3.bad"), Damaged(3));
  EXPECT_EQ(files->KeptCopies("USER_DATA"), 3);
}

TEST_F(SaveKeptCopies, OnceTheCapIsReachedNewDamageIsLoggedAndNoKeptCopyIsReplaced) {
  const int cap = SettingsUtils::kMaxKeptCopies;
  std::ostringstream said;
  for (int start = 1; start <= cap + 2; ++start) {
    WriteRaw("USER_DATA", Damaged(start));
    Reopen();
    said.str("");
    log->SetEcho(&said);
    SaveLoadReport report;
    Load(&report);
    EXPECT_TRUE(report.written);
  }
  EXPECT_NE(said.str().find("not kept: " + std::to_string(cap) + " damaged copies of it are kept already"),
            std::string::npos)
      << said.str();
  EXPECT_EQ(files->KeptCopies("USER_DATA"), cap);
  for (int copy = 1; copy <= cap; ++copy) {
    EXPECT_EQ(ReadFile(SaveFolder() / SettingsUtils::KeptCopyOf("USER_DATA", copy).filename()), Damaged(copy))
        << "copy " << copy;
  }
  EXPECT_FALSE(Exists("USER_DATA.json." + std::to_string(cap + 1) + ".bad"));
}

// A kept copy the player moved away frees its name; the others stay as they are.
TEST_F(SaveKeptCopies, AFreedNameIsTakenAgainAndTheOthersStay) {
  for (int start = 1; start <= 2; ++start) {
    WriteRaw("USER_DATA", Damaged(start));
    Reopen();
    Load();
  }
  std::filesystem::remove(SaveFolder() / "USER_DATA.json.bad");
  WriteRaw("USER_DATA", Damaged(3));
  Reopen();
  Load();
  EXPECT_EQ(ReadFile(SaveFolder() / "USER_DATA.json.bad"), Damaged(3));
  EXPECT_EQ(ReadFile(SaveFolder() / "USER_DATA.json.2.bad"), Damaged(2));
}

// Whatever value a whole-number field holds in memory, the file written is read back whole: no field
// refused, nothing kept aside, each value at the nearest bound the game relies on.
TEST_F(SaveKeptCopies, EveryRecordTheGameWritesLoadsWithoutDamage) {
  const UserDataLimits limits;
  for (const int extreme : {INT_MIN, -1, INT_MAX, 1'500'000'000}) {
    SCOPED_TRACE("every field at " + std::to_string(extreme));
    UserData record;
    for (const IntField& field : limits.IntFields()) record.*field.member = extreme;
    record.sectionUnlockProgress = extreme < 0 ? -3.0f : 7.0f;
    ASSERT_TRUE(save->SaveUserData(record));
    Reopen();
    SaveLoadReport report;
    UserData loaded = Load(&report);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(files->KeptCopies("USER_DATA"), 0);
    for (const IntField& field : limits.IntFields())
      EXPECT_EQ(loaded.*field.member, std::clamp(extreme, field.min, field.max)) << field.name;
  }
}

TEST_F(SaveKeptCopies, MoneyPastTheCounterLimitLoadsAtTheLimit) {
  UserData record;
  record.money = 1'500'000'000;  // the money cheat, then a win
  ASSERT_TRUE(save->SaveUserData(record));
  Reopen();
  SaveLoadReport report;
  EXPECT_EQ(Load(&report).money, UserDataLimits().maxCounter);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_FALSE(Exists("USER_DATA.json.bad"));
}

// Earlier builds saved −1 after a revive on a plain level.
TEST_F(SaveKeptCopies, ALegacyOpponentScoreOfMinusOneLoadsAsZeroWithoutDamage) {
  UserData stored;
  stored.dataVersion = 7;
  stored.level = 5;
  stored.money = 40;
  ordered_json json = stored.ToJson();
  json["opponentScore"] = -1;
  WriteJson("USER_DATA", json);
  SaveLoadReport report;
  const UserData record = Load(&report);
  EXPECT_EQ(record.opponentScore, 0);
  EXPECT_EQ(record.level, 5);
  EXPECT_EQ(record.money, 40);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_FALSE(Exists("USER_DATA.json.bad"));
  EXPECT_EQ(Stored("USER_DATA")["opponentScore"], 0);
  // Lower than that is damage, as before.
  json["opponentScore"] = -2;
  WriteJson("USER_DATA", json);
  Reopen();
  Load(&report);
  EXPECT_EQ(report.problems.size(), 1u);
}

// The player's clothes survive one lost item file: only that slot starts fresh.
class SaveOneClothingFileLost : public SaveTestFolder, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveOneClothingFileLost, KeepsEveryOtherSlotWithItsUnlocks) {
  UserData first = Load();
  first.clothingState->Cap.UnlockedState = true;
  first.clothingState->Cap.ItemIndex = 6;
  first.clothingState->Cap.Unlock(6);
  first.clothingState->Shorts.Unlock(3);
  first.opponentClothingState->TShirt.ItemIndex = 3;
  first.clothingState->Body.ItemIndex = 2;
  first.clothingState->Body.Unlock(2);
  ASSERT_TRUE(save->SaveUserClothes(first));
  const std::string lost = GetParam();
  std::filesystem::remove(PathOf(lost));
  Reopen();

  UserData record = Load();
  ClothingState expected = *first.clothingState;
  ClothingState expectedOpponent = *first.opponentClothingState;
  if (lost == "uBody") expected.Body = ClothingState(false).Body;
  if (lost == "oTShirt") expectedOpponent.TShirt = ClothingState(true).TShirt;
  EXPECT_EQ(*record.clothingState, expected);
  EXPECT_EQ(*record.opponentClothingState, expectedOpponent);
  EXPECT_TRUE(Exists(lost + ".json")) << "the set is whole again";
  Reopen();
  SaveLoadReport again;
  EXPECT_EQ(*Load(&again).clothingState, expected);
  EXPECT_TRUE(again.problems.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, SaveOneClothingFileLost, ::testing::Values("uBody", "oTShirt"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game
