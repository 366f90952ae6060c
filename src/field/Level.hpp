#pragma once

#include <vector>

#include "platform/data/TemplateRef.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class Zone;

// The root of a level template: an ordered row of zones up the field (+z). The zone at the finish
// index of the data record is the finish zone; zones before the start zone and past the finish zone
// take no part in the play and are hidden on the level's first frame.
class Level : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Level";
  static void Describe(platform::FieldBuilder<Level>& f);

  const std::vector<platform::Ref<Zone>>& Zones() const { return zones; }
  int ZoneCount() const { return static_cast<int>(zones.size()); }
  // The zone at `index`, or nullptr outside the list (or when it has been destroyed).
  Zone* ZoneAt(int index) const;
  Zone* CurrentZone() const;
  Zone* NextZone() const;
  Zone* FinishZone() const { return ZoneAt(FinishZoneIndex()); }
  // The data record's finish index, kept inside this level's zone list.
  int FinishZoneIndex() const;
  // How many zones a level made from this (not yet instantiated) prototype will hold.
  int PlannedZoneCount() const;

  void SpawnZones();
  void InitStickmans();
  void RemovePreviousStickmans();
  void HideZonesPastFinish();

  void ActivateCurrentOpponents();
  void DeactivateCurrentOpponents();
  void SetOpponentsSad();
  void VictoryForOpponents();
  void SpawnFireworks();

  std::vector<platform::Ref<Zone>> zones;
  std::vector<platform::Ref<platform::Object>> zonesSpawnPoints;
  std::vector<platform::TemplateRef> zonesToSpawn;
  platform::Ref<platform::Object> environment;
  platform::Ref<platform::Object> fireworksSpawnPointsParent;

 protected:
  void Awake() override { SpawnZones(); }
  void Start() override;

 private:
  int CurrentZoneIndex() const;
};

}  // namespace game
