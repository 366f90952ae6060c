#pragma once

#include <string>

#include "platform/animation/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// A check box of the settings panel, drawn by its animator: the idle triggers show a state at once,
// the anim triggers animate into it. The trigger names are the layout's.
class SettingsCheckbox : public platform::Component {
 public:
  static constexpr const char* kTypeName = "SettingsCheckbox";
  static void Describe(platform::FieldBuilder<SettingsCheckbox>& f);

  void SetIdle(bool state);
  void SetAnim(bool state);

  platform::Ref<platform::Animator> checkBoxAnimator;
  std::string onIdleKey;
  std::string offIdleKey;
  std::string onAnimKey;
  std::string offAnimKey;

 private:
  void Trigger(const std::string& trigger);
};

}  // namespace game
