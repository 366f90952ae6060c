#include "services/ServicesComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "services/AdsManager.hpp"
#include "services/BrellowManager.hpp"
#include "services/NotificationCenter.hpp"

namespace game {

void RegisterServicesComponents(platform::ComponentRegistry& registry) {
  registry.Register<AdsManager>();
  registry.Register<BrellowManager>();
  registry.Register<NotificationCenter>();
}

}  // namespace game
