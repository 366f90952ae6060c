/*
 * Puts the field's component types into the registry it is handed, one Register call per type.
 */
#include "field/FieldComponents.hpp"

#include "field/Fan.hpp"
#include "field/Frisbee.hpp"
#include "field/GameInput.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "field/Opponent.hpp"
#include "field/SpawnPoint.hpp"
#include "field/Stickman.hpp"
#include "field/Tribune.hpp"
#include "field/Zone.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace game {

// Register takes the class as a template argument, so a new line here also needs that class's
// header included above.
void RegisterFieldComponents(platform::ComponentRegistry& registry) {
  registry.Register<Level>();
  registry.Register<Zone>();
  registry.Register<Opponent>();
  registry.Register<SpawnPoint>();
  registry.Register<Stickman>();
  registry.Register<LineManager>();
  registry.Register<GameInput>();
  registry.Register<Frisbee>();
  registry.Register<Tribune>();
  registry.Register<Fan>();
}

}  // namespace game
