/*
 * Opens the level-passed screen after a delay and settles what goes with it: the level statistic,
 * the notification request and whether the next button is offered. DelayedActivateTab leads to
 * ActivateTab, which reads the saved level for these choices.
 */
#include "progression/LevelPassedUI.hpp"

#include "core/GameData.hpp"
#include "platform/scene/Object.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "services/LevelTj.hpp"
#include "services/NotificationCenter.hpp"

namespace game {

// ActivateTab and RequestNotification are also the names given to Invoke below, so a rename has to
// reach both places.
void LevelPassedUI::Describe(platform::FieldBuilder<LevelPassedUI>& f) {
  DescribeTab(f, "levelPassedTab");
  f.Field("button", &LevelPassedUI::button)
      .Operation("DelayedActivateTab", &LevelPassedUI::DelayedActivateTab)
      .Operation("ActivateTab", &LevelPassedUI::ActivateTab)
      .Operation("DeactivateTab", &LevelPassedUI::DeactivateTab)
      .Operation("ProcessMoneyMultUI", &LevelPassedUI::ProcessMoneyMultUI)
      .Operation("RequestNotification", &LevelPassedUI::RequestNotification);
}

void LevelPassedUI::DelayedActivateTab() { Invoke("ActivateTab", kOpenDelay); }

void LevelPassedUI::ActivateTab() {
  GameData& data = Single<GameData>();
  if (!data.IsLevelWithScore()) LevelTj::LevelSueccessStat(data);
  OpenTab();
  if (data.saved.Level() == Single<NotificationCenter>().authorizeOnLevel)
    Invoke("RequestNotification", kNotificationRequestDelay);
  // The last plain level: the way on is the tournament congratulation.
  if (data.tuning.startScoringFromLevel == data.saved.Level() + 1) {
    // With scoring from level 6, the button is hidden at saved level 5 (6 == 5 + 1) and left alone
    // at level 4.
    if (platform::Object* next = button.Get()) next->SetActive(false);
  }
}

void LevelPassedUI::ProcessMoneyMultUI() {
  if (EndScreenGameStateUpdater* updater = Updater()) updater->MoneyAddedByMult();
}

void LevelPassedUI::RequestNotification() { Single<NotificationCenter>().RequestAuthorizationIfShould(); }

}  // namespace game
