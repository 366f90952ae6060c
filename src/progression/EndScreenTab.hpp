#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

class EndScreenGameStateUpdater;

// What the level-passed and the game-over screens share: a tab that opens a moment after the point
// is decided, the league progress tab, and the end-screen updater (on the same object unless data
// names another) that fills the tab by the game state.
class EndScreenTab : public platform::Component {
 public:
  // Closes the screen and cancels what it still had pending: its own opening and every step of its
  // updater, so nothing of it fires once the next level has begun.
  void DeactivateTab();
  EndScreenGameStateUpdater* Updater();

  platform::Ref<platform::Object> tab;  // "levelPassedTab" or "gameOverTab" in data
  platform::Ref<platform::Object> leagueProgressTab;
  platform::Ref<EndScreenGameStateUpdater> endScreenGameStateUpdater;

 protected:
  // The screen's name in the trace's screen events ("LevelPassed", "GameOver").
  explicit EndScreenTab(std::string screenName) : screenName_(std::move(screenName)) {}
  EndScreenTab(const EndScreenTab&) = default;

  // The fields every end screen has, the tab under the name `tabField`.
  template <class T>
  static void DescribeTab(platform::FieldBuilder<T>& f, std::string tabField) {
    using R = platform::Ref<platform::Object> T::*;
    f.Field(std::move(tabField), static_cast<R>(&EndScreenTab::tab))
        .Field("leagueProgressTab", static_cast<R>(&EndScreenTab::leagueProgressTab))
        .Field("endScreenGameStateUpdater",
               static_cast<platform::Ref<EndScreenGameStateUpdater> T::*>(&EndScreenTab::endScreenGameStateUpdater));
  }
  // Shows the tab and has the updater fill it.
  void OpenTab();

 private:
  std::string screenName_;
};

}  // namespace game
