/*
 * Drives the start screen: Activate switches its tabs, starts the championship display, empties
 * the league bar and notes the change in the screen log. The bar is filled in a second step,
 * ActivationStage2, which runs a moment later and reads the league position from the saved game
 * data. The cross-promotion item is handled apart, through the publisher framework.
 */
#include "progression/StartScreenUI.hpp"

#include "core/GameData.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "progression/ChampionshipProgressUI.hpp"
#include "progression/LeagueProgressBar.hpp"
#include "progression/ScreenLog.hpp"
#include "services/PublisherFramework.hpp"

namespace game {

void StartScreenUI::Describe(platform::FieldBuilder<StartScreenUI>& f) {
  f.Field("tapToPlayTab", &StartScreenUI::tapToPlayTab)
      .Field("pushObject", &StartScreenUI::pushObject)
      .Field("enterNameTab", &StartScreenUI::enterNameTab)
      .Field("leagueProgressBarTab", &StartScreenUI::leagueProgressBarTab)
      .Field("leagueProgressBar", &StartScreenUI::leagueProgressBar)
      .Field("championshipProgressUI", &StartScreenUI::championshipProgressUI)
      .Field("championshipProgressBarActivationDelay", &StartScreenUI::championshipProgressBarActivationDelay)
      .Operation("ActivationStage2", &StartScreenUI::ActivationStage2);
}

void StartScreenUI::Activate(bool enabled) {
  platform::SetActive(tapToPlayTab, enabled);
  platform::SetActive(enterNameTab, enabled);
  if (ChampionshipProgressUI* championship = championshipProgressUI.Get())
    championship->DelayedActivateTab(enabled, championshipProgressBarActivationDelay);
  platform::SetActive(leagueProgressBarTab, enabled);
  if (LeagueProgressBar* bar = leagueProgressBar.Get()) bar->ResetBar();
  // The bar is reset first and filled 0.1 seconds later. The string is the operation's name as
  // given in Describe, so the two must change together.
  Invoke("ActivationStage2", kBarFillDelay);
  ActivationPushItem(enabled);
  ScreenLog::Of(GetEngine()).Note("StartScreen", enabled);
}

// Reads the position when the delay has run out, not when Activate was called, so a change in
// between is still picked up.
void StartScreenUI::ActivationStage2() {
  GameData& data = Single<GameData>();
  LeagueProgressBar* bar = leagueProgressBar.Get();
  if (bar) bar->UpdateLeagueStagesSolid(data.saved.CurrentLeaguePos());
}

void StartScreenUI::ActivationPushItem(bool enabled) {
  PublisherFramework& framework = PublisherFramework::Get(GetEngine());
  platform::Logger& log = GetEngine().Log();
  if (enabled) {
    log.Info("展示互推");
    // With an item ready the method ends inside this branch; with none it falls through to the
    // same hiding call that a disabled screen uses.
    if (framework.IsHaveHotPushItem()) {
      platform::SetActive(pushObject, true);
      framework.SetPushItemVisible(true);
      return;
    }
    log.Info("没有互推");
  } else {
    log.Info("隐藏互推");
  }
  framework.SetPushItemVisible(false);
}

}  // namespace game
