// The scene as the program assembles it, with the save files in a fresh player data folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/SpineWorld.hpp"

namespace {

using spine_test::Set;
using spine_test::SpineWorld;
using spine_test::WorldOptions;

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("spine-start-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(ProgramStart, EmptyDataFolderBuildsLevelOneAndStartsIt) {
  WorldOptions options;
  options.playerDataDir = folder;
  SpineWorld world(std::move(options));
  world.Frames(3);
  auto levels = world.Events("level");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["level"], 1);
  EXPECT_EQ(levels[0]["startZone"], 3);
  EXPECT_EQ(levels[0]["finishZone"], 9);
  EXPECT_EQ(levels[0]["template"], "levels/easy_01.json");
  EXPECT_EQ(world.CountCalls("StartGame"), 1);
  EXPECT_TRUE(world.Data().isPlaying);
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "USER_DATA.json"));
}

TEST_F(ProgramStart, ScoringFromLevelOneWaitsForThePlayButton) {
  WorldOptions options;
  options.playerDataDir = folder;
  options.overrides = {Set("GameData", "startScoringFromLevel", 1)};
  SpineWorld world(std::move(options));
  world.Frames(120);
  EXPECT_EQ(world.CountCalls("StartGame"), 0);
  auto levels = world.Events("level");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["scoring"], true);
  world.Core().PlayButtonPressed();
  EXPECT_EQ(world.CountCalls("StartGame"), 1);
  EXPECT_TRUE(world.Data().isPlaying);
}

TEST_F(ProgramStart, ProgressSurvivesARelaunch) {
  {
    WorldOptions options;
    options.playerDataDir = folder;
    SpineWorld world(std::move(options));
    world.Frames(1);
    world.Data().CurrentZoneIndex = 8;
    world.AimThrowCatch();
    world.Core().NextLevel();
    ASSERT_EQ(world.Data().Level(), 2);
  }
  WorldOptions options;
  options.playerDataDir = folder;
  SpineWorld world(std::move(options));
  world.Frames(1);
  EXPECT_EQ(world.Data().Level(), 2);
  EXPECT_EQ(world.Data().Attempt(), 3);
  EXPECT_EQ(world.Events("level").at(0)["template"], "levels/easy_02.json");
}

}  // namespace
