#pragma once

#include "platform/animation/Animator.hpp"
#include "platform/math/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

// Draws a switch-style check box from its animator's state: the knob slides from `knobOffX` to
// `knobOnX` and the track turns from `offColor` to `onColor`. The controller's states are "on" and
// "off" (at rest) and "turning_on" and "turning_off" (moving, over the clip's length).
class CheckboxLook : public platform::Component {
 public:
  static constexpr const char* kTypeName = "CheckboxLook";
  static void Describe(platform::FieldBuilder<CheckboxLook>& f);

  // How far on the box is drawn for an animator state and its normalised time: 0 off, 1 on.
  static float OnAmount(std::string_view state, double normalizedTime);

  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::RectTransform> knob;
  platform::Ref<platform::Image> track;
  float knobOffX = -40.0f;
  float knobOnX = 40.0f;
  platform::Color offColor{0.6f, 0.6f, 0.6f, 1.0f};
  platform::Color onColor{0.2f, 0.75f, 0.3f, 1.0f};

 protected:
  void LateUpdate() override;
};

}  // namespace game
