#pragma once

#include "progression/EndScreenTab.hpp"

namespace game {

// The level-passed screen: opens 1.5 s after the level is passed and has its end-screen updater fill
// it by the game state.
class LevelPassedUI : public EndScreenTab {
 public:
  static constexpr const char* kTypeName = "LevelPassedUI";
  static void Describe(platform::FieldBuilder<LevelPassedUI>& f);

  static constexpr float kOpenDelay = 1.5f;
  static constexpr float kNotificationRequestDelay = 0.4f;

  LevelPassedUI() : EndScreenTab("LevelPassed") {}

  void DelayedActivateTab();
  void ActivateTab();
  void ProcessMoneyMultUI();
  void RequestNotification();

  platform::Ref<platform::Object> button;
};

}  // namespace game
