// The scene as the program assembles it, with the save files in a fresh player data folder.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "platform/data/DataError.hpp"
#include "support/SpineWorld.hpp"
#include "support/TestPaths.hpp"

namespace {

using spine_test::Set;
using spine_test::SpineWorld;
using spine_test::WorldOptions;

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // The player's data folder the program makes: it must not exist yet.
    folder = test_support::NewTempFolder("spine-start") / "player";
  }
  void TearDown() override { std::filesystem::remove_all(folder.parent_path()); }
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
  EXPECT_TRUE(world.Data().match.isPlaying);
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
  EXPECT_TRUE(world.Data().match.isPlaying);
}

TEST_F(ProgramStart, ProgressSurvivesARelaunch) {
  {
    WorldOptions options;
    options.playerDataDir = folder;
    SpineWorld world(std::move(options));
    world.Frames(1);
    world.Data().match.CurrentZoneIndex = 8;
    world.AimThrowCatch();
    world.Core().NextLevel();
    ASSERT_EQ(world.Data().saved.Level(), 2);
  }
  WorldOptions options;
  options.playerDataDir = folder;
  SpineWorld world(std::move(options));
  world.Frames(1);
  EXPECT_EQ(world.Data().saved.Level(), 2);
  EXPECT_EQ(world.Data().saved.Attempt(), 3);
  EXPECT_EQ(world.Events("level").at(0)["template"], "levels/easy_02.json");
}

// Tuning the rules cannot play with refuses to start, naming the field: a disc that can never reach
// a point of its path, or that never moves, would fly for ever.
struct TuningCase {
  const char* name;
  const char* field;
  spine_test::Json value;
  const char* error;
};

// Tests list their case by name.
inline void PrintTo(const TuningCase& c, std::ostream* os) {
  *os << c.name;
}

class UnplayableTuning : public ::testing::TestWithParam<TuningCase> {};

TEST_P(UnplayableTuning, IsADataErrorNamingTheField) {
  const TuningCase& c = GetParam();
  WorldOptions options;
  options.overrides = {Set("GameData", c.field, c.value)};
  try {
    SpineWorld world(std::move(options));
    FAIL() << "the scene was built with GameData." << c.field << " = " << c.value;
  } catch (const platform::DataError& e) {
    EXPECT_NE(std::string(e.what()).find(std::string("GameData.") + c.field + ": " + c.error),
              std::string::npos)
        << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, UnplayableTuning,
    ::testing::Values(
        TuningCase{"NoPointTolerance", "FrisbeeMovementInfelicity", 0, "must be greater than 0"},
        TuningCase{"NegativeTolerance", "FrisbeeMovementInfelicity", -0.1, "must be greater than 0"},
        TuningCase{"StandingDisc", "frisbeeSpeed", 0, "must be greater than 0"},
        TuningCase{"StandingRunner", "opponentRunSpeed", 0, "must be greater than 0"},
        TuningCase{"NoLevelZero", "startScoringFromLevel", 0, "must be at least 1"},
        TuningCase{"PointlessMatch", "DotsStack", spine_test::Json::array({3, 0}), "[1] must be at least 1"},
        // Leagues of four matches with points for two: no final, no league win, no stadium.
        TuningCase{"FewerPointsThanMatches", "DotsStack", spine_test::Json::array({3, 3}),
                   "has 2 entries, one per match of a league, but championships/leagues/amateur.json "
                   "(AMATEUR LEAGUE of USA) has 4 matches in GameNamePreview"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
