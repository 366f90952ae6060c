#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"
#include "ui/SettingsCheckbox.hpp"
#include "ui/SoundButton.hpp"
#include "ui/VibrationButton.hpp"

namespace game {

// The settings button and the full settings panel. The button shows on the start screen and comes
// back two seconds after an end screen opens; pressing it opens the panel, whose check boxes snap to
// the saved sound and vibration flags 0.02 s later (once their animators are active). The input
// handlers flip a flag and then ask the panel to animate the changed box and its toggle button.
// Hiding the button always closes the panel too.
class SettingsUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "SettingsUI";
  static void Describe(platform::FieldBuilder<SettingsUI>& f);

  static constexpr float kShowButtonDelay = 2.0f;
  static constexpr float kCheckboxSnapDelay = 0.02f;

  // The screen flow's switch: true shows the button, false hides it and the panel.
  void ActivateTab(bool show);
  void ActivateTab();
  void DelayedActivateTab();
  void DeactivateTab();
  void ShowSettings();
  void HideSettings();
  void UpdateCheckboxesIdle();
  void UpdateSoundButton();
  void UpdateVibrationButton();

  bool IsPanelShown() const;

  platform::Ref<platform::Object> settingsTab;
  platform::Ref<SoundButton> soundButton;
  platform::Ref<VibrationButton> vibrationButton;
  platform::Ref<platform::Object> settingsFullTab;
  platform::Ref<SettingsCheckbox> vibroCheckBox;
  platform::Ref<SettingsCheckbox> soundCheckBox;
};

}  // namespace game
