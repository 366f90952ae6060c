#pragma once

#include <glm/vec3.hpp>

#include "platform/data/TemplateRef.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Transform;
}

namespace game {

class GameData;

// The scenery prop spawner. Its routine keeps time between spawns (each wait drawn from the data
// record's spawn timer) but spawns nothing; the match stops it when a level ends. SpawnPrefab puts one
// of the data record's props into the scene.
class PrefabSpawner : public platform::Component {
 public:
  static constexpr const char* kTypeName = "PrefabSpawner";
  static void Describe(platform::FieldBuilder<PrefabSpawner>& f) {
    f.Operation("StartPrefabSpawning", &PrefabSpawner::StartPrefabSpawning)
        .Operation("StopPrefabSpawning", &PrefabSpawner::StopPrefabSpawning);
  }

  void StartPrefabSpawning();
  void StopPrefabSpawning();
  // Instantiates a prop drawn from the data record's `prefabs` at `position` (no rotation) under
  // `parent` and lists it in `activePrefabs`. The template argument is not used: the data record picks.
  void SpawnPrefab(const platform::TemplateRef& unused, glm::vec3 position, platform::Transform* parent);

  bool Spawning() const { return spawnPrefabsCoroutine.Running(); }
  // Waits drawn so far (how many times the spawn clock has run out, plus one).
  int WaitsDrawn() const { return waitsDrawn_; }

  platform::RoutineHandle spawnPrefabsCoroutine;

 private:
  platform::Routine SpawnPrefabsCoroutine();

  int waitsDrawn_ = 0;
};

}  // namespace game
