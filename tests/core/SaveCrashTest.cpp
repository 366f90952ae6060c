#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SaveTestFolder.hpp"

namespace game {
namespace {

using nlohmann::ordered_json;
using testing::SaveTestFolder;

// A version 5 record: the disc skins are among the last fields a load applies.
ordered_json OldRecord() {
  UserData record;
  record.level = 41;
  record.money = 777;
  record.playerScore = 2;
  record.currentLeagueIndex = 1;
  record.diskSkinUnlockState[4] = true;
  record.currentDiskSkin = 4;
  record.sectionUnlockProgress = 0.25f;
  ordered_json stored = record.ToJson();
  stored["dataVersion"] = 5;
  return stored;
}

void ExpectProgressKept(const UserData& record) {
  EXPECT_EQ(record.level, 41);
  EXPECT_EQ(record.money, 777);
  EXPECT_EQ(record.playerScore, 2);
  EXPECT_EQ(record.currentLeagueIndex, 1);
  EXPECT_TRUE(record.diskSkinUnlockState[4]);
  EXPECT_EQ(record.currentDiskSkin, 4);
  EXPECT_FLOAT_EQ(record.sectionUnlockProgress, 0.25f);
}

using SaveCrash = SaveTestFolder;

// A game killed at any moment of its start-up load finds its progress whole on the next start.
TEST_F(SaveCrash, KillingALoadAtRandomMomentsNeverLosesProgress) {
  std::mt19937 random(7);
  for (int round = 0; round < 25; ++round) {
    std::filesystem::remove_all(SaveFolder());
    WriteJson("USER_DATA", OldRecord());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        Reopen();
        Load();
      }
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    Reopen();
    SaveLoadReport report;
    UserData record = Load(&report);
    EXPECT_TRUE(report.problems.empty()) << "round " << round << ": " << report.problems.front();
    ExpectProgressKept(record);
  }
}

TEST_F(SaveCrash, ALoadLeavesNoTemporaryFilesAndRemovesThoseOfAnEarlierCrash) {
  WriteJson("USER_DATA", OldRecord());
  WriteRaw(".USER_DATA.json.tmp-123-4-5-0", "{\"level\":");
  Load();
  for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

// After the load the file holds the whole record at the current version, skins included, so a game
// closed right after starting keeps them.
TEST_F(SaveCrash, TheSkinsOfAnOldRecordAreOnDiskAsSoonAsTheLoadEnds) {
  WriteJson("USER_DATA", OldRecord());
  Load();
  const ordered_json onDisk = Stored("USER_DATA");
  EXPECT_EQ(onDisk["dataVersion"], 7);
  EXPECT_EQ(onDisk["diskSkinUnlockState"][4], true);
  EXPECT_EQ(onDisk["currentDiskSkin"], 4);
  EXPECT_EQ(onDisk["money"], 777);
}

}  // namespace
}  // namespace game
