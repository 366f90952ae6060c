#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"

namespace game {

// A tab that hides itself: `disableTimer` seconds after it is shown (with a haptic tap), or at once
// when tapped (DisableOnTap), which cancels the pending hide.
class Disabler : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Disabler";
  static void Describe(platform::FieldBuilder<Disabler>& f);

  void DelayedDisable();
  void Disable();
  void DisableOnTap();

  float disableTimer = 2.0f;
  platform::Ref<platform::Object> tab;

 protected:
  void OnEnable() override;
};

}  // namespace game
