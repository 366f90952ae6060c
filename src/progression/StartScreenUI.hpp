#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

class ChampionshipProgressUI;
class GameData;
class LeagueProgressBar;

// The start screen before a match point: the play prompt, the team-name entry, the league bar, the
// championship progress and the publisher's cross-promotion item.
class StartScreenUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "StartScreenUI";
  static void Describe(platform::FieldBuilder<StartScreenUI>& f);

  static constexpr float kBarFillDelay = 0.1f;

  // Shows or hides the screen.
  void Activate(bool enabled);
  // Fills the league bar up to the current league position.
  void ActivationStage2();
  void ActivationPushItem(bool enabled);

  platform::Ref<platform::Object> tapToPlayTab;
  platform::Ref<platform::Object> pushObject;
  platform::Ref<platform::Object> enterNameTab;
  platform::Ref<platform::Object> leagueProgressBarTab;
  platform::Ref<LeagueProgressBar> leagueProgressBar;
  platform::Ref<ChampionshipProgressUI> championshipProgressUI;
  float championshipProgressBarActivationDelay = 1.5f;

 private:
};

}  // namespace game
