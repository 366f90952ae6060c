/*
 * Switches the hint's object on, at once or after a delay, and off at a press. Update checks for
 * the press whether or not the hint is up, so a press during the delay also cancels the pending
 * show.
 */
#include "ui/OnboarindUI.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"

namespace game {

void OnboarindUI::Describe(platform::FieldBuilder<OnboarindUI>& f) {
  f.Field("onboardingTab", &OnboarindUI::onboardingTab)
      .Operation("ActivateTab", static_cast<void (OnboarindUI::*)()>(&OnboarindUI::ActivateTab))
      .Operation("DeactivateTab", &OnboarindUI::DeactivateTab)
      .Operation("DelayedActivateTab", &OnboarindUI::DelayedActivateTab);
}

void OnboarindUI::ActivateTab(bool show) {
  if (show) {
    ActivateTab();
  } else {
    DeactivateTab();
  }
}

void OnboarindUI::ActivateTab() {
  shownFrame_ = GetEngine().GetTime().FrameCount();
  if (platform::Object* tab = onboardingTab.Get()) tab->SetActive(true);
}

void OnboarindUI::DeactivateTab() {
  // Otherwise a show still waiting out its 1.5 s would bring the hint back after it was hidden.
  CancelInvoke("ActivateTab");
  if (platform::Object* tab = onboardingTab.Get()) tab->SetActive(false);
}

void OnboarindUI::DelayedActivateTab() {
  Invoke("ActivateTab", kActivateDelay);
}

void OnboarindUI::Update() {
  // The tap that started play (a press and release in one frame) is not the first touch of it.
  platform::Engine& engine = GetEngine();
  if (engine.GetInput().PointerDown() && engine.GetTime().FrameCount() != shownFrame_) DeactivateTab();
}

}  // namespace game
