/*
 * Adds five component types to the given registry; MainCore has no include of its own, so its
 * declaration arrives through another header.
 */
#include "core/CoreComponents.hpp"

#include "core/CheatManager.hpp"
#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "core/LoadCore.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace game {

void RegisterCoreComponents(platform::ComponentRegistry& registry) {
  registry.Register<GameData>();
  registry.Register<GameCore>();
  registry.Register<CheatManager>();
  registry.Register<LoadCore>();
  registry.Register<MainCore>();
}

}  // namespace game
