// Which template and which start and finish zones a level number builds, through the shipped scene.

#include <gtest/gtest.h>

#include <ostream>

#include "field/Zone.hpp"
#include "support/SpineWorld.hpp"

namespace {

using spine_test::Json;
using spine_test::Set;
using spine_test::SpineWorld;
using spine_test::WorldOptions;

// One level number and remote value, with the template and zones they must lead to.
struct LevelCase {
  int level;
  int remote;  // BrellowManager.HowMuchShorterLevelAB
  std::string file;
  int startZone;
  int finishZone;
};

inline void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << "level " << c.level << ", " << c.remote << " remote zones";
}

class LevelChoice : public ::testing::TestWithParam<LevelCase> {};

// An empty list is reported as a failure and answered with a null Json, because front() on an
// empty vector is undefined.
Json FirstLevelEvent(SpineWorld& world) {
  auto levels = world.Events("level");
  EXPECT_FALSE(levels.empty());
  return levels.empty() ? Json() : levels.front();
}

// The start zone is the finish less the zones to cross. Level 11 is the sixth ordinary level, so
// the list of five wraps round to its first entry, 5, and gives 9 - 5 = 4. One remote zone moves
// both ends to 5 and 10, so the distance to cross stays the same.
TEST_P(LevelChoice, BuildsTemplateAndZonesForTheLevelNumber) {
  const LevelCase& c = GetParam();
  WorldOptions options;
  options.overrides = {Set("BrellowManager", "HowMuchShorterLevelAB", c.remote)};
  // The level goes into the save data before the world is built, so the choice is made as for a
  // returning player.
  options.save = [&](game::UserData& d) { d.level = c.level; };
  SpineWorld world(std::move(options));
  world.Frames(1);

  Json level = FirstLevelEvent(world);
  EXPECT_EQ(level["level"], c.level);
  EXPECT_EQ(level["template"], c.file);
  EXPECT_EQ(level["startZone"], c.startZone);
  EXPECT_EQ(level["finishZone"], c.finishZone);
  EXPECT_EQ(level["scoring"], c.level >= 11);
  ASSERT_NE(world.Level(), nullptr);
  // The trace event and the live level must agree, so an event that reports other zones than those
  // in play is caught.
  EXPECT_EQ(world.Level()->FinishZoneIndex(), c.finishZone);
  EXPECT_EQ(world.Data().match.CurrentZoneIndex, c.startZone);
}

// Defaults: easyLevelsCap 5, finalIndex 9, startScoringFromLevel 11, easy {6,6,5,5,4},
// ordinary {5,6,7,5,8}; 5 easy and 10 ordinary templates. The remote value only matters once
// scoring starts.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelChoice,
    ::testing::Values(
        LevelCase{1, 0, "levels/easy_01.json", 3, 9}, LevelCase{1, 1, "levels/easy_01.json", 3, 9},
        LevelCase{1, 2, "levels/easy_01.json", 3, 9}, LevelCase{5, 0, "levels/easy_05.json", 5, 9},
        LevelCase{5, 1, "levels/easy_05.json", 5, 9}, LevelCase{5, 2, "levels/easy_05.json", 5, 9},
        LevelCase{6, 0, "levels/field_01.json", 4, 9}, LevelCase{6, 1, "levels/field_01.json", 4, 9},
        LevelCase{6, 2, "levels/field_01.json", 4, 9}, LevelCase{10, 0, "levels/field_05.json", 1, 9},
        LevelCase{10, 1, "levels/field_05.json", 1, 9}, LevelCase{10, 2, "levels/field_05.json", 1, 9},
        LevelCase{11, 0, "levels/field_06.json", 4, 9}, LevelCase{11, 1, "levels/field_06.json", 5, 10},
        LevelCase{11, 2, "levels/field_06.json", 6, 11}, LevelCase{16, 0, "levels/field_01.json", 4, 9},
        LevelCase{16, 1, "levels/field_01.json", 5, 10}, LevelCase{16, 2, "levels/field_01.json", 6, 11},
        // The remote value is bounded: never fewer zones, never past what a template holds.
        LevelCase{11, 7, "levels/field_06.json", 6, 11}, LevelCase{11, -3, "levels/field_06.json", 4, 9}),
    [](const ::testing::TestParamInfo<LevelCase>& info) {
      // GoogleTest allows just letters, digits and underscores in such names, so -3 is written as
      // `minus3`, as in `Level11Remoteminus3`.
      std::string remote = info.param.remote < 0 ? "minus" + std::to_string(-info.param.remote)
                                                 : std::to_string(info.param.remote);
      return "Level" + std::to_string(info.param.level) + "Remote" + remote;
    });

// A level below 1 would give a negative place in the template list. It is raised to 1 in the saved
// data itself, and the level is then built as level 1, with 9 - 6 = 3 as its start.
TEST(LevelChoiceGuards, LevelBelowOneFromASaveStartsAtLevelOne) {
  WorldOptions options;
  options.save = [](game::UserData& d) { d.level = -4; };
  SpineWorld world(std::move(options));
  world.Frames(1);
  EXPECT_EQ(world.Data().saved.Level(), 1);
  Json level = FirstLevelEvent(world);
  EXPECT_EQ(level["template"], "levels/easy_01.json");
  EXPECT_EQ(level["startZone"], 3);
}

TEST(LevelChoiceGuards, ZonesPastTheFinishAndBeforeTheStartTakeNoPart) {
  SpineWorld world;  // level 1: start 3, finish 9 on a 12-zone template
  world.Frames(2);
  game::Level* level = world.Level();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->ZoneCount(), 12);
  for (int k = 0; k < level->ZoneCount(); ++k) {
    // Both ends belong to the course: zones 3 to 9 are active, while 0 to 2, 10 and 11 are
    // switched off but stay in the level, so the zone count is still 12.
    bool inPlay = k >= 3 && k <= 9;
    EXPECT_EQ(level->ZoneAt(k)->GetObject().ActiveInHierarchy(), inPlay) << "zone " << k;
  }
  // The finish zone is the very object at index 9, not a copy or an extra zone.
  EXPECT_EQ(level->FinishZone(), level->ZoneAt(9));
}

}  // namespace
