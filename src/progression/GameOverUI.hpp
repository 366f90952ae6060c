#pragma once

#include "progression/EndScreenTab.hpp"

namespace game {

// The game-over screen: opens 2 s after the point is lost and has its end-screen updater fill it by
// the game state.
class GameOverUI : public EndScreenTab {
 public:
  static constexpr const char* kTypeName = "GameOverUI";
  static void Describe(platform::FieldBuilder<GameOverUI>& f);

  static constexpr float kOpenDelay = 2.0f;

  GameOverUI() : EndScreenTab("GameOver") {}

  void DelayedActivateTab();
  void ActivateTab();

  platform::Ref<platform::Object> congratsSmileObject;
};

}  // namespace game
