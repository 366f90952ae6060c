/*
 * Builds a level's row of zones and limits it to the part that is played. Awake appends the
 * spawned zones, then Start turns the waiting figures, hides the zones already passed and hides
 * those beyond the finish. That order matters, since the later steps walk the completed list. The
 * current zone index comes from the shared match record, so the calls aimed at the current
 * opponents follow the match without being told.
 */
#include "field/Level.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/data/Template.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace game {

void Level::Describe(platform::FieldBuilder<Level>& f) {
  f.Field("zones", &Level::zones)
      .Field("zonesSpawnPoints", &Level::zonesSpawnPoints)
      .Field("zonesToSpawn", &Level::zonesToSpawn)
      .Field("environment", &Level::environment)
      .Field("fireworksSpawnPointsParent", &Level::fireworksSpawnPointsParent)
      .Operation("SpawnFireworks", &Level::SpawnFireworks);
}

Zone* Level::ZoneAt(int index) const {
  if (index < 0 || index >= ZoneCount()) return nullptr;
  return zones[static_cast<size_t>(index)].Get();
}

int Level::CurrentZoneIndex() const {
  // A level template looked at outside the game scene has no match to follow.
  const GameData* data = FindSingle<GameData>();
  // Index 0 lets the lookups below work without a data record.
  return data ? data->match.CurrentZoneIndex : 0;
}

Zone* Level::CurrentZone() const {
  return ZoneAt(CurrentZoneIndex());
}
Zone* Level::NextZone() const {
  // On the last zone this index is outside the list and ZoneAt answers nullptr.
  return ZoneAt(CurrentZoneIndex() + 1);
}

int Level::FinishZoneIndex() const {
  GameData* data = FindSingle<GameData>();
  int finish = data ? data->FinalLevelIndex() : ZoneCount() - 1;
  // The inner max keeps the upper bound from falling below 0 on an empty list, which std::clamp
  // does not allow.
  return std::clamp(finish, 0, std::max(ZoneCount() - 1, 0));
}

int Level::PlannedZoneCount() const {
  // Pairs points with templates as SpawnZones does: 2 zones, 3 points and 5 templates give 2 + 3 =
  // 5.
  size_t spawned = std::min(zonesSpawnPoints.size(), zonesToSpawn.size());
  return static_cast<int>(zones.size() + spawned);
}

void Level::SpawnZones() {
  platform::Scene& scene = GetScene();
  // Spawned zones go behind those already listed, in the order of the points. A second call would
  // spawn and append them all again.
  for (size_t i = 0; i < zonesSpawnPoints.size() && i < zonesToSpawn.size(); ++i) {
    platform::Object* point = zonesSpawnPoints[i].Get();
    // A pair with either half missing is skipped, and the zones after it move up one index.
    if (!point || !zonesToSpawn[i]) continue;
    platform::Object& made = scene.Instantiate(zonesToSpawn[i].Prototype(), point->GetTransform().Position(),
                                               glm::quat(1, 0, 0, 0));
    made.SetParent(point, true);
    if (Zone* zone = made.GetComponent<Zone>()) zones.push_back(zone->SelfRef<Zone>());
  }
}

void Level::Start() {
  InitStickmans();
  RemovePreviousStickmans();
  HideZonesPastFinish();
}

void Level::InitStickmans() {
  int current = CurrentZoneIndex();
  // Starts at 1 because the first zone has no predecessor to face; each other figure turns back
  // towards the one before it.
  for (int k = 1; k < ZoneCount(); ++k) {
    if (k == current) continue;
    Zone* zone = ZoneAt(k);
    Zone* previous = ZoneAt(k - 1);
    Stickman* figure = zone ? zone->GetStickman() : nullptr;
    Stickman* facing = previous ? previous->GetStickman() : nullptr;
    if (figure && facing) figure->RotateTowards(facing->GetTransform().Position());
  }
}

void Level::RemovePreviousStickmans() {
  // Capped so that an index past the end hides the whole list and no more.
  int current = std::min(CurrentZoneIndex(), ZoneCount());
  for (int k = 0; k < current; ++k) {
    if (Zone* zone = ZoneAt(k)) zone->GetObject().SetActive(false);
  }
}

void Level::HideZonesPastFinish() {
  // With 6 zones and finish index 3, zones 4 and 5 are hidden.
  for (int k = FinishZoneIndex() + 1; k < ZoneCount(); ++k) {
    if (Zone* zone = ZoneAt(k)) zone->GetObject().SetActive(false);
  }
}

void Level::ActivateCurrentOpponents() {
  if (Zone* zone = CurrentZone()) zone->ActivateOpponents();
}

void Level::DeactivateCurrentOpponents() {
  if (Zone* zone = CurrentZone()) zone->DeactivateOpponents();
}

void Level::SetOpponentsSad() {
  if (Zone* zone = CurrentZone()) zone->SetOpponentsSad();
}

void Level::VictoryForOpponents() {
  if (Zone* zone = CurrentZone()) zone->VictoryForOpponents();
}

void Level::SpawnFireworks() {
  const GameTuning& tuning = Single<GameData>().tuning;
  platform::Object* parent = fireworksSpawnPointsParent.Get();
  if (!parent || !tuning.fireWorksPrefab) return;
  // A copy: the fireworks become children of the points.
  auto points = parent->Children();
  for (auto& point : points) {
    platform::Object& made = GetScene().Instantiate(tuning.fireWorksPrefab.Prototype(),
                                                    point->GetTransform().Position(), glm::quat(1, 0, 0, 0));
    made.SetParent(point.get(), true);
  }
}

}  // namespace game
