#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// A passive marker of a spawn place, its way out and its road; nothing in the match reads it.
class SpawnPoint : public platform::Component {
 public:
  static constexpr const char* kTypeName = "SpawnPoint";
  static void Describe(platform::FieldBuilder<SpawnPoint>& f) {
    f.Field("spawnPoint", &SpawnPoint::spawnPoint)
        .Field("wayOut", &SpawnPoint::wayOut)
        .Field("roadIndex", &SpawnPoint::roadIndex)
        .Field("highwayIndex", &SpawnPoint::highwayIndex);
  }

  platform::Object* SpawnPointTransform() const { return spawnPoint.Get(); }
  platform::Object* WayOutTransform() const { return wayOut.Get(); }
  int RoadIndex() const { return roadIndex; }
  int HighwayIndex() const { return highwayIndex; }

  platform::Ref<platform::Object> spawnPoint;
  platform::Ref<platform::Object> wayOut;
  int roadIndex = 0;
  int highwayIndex = 0;
};

}  // namespace game
