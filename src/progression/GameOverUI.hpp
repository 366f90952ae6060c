#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

class EndScreenGameStateUpdater;
class GameData;

// The game-over screen: opens 2 s after the point is lost and has its end-screen updater fill it by
// the game state.
class GameOverUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameOverUI";
  static void Describe(platform::FieldBuilder<GameOverUI>& f);

  static constexpr float kOpenDelay = 2.0f;

  void DelayedActivateTab();
  void ActivateTab();
  // Closes the screen and cancels what it still had pending (its opening, its updater's steps).
  void DeactivateTab();

  EndScreenGameStateUpdater* Updater();

  platform::Ref<platform::Object> gameOverTab;
  platform::Ref<platform::Object> leagueProgressTab;
  platform::Ref<EndScreenGameStateUpdater> endScreenGameStateUpdater;
  platform::Ref<platform::Object> congratsSmileObject;

 private:
  bool ContinueOn();
};

}  // namespace game
