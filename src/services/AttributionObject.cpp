/*
 * Takes the developer key from the deployment settings in Awake and passes it to the attribution
 * service in Start, which does nothing when the engine has no such service.
 */
#include "services/AttributionObject.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/services/Attribution.hpp"
#include "services/CorvaneAppConfig.hpp"

namespace game {

void AttributionObject::Awake() {
  attributionDevKey = GetEngine().Require<CorvaneAppConfig>().attributionDevKey;
}

void AttributionObject::Start() {
  auto* attribution = GetEngine().Service<platform::Attribution>();
  if (!attribution) return;
  attribution->SetDevKey(attributionDevKey);
  attribution->Init(attributionDevKey, GetObject().Name());
}

}  // namespace game
