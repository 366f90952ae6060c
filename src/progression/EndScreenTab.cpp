/*
 * Opens and closes an end screen's tab, with a log note for each. Opening activates the tab and
 * then has the updater fill it; closing cancels a pending opening first, so a screen closed early
 * doesn't appear later.
 */
#include "progression/EndScreenTab.hpp"

#include "platform/scene/Object.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "progression/ScreenLog.hpp"

namespace game {

// A found updater is kept for later calls; while none is found, each call searches again and
// returns null.
EndScreenGameStateUpdater* EndScreenTab::Updater() {
  if (!endScreenGameStateUpdater) {
    if (auto* found = GetObject().GetComponent<EndScreenGameStateUpdater>())
      endScreenGameStateUpdater = found->SelfRef<EndScreenGameStateUpdater>();
  }
  return endScreenGameStateUpdater.Get();
}

void EndScreenTab::OpenTab() {
  if (platform::Object* shown = tab.Get()) shown->SetActive(true);
  ScreenLog::Of(GetEngine()).Note(screenName_, true);
  if (EndScreenGameStateUpdater* updater = Updater()) updater->UpdateEndScreenWithGameState();
}

void EndScreenTab::DeactivateTab() {
  CancelInvoke("ActivateTab");
  if (platform::Object* shown = tab.Get()) shown->SetActive(false);
  if (platform::Object* progress = leagueProgressTab.Get()) progress->SetActive(false);
  if (EndScreenGameStateUpdater* updater = Updater()) updater->CloseScreen();
  ScreenLog::Of(GetEngine()).Note(screenName_, false);
}

}  // namespace game
