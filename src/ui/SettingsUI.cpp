/*
 * Shows and hides the settings button and the full panel, and brings the check boxes in line with
 * the saved flags. Opening the panel snaps both boxes after a short delay; a later flag change
 * animates just the box concerned and refreshes its toggle button. The flags are read from
 * GameData on each call and no copy is kept here, so a flag must be saved before its update method
 * runs.
 */
#include "ui/SettingsUI.hpp"

#include "core/GameData.hpp"
#include "platform/scene/Object.hpp"
#include "ui/SettingsCheckbox.hpp"
#include "ui/SoundButton.hpp"
#include "ui/VibrationButton.hpp"

namespace game {

void SettingsUI::Describe(platform::FieldBuilder<SettingsUI>& f) {
  f.Field("settingsTab", &SettingsUI::settingsTab)
      .Field("soundButton", &SettingsUI::soundButton)
      .Field("vibrationButton", &SettingsUI::vibrationButton)
      .Field("settingsFullTab", &SettingsUI::settingsFullTab)
      .Field("vibroCheckBox", &SettingsUI::vibroCheckBox)
      .Field("soundCheckBox", &SettingsUI::soundCheckBox)
      .Operation("ActivateTab", static_cast<void (SettingsUI::*)()>(&SettingsUI::ActivateTab))
      .Operation("DeactivateTab", &SettingsUI::DeactivateTab)
      .Operation("ShowSettings", &SettingsUI::ShowSettings)
      .Operation("HideSettings", &SettingsUI::HideSettings)
      .Operation("UpdateCheckboxesIdle", &SettingsUI::UpdateCheckboxesIdle);
}

void SettingsUI::ActivateTab(bool show) {
  if (show) {
    ActivateTab();
  } else {
    DeactivateTab();
  }
}

void SettingsUI::ActivateTab() {
  platform::SetActive(settingsTab, true);
}

void SettingsUI::DelayedActivateTab() {
  Invoke("ActivateTab", kShowButtonDelay);
}

void SettingsUI::DeactivateTab() {
  // A show still waiting out its two seconds would otherwise bring the button back after it was
  // hidden.
  CancelInvoke("ActivateTab");
  platform::SetActive(settingsTab, false);
  HideSettings();
}

void SettingsUI::ShowSettings() {
  platform::SetActive(settingsFullTab, true);
  Invoke("UpdateCheckboxesIdle", kCheckboxSnapDelay);
}

void SettingsUI::HideSettings() {
  // Closing within 0.02 s of opening drops the pending snap, so it does not reach the boxes of a
  // hidden panel.
  CancelInvoke("UpdateCheckboxesIdle");
  platform::SetActive(settingsFullTab, false);
}

bool SettingsUI::IsPanelShown() const {
  const platform::Object* panel = settingsFullTab.Get();
  // A panel that is itself active still counts as hidden while a parent is inactive.
  return panel && panel->ActiveInHierarchy();
}

void SettingsUI::UpdateCheckboxesIdle() {
  const SavedProgress& saved = Single<GameData>().saved;
  if (SettingsCheckbox* box = vibroCheckBox.Get()) box->SetIdle(saved.Vibration());
  if (SettingsCheckbox* box = soundCheckBox.Get()) box->SetIdle(saved.Sound());
}

void SettingsUI::UpdateSoundButton() {
  if (SettingsCheckbox* box = soundCheckBox.Get()) box->SetAnim(Single<GameData>().saved.Sound());
  if (SoundButton* button = soundButton.Get()) button->UpdateButton();
}

void SettingsUI::UpdateVibrationButton() {
  if (SettingsCheckbox* box = vibroCheckBox.Get()) box->SetAnim(Single<GameData>().saved.Vibration());
  if (VibrationButton* button = vibrationButton.Get()) button->UpdateButton();
}

}  // namespace game
