/*
 * Runs a timer routine with waits drawn from GameData and offers a separate call that places a
 * prop. The handle in spawnPrefabsCoroutine links starting and stopping, so one routine runs at a
 * time.
 */
#include "environment/PrefabSpawner.hpp"

#include "core/GameData.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"

namespace game {

void PrefabSpawner::StartPrefabSpawning() {
  // Ends the previous routine first; otherwise a second start would overwrite its handle and leave
  // two clocks running.
  StopRoutine(spawnPrefabsCoroutine);
  spawnPrefabsCoroutine = StartRoutine(SpawnPrefabsCoroutine());
}

void PrefabSpawner::StopPrefabSpawning() {
  StopRoutine(spawnPrefabsCoroutine);
}

platform::Routine PrefabSpawner::SpawnPrefabsCoroutine() {
  auto draw = [this] {
    ++waitsDrawn_;
    GameData& data = Single<GameData>();
    return data.SpawnTimer();
  };
  float wait = draw();
  float clock = 0.0f;
  while (true) {
    co_await platform::NextFrame{};
    clock += GetEngine().GetTime().DeltaTime();
    if (clock >= wait) {
      // Restarts from zero without carrying the excess: a wait of 2.0 reached at 2.03 drops the
      // 0.03.
      clock = 0.0f;
      wait = draw();
    }
  }
}

void PrefabSpawner::SpawnPrefab(const platform::TemplateRef&, glm::vec3 position,
                                platform::Transform* parent) {
  GameData& data = Single<GameData>();
  // The prop is drawn from GameData, and an unset one ends the call with nothing made.
  platform::TemplateRef prop = data.RandomPrefab();
  if (!prop) return;
  // The quaternion is the identity (w first), so the prop is placed without rotation.
  platform::Object& made = GetScene().Instantiate(
      prop.Prototype(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent ? &parent->GetObject() : nullptr);
  data.match.activePrefabs.push_back(made.SelfRef());
}

}  // namespace game
