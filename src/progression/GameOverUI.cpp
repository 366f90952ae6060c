/*
 * Opens the game-over tab in two steps: the smile object is set at once, the tab itself follows
 * after a delay.
 */
#include "progression/GameOverUI.hpp"

#include "core/GameData.hpp"
#include "platform/scene/Object.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "services/BrellowManager.hpp"
#include "services/LevelTj.hpp"

namespace game {

void GameOverUI::Describe(platform::FieldBuilder<GameOverUI>& f) {
  DescribeTab(f, "gameOverTab");
  f.Field("congratsSmileObject", &GameOverUI::congratsSmileObject)
      .Operation("DelayedActivateTab", &GameOverUI::DelayedActivateTab)
      .Operation("ActivateTab", &GameOverUI::ActivateTab)
      .Operation("DeactivateTab", &GameOverUI::DeactivateTab);
}

void GameOverUI::DelayedActivateTab() {
  if (platform::Object* smile = congratsSmileObject.Get())
    smile->SetActive(!Single<BrellowManager>().IsContinueAbOn());
  // The delayed call goes by name, so renaming ActivateTab means changing this string too.
  Invoke("ActivateTab", kOpenDelay);
}

void GameOverUI::ActivateTab() {
  GameData& data = Single<GameData>();
  // The failure is reported when the tab opens, not when the point is lost, and only for levels
  // without a score.
  if (!data.IsLevelWithScore()) LevelTj::LevelFailStat(data);
  OpenTab();
}

}  // namespace game
