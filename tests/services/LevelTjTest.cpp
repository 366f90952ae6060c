// The level and cup statistics, each sent once per player.

#include <gtest/gtest.h>

#include "progression/ChampionshipManager.hpp"
#include "services/LevelTj.hpp"
#include "support/SpineWorld.hpp"

namespace {

using spine_test::SpineWorld;
using spine_test::WorldOptions;

// Builds a world whose save already stands at the given championship and league position. One
// frame lets the scene start, and the trace is then cleared so that statistics sent by the start
// itself, such as a StartLevel, are not counted by the test.
std::unique_ptr<SpineWorld> WorldAt(int championship, int leaguePos) {
  WorldOptions options;
  options.save = [=](game::UserData& d) {
    d.currentChampionshipIndex = championship;
    d.currentLeaguePos = leaguePos;
  };
  auto world = std::make_unique<SpineWorld>(std::move(options));
  world->Frames(1);
  world->ClearTrace();
  return world;
}

TEST(LevelTj, CupEntryIsSentOncePerKey) {
  auto world = WorldAt(1, 1);
  game::GameData& data = world->Data();
  const int id = data.Single<game::ChampionshipManager>().CurrentChampionship()->ID;
  // Each championship takes four keys, one for each league position: the position, here 1, plus
  // four times the id less one. Id 1 gives key 1 and id 2 gives key 5. The label counts positions
  // from one, hence the _2 below.
  const int key = 1 + 4 * id - 4;
  data.saved.SetEnterCap(key);
  game::LevelTj::CapEnterStat(data);
  auto stats = world->Analytics("StartLevel");
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0]["params"]["level"], std::to_string(id) + "_2");
  EXPECT_EQ(data.saved.EnterCap(), key + 1);
  // The counter now stands past the key, so the same entry is skipped.
  game::LevelTj::CapEnterStat(data);
  EXPECT_EQ(world->Analytics("StartLevel").size(), 1u);
}

// Index 4 is reported as cup number 2, and position 2 as 3, giving label 2_3. The key is 2 + 4 *
// (2 - 1) = 6, which leaves the counter at 7. The label is the parameter's name, and its value
// tells an entry, "0", from a failure, "-1".
TEST(LevelTj, WorldCupUsesTheCupNumberOfTheIndex) {
  auto world = WorldAt(4, 2);
  game::GameData& data = world->Data();
  game::LevelTj::WorldCapEnterStat(data);
  auto stats = world->Analytics("Worldcup");
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0]["params"]["2_3"], "0");
  EXPECT_EQ(data.saved.EnterWorldCap(), 7);
}

TEST(LevelTj, NothingPastTheLastReportedChampionship) {
  auto world = WorldAt(18, 0);
  game::GameData& data = world->Data();
  game::LevelTj::CapEnterStat(data);
  game::LevelTj::WorldCapEnterStat(data);
  game::LevelTj::CapFailStat(data);
  // Looks at analytics events of every name, so a statistic sent under an unexpected name would
  // fail too.
  EXPECT_TRUE(world->Events("analytics").empty());
}

// Failing and finishing are tracked apart: the first failure moves its counter from level 1 to 2
// and silences the second, but must not hold back the FinishLevel. A plain level has 0 in the
// label where a cup has its id.
TEST(LevelTj, PlainLevelFailIsSentOnceButItsSuccessStillIs) {
  auto world = WorldAt(0, 0);
  game::GameData& data = world->Data();
  ASSERT_EQ(data.saved.Level(), 1);
  game::LevelTj::LevelFailStat(data);
  game::LevelTj::LevelFailStat(data);
  EXPECT_EQ(world->Analytics("FailLevel").size(), 1u);
  EXPECT_EQ(data.saved.FailLevel(), 2);
  game::LevelTj::LevelSueccessStat(data);
  auto finished = world->Analytics("FinishLevel");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["params"]["level"], "0_1");
}

// The test calls no statistic itself: starting the scene sends the entry for level 1 and moves the
// counter to 2. The trace is therefore not cleared, as WorldAt would do.
TEST(LevelTj, StartingAPlainLevelRecordsItsEntry) {
  SpineWorld world;
  world.Frames(1);
  auto stats = world.Analytics("StartLevel");
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0]["params"]["level"], "0_1");
  EXPECT_EQ(world.Data().saved.EnterLevel(), 2);
}

// Each counter moves past the key it sent: a plain level lost twice is reported once however the
// counter stood, and so is a cup entry.
TEST(LevelTj, TheCounterMovesPastTheKeyItSent) {
  auto world = WorldAt(0, 0);
  game::GameData& data = world->Data();
  data.saved.SetLevel(10);
  // The counter lags ten levels behind. Adding one to it would give 1 and let level 10 be sent
  // again; it has to jump to 10 + 1 = 11.
  data.saved.SetFailLevel(0);
  game::LevelTj::LevelFailStat(data);
  game::LevelTj::LevelFailStat(data);
  auto sent = world->Analytics("FailLevel");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["params"]["level"], "0_10");
  EXPECT_EQ(sent[0]["channel"], "statistics");
  EXPECT_EQ(data.saved.FailLevel(), 11);
}

TEST(LevelTj, WorldCupFourAtLeaguePositionTwoIsLabelTwoThreeWithKeySix) {
  auto world = WorldAt(4, 2);
  game::GameData& data = world->Data();
  // The counter equals the key 6, the edge at which a statistic is still sent; at 7 the second
  // call is silent.
  data.saved.SetFailWorldCap(6);
  game::LevelTj::WorldCapFailStat(data);
  auto stats = world->Analytics("Worldcup");
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0]["params"]["2_3"], "-1");
  EXPECT_EQ(data.saved.FailWorldCap(), 7);
  game::LevelTj::WorldCapFailStat(data);
  EXPECT_EQ(world->Analytics("Worldcup").size(), 1u);
}

TEST(LevelTj, ACounterIsSavedBeforeItsStatisticIsSentSoARestartSendsNothingTwice) {
  const auto dir = std::filesystem::temp_directory_path() / ("leveltj-restart-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Both launches share one data directory, but each world has a trace of its own. WorldAt would
  // not do here, because it clears the StartLevel that this test looks for.
  auto launch = [&] {
    WorldOptions options;
    options.playerDataDir = dir;
    auto world = std::make_unique<SpineWorld>(std::move(options));
    world->Frames(1);
    return world;
  };
  {
    auto first = launch();
    ASSERT_EQ(first->Analytics("StartLevel").size(), 1u);
    game::LevelTj::LevelFailStat(first->Data());
    ASSERT_EQ(first->Analytics("FailLevel").size(), 1u);
  }  // the run ends without any save of its own
  auto second = launch();
  game::LevelTj::LevelFailStat(second->Data());
  EXPECT_TRUE(second->Analytics("StartLevel").empty()) << "level 1 was entered already";
  EXPECT_TRUE(second->Analytics("FailLevel").empty());
  // Ends the world before its data directory is deleted from under it.
  second.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
