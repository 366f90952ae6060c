#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// Starts the attribution service on its first frame with the developer key of the deployment
// settings (CorvaneAppConfig), naming its own object as the receiver of the service's answers.
class AttributionObject : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AttributionObject";
  static void Describe(platform::FieldBuilder<AttributionObject>&) {}

  std::string attributionDevKey;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
