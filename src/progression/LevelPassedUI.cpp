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
  GameData& data = Single<GameData>();
  if (!data.IsLevelWithScore()) LevelTj::LevelSueccessStat(data);
  if (platform::Object* tab = levelPassedTab.Get()) tab->SetActive(true);
  ScreenLog::Of(GetEngine()).Note("LevelPassed", true);
  if (EndScreenGameStateUpdater* updater = Updater()) updater->UpdateEndScreenWithGameState();
  if (data.saved.Level() == Single<NotificationCenter>().authorizeOnLevel)
    Invoke("RequestNotification", kNotificationRequestDelay);
  // The last plain level: the way on is the tournament congratulation.
  if (data.tuning.startScoringFromLevel == data.saved.Level() + 1) {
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
  if (NotificationCenter* notifications = &Single<NotificationCenter>())
    notifications->RequestAuthorizationIfShould();
}

}  // namespace game
