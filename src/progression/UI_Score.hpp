#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

class Flag;

// The score flags of tournament play: the player's side and the opponents', each with its team name
// in capitals, its score and a dot per point to win. `flagsAreActive` guards the intro: ShowFlags
// plays it only after a HideFlags.
class UI_Score : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UI_Score";
  static void Describe(platform::FieldBuilder<UI_Score>& f);

  static constexpr float kHideDelay = 1.0f;

  void ActivateTab(bool enable);
  void ShowFlags();
  void HideFlags();
  void DelayedHideFlags();
  // Both flags from the game data: the points to win, the team names, the colours and the scores.
  void UpdateFlags();
  void UpdateScoreAnimated(bool isPlayerFlag);
  // The revive offer's look: on (the opponents' newest point blinks), off, and off at once.
  void FlagsContinue();
  void FlagsContinueOff();
  void FlagsContinueOffSolid();

  platform::Ref<platform::Object> scoreUITab;
  platform::Ref<Flag> playerFlag;
  platform::Ref<Flag> opponentFlag;
  bool flagsAreActive = false;
};

}  // namespace game
