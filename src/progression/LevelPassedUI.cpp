#include "progression/LevelPassedUI.hpp"

#include "core/GameData.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "progression/ScreenLog.hpp"
#include "services/LevelTj.hpp"
#include "services/NotificationCenter.hpp"

namespace game {

void LevelPassedUI::Describe(platform::FieldBuilder<LevelPassedUI>& f) {
  f.Field("levelPassedTab", &LevelPassedUI::levelPassedTab)
      .Field("leagueProgressTab", &LevelPassedUI::leagueProgressTab)
      .Field("button", &LevelPassedUI::button)
      .Field("endScreenGameStateUpdater", &LevelPassedUI::endScreenGameStateUpdater)
      .Operation("DelayedActivateTab", &LevelPassedUI::DelayedActivateTab)
      .Operation("ActivateTab", &LevelPassedUI::ActivateTab)
      .Operation("DeactivateTab", &LevelPassedUI::DeactivateTab)
      .Operation("ProcessMoneyMultUI", &LevelPassedUI::ProcessMoneyMultUI)
      .Operation("RequestNotification", &LevelPassedUI::RequestNotification);
}

GameData* LevelPassedUI::Data() {
  if (!gameData) {
    if (GameData* found = GetScene().Instance<GameData>()) gameData = found->SelfRef<GameData>();
  }
  return gameData.Get();
}

EndScreenGameStateUpdater* LevelPassedUI::Updater() {
  if (!endScreenGameStateUpdater) {
    if (auto* found = GetObject().GetComponent<EndScreenGameStateUpdater>())
      endScreenGameStateUpdater = found->SelfRef<EndScreenGameStateUpdater>();
  }
  return endScreenGameStateUpdater.Get();
}

void LevelPassedUI::DelayedActivateTab() {
  Invoke("ActivateTab", kOpenDelay);
}

void LevelPassedUI::ActivateTab() {
  GameData* data = Data();
  if (data && !data->IsLevelWithScore()) LevelTj::LevelSueccessStat(*data);
  if (platform::Object* tab = levelPassedTab.Get()) tab->SetActive(true);
  ScreenLog::Of(GetEngine()).Note("LevelPassed", true);
  if (EndScreenGameStateUpdater* updater = Updater()) updater->UpdateEndScreenWithGameState();
  if (!data) return;
  NotificationCenter* notifications = data->GetNotificationCenter();
  if (notifications && data->Level() == notifications->authorizeOnLevel)
    Invoke("RequestNotification", kNotificationRequestDelay);
  // The last plain level: the way on is the tournament congratulation.
  if (data->startScoringFromLevel == data->Level() + 1) {
    if (platform::Object* next = button.Get()) next->SetActive(false);
  }
}

void LevelPassedUI::DeactivateTab() {
  CancelInvoke("ActivateTab");
  if (platform::Object* tab = levelPassedTab.Get()) tab->SetActive(false);
  if (platform::Object* tab = leagueProgressTab.Get()) tab->SetActive(false);
  if (EndScreenGameStateUpdater* updater = Updater()) updater->CloseScreen();
  ScreenLog::Of(GetEngine()).Note("LevelPassed", false);
}

void LevelPassedUI::ProcessMoneyMultUI() {
  if (EndScreenGameStateUpdater* updater = Updater()) updater->MoneyAddedByMult();
}

void LevelPassedUI::RequestNotification() {
  GameData* data = Data();
  if (NotificationCenter* notifications = data ? data->GetNotificationCenter() : nullptr)
    notifications->RequestAuthorizationIfShould();
}

}  // namespace game
