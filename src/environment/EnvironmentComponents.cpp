/*
 * Registers the folder's component classes; palette containers and disc skins are not among them,
 * because they are read as fields of ColorsManager.
 */
#include "environment/EnvironmentComponents.hpp"

#include "environment/ColorsManager.hpp"
#include "environment/LevelEnvironment.hpp"
#include "environment/PrefabSpawner.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace game {

void RegisterEnvironmentComponents(platform::ComponentRegistry& registry) {
  registry.Register<LevelEnvironment>();
  registry.Register<ColorsManager>();
  registry.Register<PrefabSpawner>();
}

}  // namespace game
