/*
 * Reads the rating address from the app configuration and passes it to the link opener; both must
 * be available as engine services.
 */
#include "services/RoutingUtils.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/services/LinkOpener.hpp"
#include "services/CorvaneAppConfig.hpp"

namespace game {

void RoutingUtils::RequestRate(platform::Engine& engine) {
  engine.Require<platform::LinkOpener>().Open(engine.Require<CorvaneAppConfig>().RATE_URL);
}

}  // namespace game
