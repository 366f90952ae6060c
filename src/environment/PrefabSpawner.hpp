#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in: the environment props come with the environments.
class PrefabSpawner : public platform::Component {
 public:
  static constexpr const char* kTypeName = "PrefabSpawner";
  void StartPrefabSpawning() { notice_.Say(); }
  void StopPrefabSpawning() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
