#include "progression/GameOverUI.hpp"

#include "core/GameData.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "progression/ScreenLog.hpp"
#include "services/BrellowManager.hpp"
#include "services/LevelTj.hpp"

namespace game {

void GameOverUI::Describe(platform::FieldBuilder<GameOverUI>& f) {
  f.Field("gameOverTab", &GameOverUI::gameOverTab)
      .Field("leagueProgressTab", &GameOverUI::leagueProgressTab)
      .Field("endScreenGameStateUpdater", &GameOverUI::endScreenGameStateUpdater)
      .Field("congratsSmileObject", &GameOverUI::congratsSmileObject)
      .Operation("DelayedActivateTab", &GameOverUI::DelayedActivateTab)
      .Operation("ActivateTab", &GameOverUI::ActivateTab)
      .Operation("DeactivateTab", &GameOverUI::DeactivateTab);
}

bool GameOverUI::ContinueOn() {
  BrellowManager& remote = Single<BrellowManager>();
  return remote.IsContinueAbOn();
}

EndScreenGameStateUpdater* GameOverUI::Updater() {
  if (!endScreenGameStateUpdater) {
    if (auto* found = GetObject().GetComponent<EndScreenGameStateUpdater>())
      endScreenGameStateUpdater = found->SelfRef<EndScreenGameStateUpdater>();
  }
  return endScreenGameStateUpdater.Get();
}

void GameOverUI::DelayedActivateTab() {
  if (platform::Object* smile = congratsSmileObject.Get()) smile->SetActive(!ContinueOn());
  Invoke("ActivateTab", kOpenDelay);
}

void GameOverUI::ActivateTab() {
  GameData& data = Single<GameData>();
  if (!data.IsLevelWithScore()) LevelTj::LevelFailStat(data);
  if (platform::Object* tab = gameOverTab.Get()) tab->SetActive(true);
  ScreenLog::Of(GetEngine()).Note("GameOver", true);
  if (EndScreenGameStateUpdater* updater = Updater()) updater->UpdateEndScreenWithGameState();
}

void GameOverUI::DeactivateTab() {
  CancelInvoke("ActivateTab");
  if (platform::Object* tab = gameOverTab.Get()) tab->SetActive(false);
  if (platform::Object* tab = leagueProgressTab.Get()) tab->SetActive(false);
  if (EndScreenGameStateUpdater* updater = Updater()) updater->CloseScreen();
  ScreenLog::Of(GetEngine()).Note("GameOver", false);
}

}  // namespace game
