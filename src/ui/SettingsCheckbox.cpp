/*
 * Turns an on or off state into one of four trigger names from the layout and sends it to the
 * animator.
 */
#include "ui/SettingsCheckbox.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/data/FieldRules.hpp"

namespace game {

void SettingsCheckbox::Describe(platform::FieldBuilder<SettingsCheckbox>& f) {
  using platform::rules::NotEmpty;
  f.Field("checkBoxAnimator", &SettingsCheckbox::checkBoxAnimator)
      .Field("onIdleKey", &SettingsCheckbox::onIdleKey, NotEmpty())
      .Field("offIdleKey", &SettingsCheckbox::offIdleKey, NotEmpty())
      .Field("onAnimKey", &SettingsCheckbox::onAnimKey, NotEmpty())
      .Field("offAnimKey", &SettingsCheckbox::offAnimKey, NotEmpty());
}

void SettingsCheckbox::SetIdle(bool state) {
  Trigger(state ? onIdleKey : offIdleKey);
}

void SettingsCheckbox::SetAnim(bool state) {
  Trigger(state ? onAnimKey : offAnimKey);
}

// Shared by SetIdle and SetAnim; with no animator assigned the call does nothing, and the state is
// not kept for later.
void SettingsCheckbox::Trigger(const std::string& trigger) {
  if (platform::Animator* animator = checkBoxAnimator.Get()) animator->SetTrigger(trigger);
}

}  // namespace game
