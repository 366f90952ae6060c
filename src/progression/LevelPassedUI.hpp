#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

class EndScreenGameStateUpdater;
class GameData;

// The level-passed screen: opens 1.5 s after the level is passed and has its end-screen updater fill
// it by the game state.
class LevelPassedUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LevelPassedUI";
  static void Describe(platform::FieldBuilder<LevelPassedUI>& f);

  static constexpr float kOpenDelay = 1.5f;
  static constexpr float kNotificationRequestDelay = 0.4f;

  void DelayedActivateTab();
  void ActivateTab();
  // Closes the screen and cancels what it still had pending: its own opening and every step of its
  // updater, so nothing of it fires once the next level has begun.
  void DeactivateTab();
  void ProcessMoneyMultUI();
  void RequestNotification();

  EndScreenGameStateUpdater* Updater();

  platform::Ref<platform::Object> levelPassedTab;
  platform::Ref<platform::Object> leagueProgressTab;
  platform::Ref<platform::Object> button;
  platform::Ref<EndScreenGameStateUpdater> endScreenGameStateUpdater;

 private:
};

}  // namespace game
