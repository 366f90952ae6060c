// The prop spawner keeps time between spawns while it runs and puts the data record's props into the
// scene only when asked.

#include <gtest/gtest.h>

#include "EnvironmentWorld.hpp"
#include "environment/PrefabSpawner.hpp"
#include "platform/scene/Transform.hpp"

namespace environment_test {
namespace {

TEST(PrefabSpawner, RoutineDrawsAWaitEachTimeItsClockRunsOutAndStopsWhenAsked) {
  EnvironmentWorld world;
  world.data->tuning.spawnTimerMin = world.data->tuning.spawnTimerMax = 0.4f;
  auto& spawner = world.data->Single<game::PrefabSpawner>();
  spawner.StartPrefabSpawning();
  EXPECT_TRUE(spawner.Spawning());
  EXPECT_EQ(spawner.WaitsDrawn(), 1);
  for (int i = 0; i < 61; ++i) world.engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(spawner.WaitsDrawn(), 3) << "two waits of 0.4 s ran out in a second";
  EXPECT_EQ(world.data->match.activePrefabs.size(), 0u) << "keeping time spawns nothing";
  // Starting again replaces the running routine rather than adding one.
  spawner.StartPrefabSpawning();
  spawner.StopPrefabSpawning();
  EXPECT_FALSE(spawner.Spawning());
  const int drawn = spawner.WaitsDrawn();
  for (int i = 0; i < 60; ++i) world.engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(spawner.WaitsDrawn(), drawn);
  spawner.StopPrefabSpawning();  // stopping a stopped spawner is harmless
}

TEST(PrefabSpawner, SpawnPutsADrawnPropUnderTheParentAndListsIt) {
  EnvironmentWorld world;
  auto& spawner = world.data->Single<game::PrefabSpawner>();
  platform::Object& parent = world.engine.GetScene().CreateObject("Props");
  parent.GetTransform().SetPosition({10, 0, 0});
  spawner.SpawnPrefab({}, {1, 0, 2}, &parent.GetTransform());
  EXPECT_TRUE(world.data->match.activePrefabs.empty()) << "no props to draw from";

  world.data->tuning.prefabs = {platform::TemplateRef(world.library->Load("environments/props/bench.json"))};
  spawner.SpawnPrefab({}, {1, 0, 2}, &parent.GetTransform());
  ASSERT_EQ(world.data->match.activePrefabs.size(), 1u);
  platform::Object* prop = world.data->match.activePrefabs[0].Get();
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->Parent(), &parent);
  EXPECT_EQ(prop->GetTransform().Position(), glm::vec3(1, 0, 2));
}

}  // namespace
}  // namespace environment_test
