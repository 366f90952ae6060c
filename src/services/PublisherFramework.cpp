/*
 * Chooses which framework a caller gets: the reward gate if the engine has one, otherwise the
 * provided service.
 */
#include "services/PublisherFramework.hpp"

#include "platform/engine/Engine.hpp"
#include "services/RewardGate.hpp"

namespace game {

PublisherFramework& PublisherFramework::Get(platform::Engine& engine) {
  if (auto* gate = engine.Service<RewardGate>()) return *gate;
  return Underlying(engine);
}

// RewardGate forwards through this method, because Get would hand it back to itself and the call
// would never end.
PublisherFramework& PublisherFramework::Underlying(platform::Engine& engine) {
  return engine.Require<PublisherFramework>();
}

}  // namespace game
