// Every shipped level template is a playable field for every finish index the game can use.

#include <gtest/gtest.h>

#include <set>

#include "field/Opponent.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/data/Template.hpp"
#include "support/SpineWorld.hpp"

namespace {

using spine_test::SpineWorld;

// What one template adds up to. The caller judges these, since the limits on obstacles differ
// between the two lists.
struct TemplateStats {
  int defenders = 0;
  int obstacles = 0;
  float maxSideways = 0;
};

// Works on the prototype itself, without instantiating it. GoogleTest's ASSERT macros need a void
// function, so this one uses EXPECT and leaves or skips by hand on null.
TemplateStats Inspect(const platform::Object& root, const std::string& file, int needZones) {
  TemplateStats stats;
  const game::Level* level = root.GetComponent<game::Level>();
  EXPECT_NE(level, nullptr) << file;
  if (!level) return stats;
  // The planned count also covers zones that are spawned later, whereas the loop below sees only
  // those already in the prototype's list.
  EXPECT_GE(level->PlannedZoneCount(), needZones) << file;
  // Replaced by the first usable zone. If zone 0 is skipped as broken, the huge gap makes zone 1
  // fail as well.
  float lastZ = -1e9f;
  for (int k = 0; k < level->ZoneCount(); ++k) {
    const game::Zone* zone = level->zones[static_cast<size_t>(k)].Get();
    EXPECT_NE(zone, nullptr) << file << " zone " << k;
    if (!zone) continue;
    glm::vec3 p = zone->GetTransform().Position();
    game::Stickman* figure = zone->GetStickman();
    EXPECT_NE(figure, nullptr) << file << " zone " << k;
    if (!figure) continue;
    EXPECT_EQ(figure->GetObject().Tag(), "Stickman") << file;
    if (k > 0) {
      float gap = p.z - lastZ;
      // Spaced like a pitch around the reference throw of 9 units, far inside the 30 at which the
      // aim's sensitivity bottoms out.
      EXPECT_GE(gap, 8.0f) << file << " zone " << k;
      EXPECT_LE(gap, 12.0f) << file << " zone " << k;
    }
    lastZ = p.z;
    stats.maxSideways = std::max(stats.maxSideways, std::abs(p.x));
    platform::Object* parent = zone->opponentsParent.Get();
    int count = 0;
    if (parent) {
      for (game::Opponent* o : parent->GetComponentsInChildren<game::Opponent>(true)) {
        ++count;
        EXPECT_EQ(o->GetObject().Tag(), "Opponent") << file;
        EXPECT_NE(o->GetStickman(), nullptr) << file;
        // Both end points are required even when the defender starts toward one side only.
        if (o->sideStepToMaxPoints && (o->isSideStepLeft || o->isSideStepRight)) {
          EXPECT_TRUE(o->runSideStepMaxPointLeft && o->runSideStepMaxPointRight) << file << " zone " << k;
        }
        if (o->isRunningCircularLeft || o->isRunningCircularRight) {
          EXPECT_TRUE(o->runAroundPoint) << file;
        }
        // Defenders stand between the holder and the receiver.
        float along = o->GetTransform().Position().z - p.z;
        // Measured from the defender's own zone: one at z 13 in a zone at z 9 is 4 along.
        EXPECT_GT(along, 1.0f) << file << " zone " << k;
        EXPECT_LT(along, 10.0f) << file << " zone " << k;
      }
    }
    // A single zone may be empty; the caller only asks that the whole template has some defender.
    EXPECT_LE(count, 3) << file << " zone " << k;
    stats.defenders += count;
  }
  // A lambda declared with auto cannot name itself in its own body, so it receives itself as
  // `self`. The tag is compared as spelled here, and the root is tested too.
  auto findObstacles = [&](auto& self, const platform::Object& o) -> void {
    if (o.CompareTag("Obstackle")) ++stats.obstacles;
    for (auto& c : o.Children()) self(self, *c);
  };
  findObstacles(findObstacles, root);
  EXPECT_TRUE(level->fireworksSpawnPointsParent) << file;
  return stats;
}

// Prototypes are checked as shipped; no level is played here.
TEST(LevelTemplates, EveryTemplateHoldsAPlayableRowOfZones) {
  SpineWorld world;
  game::GameData& data = world.Data();
  ASSERT_GE(data.tuning.easyLevelPrefabs.size(), 5u);
  ASSERT_GE(data.tuning.levelPrefabs.size(), 10u);
  // The furthest finish: finalIndex plus the most the remote may add.
  const int needZones = data.tuning.finalIndex + game::GameData::kMaxShorterLevelZones + 1;
  std::set<std::string> files;
  int withObstacles = 0;
  // The lists are walked by pointer so that the check below can tell the easy one by its address.
  for (auto* list : {&data.tuning.easyLevelPrefabs, &data.tuning.levelPrefabs}) {
    for (const platform::TemplateRef& ref : *list) {
      ASSERT_TRUE(ref);
      files.insert(ref.File());
      TemplateStats stats = Inspect(ref.Prototype(), ref.File(), needZones);
      EXPECT_GT(stats.defenders, 0) << ref.File();
      EXPECT_GT(stats.maxSideways, 1.0f) << ref.File() << ": sideways offsets make bends worth aiming";
      // Adds one per template that has any obstacle, not one per obstacle.
      withObstacles += stats.obstacles > 0;
      if (list == &data.tuning.easyLevelPrefabs) {
        EXPECT_EQ(stats.obstacles, 0) << ref.File();
      }
    }
  }
  // The set drops repeats, so the sizes agree only if no file occurs twice within a list or across
  // both.
  EXPECT_EQ(files.size(), data.tuning.easyLevelPrefabs.size() + data.tuning.levelPrefabs.size())
      << "no template twice";
  EXPECT_GE(withObstacles, 4);
}

TEST(LevelTemplates, EveryTemplatePlaysFromStartToFinish) {
  // Every level number of a whole cycle through the templates, plain and scoring.
  for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
    spine_test::WorldOptions options;
    // The capture by reference holds because the world that uses it lives and dies within this
    // pass of the loop.
    options.save = [&](game::UserData& d) { d.level = level; };
    options.overrides = {spine_test::Set("GameData", "startScoringFromLevel", 1)};
    SpineWorld world(std::move(options));
    // One frame runs before Play is pressed.
    world.Frames(1);
    world.Core().PlayButtonPressed();
    game::GameData& data = world.Data();
    int throws = 0;
    // The cap of 20 ends a level that never finishes, so it fails the check below instead of
    // hanging the run.
    while (data.match.isPlaying && throws < 20) {
      world.AimThrowCatch();
      ++throws;
    }
    EXPECT_FALSE(data.match.isPlaying) << "level " << level;
    // Play has to stop exactly on the finish zone, and the pass has to be reported once, not once
    // per throw or frame.
    EXPECT_EQ(data.match.CurrentZoneIndex, world.Level()->FinishZoneIndex()) << "level " << level;
    EXPECT_EQ(world.CountCalls("LevelPassed"), 1) << "level " << level;
  }
}

}  // namespace
