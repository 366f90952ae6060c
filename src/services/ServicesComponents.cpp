/*
 * Adds the component types of the services to the registry it is given, one call per type.
 */
#include "services/ServicesComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "services/AdsManager.hpp"
#include "services/AndroidNotificationScript.hpp"
#include "services/AttributionObject.hpp"
#include "services/BrellowManager.hpp"
#include "services/NotificationCenter.hpp"
#include "services/RatingPromptManager.hpp"

namespace game {

void RegisterServicesComponents(platform::ComponentRegistry& registry) {
  registry.Register<AdsManager>();
  registry.Register<BrellowManager>();
  // This component holds references to the Android and iOS scripts, so both of those types are
  // registered along with it.
  registry.Register<NotificationCenter>();
  registry.Register<AndroidNotificationScript>();
  registry.Register<IosNotificationScript>();
  registry.Register<RatingPromptManager>();
  registry.Register<AttributionObject>();
}

}  // namespace game
