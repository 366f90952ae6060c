/*
 * Fills the end screen for the result of a point, match, league or championship, and keeps a way
 * to leave it. UpdateEndScreenWithGameState resets shared elements, lets one Show method set
 * texts, heights and buttons for match.GameState, and finishes with EnsureWayOn. In the continue
 * experiment a lost point or match first shows the countdown panel, and ContinueTimer later calls
 * one of the After methods to swap the revive offer for the next button. CloseScreen drops delayed
 * steps, the countdown and the open offers.
 */
#include "progression/EndScreenGameStateUpdater.hpp"

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/EarnedMoneyUI.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progression/Championship.hpp"
#include "progression/EndScreenElements.hpp"
#include "progression/GameUI.hpp"
#include "progression/LeagueProgressBar.hpp"
#include "progression/LevelBarUI.hpp"
#include "progression/MatchAnnouncementUI.hpp"
#include "services/AdsManager.hpp"
#include "services/BrellowManager.hpp"
#include "services/LevelTj.hpp"
#include "services/PublisherFramework.hpp"

namespace game {

using namespace end_screen;

// Strings given to Invoke and IsInvoking below, such as "DelayedProgressBarEnablePartTwo", match
// operations named here, so a rename has to change both places.
void EndScreenGameStateUpdater::Describe(platform::FieldBuilder<EndScreenGameStateUpdater>& f) {
  using U = EndScreenGameStateUpdater;
  f.Field("congratsSmileText", &U::congratsSmileText)
      .Field("congratsSmileObject", &U::congratsSmileObject)
      .Field("playerPointCongratsText", &U::playerPointCongratsText)
      .Field("opponentPointCongratsText", &U::opponentPointCongratsText)
      .Field("winCongratsText", &U::winCongratsText)
      .Field("looseCongratsText", &U::looseCongratsText)
      .Field("leagueEndCongratsText", &U::leagueEndCongratsText)
      .Field("championshipEndCongratsText", &U::championshipEndCongratsText)
      .Field("congratsTab", &U::congratsTab)
      .Field("congratsTabText", &U::congratsTabText)
      .Field("congratsTabImage", &U::congratsTabImage)
      .Field("winColor", &U::winColor)
      .Field("looseColor", &U::looseColor)
      .Field("buttonObject", &U::buttonObject)
      .Field("buttonReviveObject", &U::buttonReviveObject)
      .Field("buttonReviveObjectAB", &U::buttonReviveObjectAB)
      .Field("buttonNextPointObjectAB", &U::buttonNextPointObjectAB)
      .Field("buttonMoneyMult", &U::buttonMoneyMult)
      .Field("moneyMultText", &U::moneyMultText)
      .Field("noThanksObject", &U::noThanksObject)
      .Field("buttonText", &U::buttonText)
      .Field("buttonPlayerPointText", &U::buttonPlayerPointText)
      .Field("buttonOpponentPointText", &U::buttonOpponentPointText)
      .Field("buttonWinText", &U::buttonWinText)
      .Field("buttonLooseText", &U::buttonLooseText)
      .Field("buttonLeagueEndText", &U::buttonLeagueEndText)
      .Field("buttonChampionshipEndText", &U::buttonChampionshipEndText)
      .Field("isEnough", &U::isEnough)
      .Field("get", &U::get)
      .Field("endScreenAnimator", &U::endScreenAnimator)
      .Field("gameEndKey", &U::gameEndKey)
      .Field("leagueProgressBarObject", &U::leagueProgressBarObject)
      .Field("leagueProgressBar", &U::leagueProgressBar)
      .Field("delayForLeagueProgressBarAppearTimer", &U::delayForLeagueProgressBarAppearTimer)
      .Field("delayForLeagueProgressBarUpdateTimer", &U::delayForLeagueProgressBarUpdateTimer)
      .Field("earnedMoneyUI", &U::earnedMoneyUI)
      .Field("continueTimerAB", &U::continueTimerAB)
      .Operation("UpdateEndScreenWithGameState", &U::UpdateEndScreenWithGameState)
      .Operation("MoneyAddedByMult", &U::MoneyAddedByMult)
      .Operation("AfterOpponentScoredTimerPassed", &U::AfterOpponentScoredTimerPassed)
      .Operation("AfterGameLooseTimerTimerPassed", &U::AfterGameLooseTimerTimerPassed)
      .Operation("DelayedProgressBarEnable", &U::DelayedProgressBarEnable)
      .Operation("DelayedProgressBarEnablePartTwo", &U::DelayedProgressBarEnablePartTwo)
      .Operation("EnableProgressBar", &U::EnableProgressBar)
      .Operation("UpdateProgressBarDelayed", &U::UpdateProgressBarDelayed)
      .Operation("UpdateProgressBar", &U::UpdateProgressBar)
      .Operation("AddMoney", &U::AddMoney)
      .Operation("CloseScreen", &U::CloseScreen);
}

// --- References ----------------------------------------------------------------------------------

// --- Filling the screen --------------------------------------------------------------------------

void EndScreenGameStateUpdater::UpdateEndScreenWithGameState() {
  GameData& data = Single<GameData>();
  // A level without scoring skips the state switch altogether. It still needs a way out, hence the
  // EnsureWayOn on this path too.
  if (!data.IsLevelWithScore()) {
    UpdatePlainLevel();
    EnsureWayOn();
    return;
  }
  // Has to come before the switch: it hides buttons and closes offers that the chosen Show method
  // may then turn on again.
  ResetScoringScreen();
  switch (data.match.GameState) {
    case GameState::PlayerScored:
      ShowPlayerScored();
      break;
    case GameState::OpponentScored:
      ShowOpponentScored();
      break;
    case GameState::GameWin:
      ShowGameWin();
      break;
    case GameState::GameLoose:
      ShowGameLoose();
      break;
    case GameState::LeagueWin:
      ShowLeagueWin();
      break;
    case GameState::ChampionshipWin:
      ShowChampionshipWin();
      break;
  }
  // Comes last, since it judges the screen by what the Show method has left visible.
  EnsureWayOn();
}

void EndScreenGameStateUpdater::UpdatePlainLevel() {
  if (LevelBarUI* bar = Single<GameUI>().GetLevelBarUI()) bar->DeactivateTab();
  // An empty term changes nothing, so on a plain level the two texts keep the wording they already
  // have.
  ShowTerm(congratsSmileText, "");
  ShowTerm(buttonText, "");
  MoveToHeight(noThanksObject, Heights::kDeclinePlain);
  OpenNativePanel();
}

// Closes both rewards whichever was opened, so callers need not keep track of it.
void EndScreenGameStateUpdater::CloseOffers() {
  AdsManager& ads = Single<AdsManager>();
  ads.CloseOffer(RewardFor::Revive);
  ads.CloseOffer(RewardFor::MoneyMult);
}

void EndScreenGameStateUpdater::ResetScoringScreen() {
  CloseOffers();
  // Uses SetText because ShowTerm with an empty term would leave the previous result's line
  // standing.
  if (platform::Text* line = congratsSmileText.Get()) line->SetText("");
  // Results that need the main button or the decline turn them on again; where none is turned on
  // and no step is pending, EnsureWayOn brings back the main button.
  platform::SetActive(buttonObject, false);
  platform::SetActive(buttonMoneyMult, false);
  platform::SetActive(noThanksObject, false);
  platform::SetActive(buttonNextPointObjectAB, false);
}

// A won point comes with no offer, so the main button itself is the way on and EnsureWayOn finds
// it already shown.
void EndScreenGameStateUpdater::ShowPlayerScored() {
  MoveToHeight(buttonObject, Heights::kMainAfterPoint);
  HideMatchAnnouncement();
  platform::SetActive(leagueProgressBarObject, false);
  platform::SetActive(buttonObject, true);
  ShowTerm(congratsSmileText, playerPointCongratsText);
  ShowTerm(buttonText, buttonPlayerPointText);
  platform::SetActive(congratsTab, false);
  OpenNativePanel();
}

// Sets up the plain revive offer first in both variants. With the continue experiment on, the
// lines after the early return swap it for the experiment's own button and the countdown.
void EndScreenGameStateUpdater::ShowOpponentScored() {
  HideMatchAnnouncement();
  platform::SetActive(buttonReviveObject, false);
  MoveToHeight(buttonReviveObject, Heights::kReviveAfterPoint);
  platform::SetActive(noThanksObject, false);
  // The decline's height depends on which revive button it stands with. CheckArrangements tests
  // these same constants for overlap at load, so choosing another constant here means changing the
  // arrangement there too.
  MoveToHeight(noThanksObject, Single<BrellowManager>().IsContinueAbOn() ? Heights::kDeclineAfterPointContinue
                                                                         : Heights::kDeclineAfterPoint);
  platform::SetActive(leagueProgressBarObject, false);
  // Replaces the main button with the revive offer and the decline. If no revive ad is ready, the
  // decline is still shown.
  ActivateRewardedButton(true);
  ShowTerm(congratsSmileText, opponentPointCongratsText);
  ShowTerm(congratsTabText, winCongratsText);
  ShowTerm(buttonText, buttonOpponentPointText);
  platform::SetActive(congratsTab, false);
  OpenNativePanel();
  if (!Single<BrellowManager>().IsContinueAbOn()) return;
  platform::SetActive(buttonNextPointObjectAB, false);
  platform::SetActive(buttonReviveObject, false);
  // Goes through the same readiness test as the plain button; the countdown below starts whether
  // or not an ad is ready.
  ShowReviveOffer(buttonReviveObjectAB);
  platform::SetActive(congratsSmileObject, false);
  // Activated last, when the buttons are in place, because this starts the panel's own sequence.
  // While the panel is shown, SequencePending is true and EnsureWayOn adds nothing.
  platform::SetActive(continueTimerAB, true);
}

void EndScreenGameStateUpdater::ShowGameWin() {
  RecordCupFinish();
  GetEngine().Log().Diagnostic(platform::LogLevel::Error, "GameWin");
  platform::SetActive(noThanksObject, false);
  // Places the decline for the money offer of a won match, the pair CheckArrangements tests at
  // this height; it stays hidden for now.
  MoveToHeight(noThanksObject, Heights::kDeclineAfterWonMatch);
  DelayedProgressBarEnable();
  ShowBanner(winCongratsText, winColor, buttonWinText);
}

// Both variants share the heights and the banner and part at the experiment test. With it on, the
// countdown is shown and the progress bar waits for AfterGameLooseTimerTimerPassed; with it off,
// DelayedProgressBarEnable is called at once.
void EndScreenGameStateUpdater::ShowGameLoose() {
  GetEngine().Log().Diagnostic(platform::LogLevel::Error, "GameLoose");
  platform::SetActive(buttonReviveObject, false);
  MoveToHeight(buttonReviveObject, Heights::kReviveAfterMatch);
  platform::SetActive(noThanksObject, false);
  MoveToHeight(noThanksObject, Heights::kDeclineAfterLostMatch);
  RecordCupFail();
  ShowBanner(looseCongratsText, looseColor, buttonLooseText);
  if (Single<BrellowManager>().IsContinueAbOn()) {
    platform::SetActive(congratsSmileObject, false);
    FireGameEndKey();
    platform::SetActive(buttonObject, false);
    platform::SetActive(buttonReviveObject, false);
    ShowReviveOffer(buttonReviveObjectAB);
    platform::SetActive(noThanksObject, true);
    platform::SetActive(buttonNextPointObjectAB, false);
    FireGameEndKey();
    platform::SetActive(continueTimerAB, true);
    // Returns before DelayedProgressBarEnable, so that the bar's sequence does not start while the
    // countdown is still running.
    return;
  }
  platform::SetActive(noThanksObject, false);
  DelayedProgressBarEnable();
}

void EndScreenGameStateUpdater::ShowLeagueWin() {
  GetEngine().Log().Diagnostic(platform::LogLevel::Error, "LeagueWin 联赛胜利");
  // A world cup's league win is not reported as a cup finish.
  GameData& data = Single<GameData>();
  if (!LevelTj::IsWorldCupNow(data)) LevelTj::CapFinishStat(data);
  DelayedProgressBarEnable();
  ShowBanner(leagueEndCongratsText, winColor, buttonLeagueEndText);
}

// Records the finish without asking whether this is a world cup, unlike a league win.
void EndScreenGameStateUpdater::ShowChampionshipWin() {
  RecordCupFinish();
  GetEngine().Log().Diagnostic(platform::LogLevel::Error, "ChampionshipWin 杯赛胜利");
  DelayedProgressBarEnable();
  ShowBanner(championshipEndCongratsText, winColor, buttonChampionshipEndText);
}

// Sets the text and colour before activating the tab, so that it does not appear with the previous
// result's banner.
void EndScreenGameStateUpdater::ShowBanner(const std::string& term, platform::Color color,
                                           const std::string& buttonTerm) {
  ShowTerm(congratsTabText, term);
  if (platform::Image* image = congratsTabImage.Get()) image->color = color;
  ShowTerm(buttonText, buttonTerm);
  platform::SetActive(congratsTab, true);
}

void EndScreenGameStateUpdater::RecordCupFinish() {
  LevelTj::TournamentFinishStat(Single<GameData>());
}

void EndScreenGameStateUpdater::RecordCupFail() {
  LevelTj::TournamentFailStat(Single<GameData>());
}

void EndScreenGameStateUpdater::HideMatchAnnouncement() {
  if (MatchAnnouncementUI* announcement = Single<GameUI>().GetMatchAnnouncementUI())
    announcement->DeactivateTab();
}

void EndScreenGameStateUpdater::OpenNativePanel() {
  PublisherFramework& framework = PublisherFramework::Get(GetEngine());
  // The banner is closed before the native ad is opened, so that the two are not open together.
  framework.CloseAd(placements::kBanner);
  AdRect area;
  // Without a plane the area keeps AdRect's default. With one, the corners become a position and a
  // size: min (10, 20) and max (110, 70) give {10, 20, 100, 50}.
  if (platform::RectTransform* plane = Single<GameUI>().YsPlane()) {
    platform::Rect2D pixels = plane->ScreenRect();
    area = {pixels.min.x, pixels.min.y, pixels.Size().x, pixels.Size().y};
  }
  framework.OpenNativeAd(area, placements::kNative);
  Single<GameData>().match.IsOpenYs = true;
}

void EndScreenGameStateUpdater::FireGameEndKey() {
  if (platform::Animator* animator = endScreenAnimator.Get()) animator->SetTrigger(gameEndKey);
}

// --- Offers --------------------------------------------------------------------------------------

void EndScreenGameStateUpdater::ShowReviveOffer(platform::Ref<platform::Object>& offer) {
  // A missing button opens no offer, and with no ad ready the button is hidden, so an offer is
  // opened only together with its button.
  if (!offer) return;
  const bool ready = Single<AdsManager>().IsAdReady(placements::kRevive);
  platform::SetActive(offer, ready);
  if (!ready) return;
  Single<AdsManager>().OpenOffer(RewardFor::Revive);
}

// Hides the buttons and leaves the offer in AdsManager as it is; closing that is the work of
// CloseOffers.
void EndScreenGameStateUpdater::HideReviveOffers() {
  platform::SetActive(buttonReviveObject, false);
  platform::SetActive(buttonReviveObjectAB, false);
}

// Sets the main button and the decline to opposite states, so one of them is there whether or not
// an ad is ready. EnsureWayOn covers a layout without the decline: it turns the main button back
// on.
void EndScreenGameStateUpdater::ActivateRewardedButton(bool rv) {
  platform::SetActive(buttonObject, !rv);
  if (rv) {
    ShowReviveOffer(buttonReviveObject);
  } else {
    platform::SetActive(buttonReviveObject, false);
  }
  platform::SetActive(noThanksObject, rv);
  EnsureWayOn();
}

// ContinueTimer calls this after hiding its panel; with the panel still shown, the EnsureWayOn at
// the end would return without looking at the buttons. The smile object comes back because
// ShowOpponentScored hid it for the countdown, and the next button replaces the revive offers and
// the decline.
void EndScreenGameStateUpdater::AfterOpponentScoredTimerPassed() {
  if (!Single<BrellowManager>().IsContinueAbOn()) return;
  platform::SetActive(congratsSmileObject, true);
  HideReviveOffers();
  platform::SetActive(buttonNextPointObjectAB, true);
  platform::SetActive(noThanksObject, false);
  EnsureWayOn();
}

// Picks up the progress bar that ShowGameLoose put off for the countdown: its object is shown now
// and the second part follows after kPartTwoDelay.
void EndScreenGameStateUpdater::AfterGameLooseTimerTimerPassed() {
  platform::SetActive(leagueProgressBarObject, true);
  Invoke("DelayedProgressBarEnablePartTwo", kPartTwoDelay);
  HideReviveOffers();
  platform::SetActive(buttonNextPointObjectAB, true);
  platform::SetActive(noThanksObject, false);
  // While the delayed step is pending this returns at once; the next button is the way on in the
  // meantime.
  EnsureWayOn();
}

// --- Leaving -------------------------------------------------------------------------------------

void EndScreenGameStateUpdater::CloseScreen() {
  // Given no name, this drops every delayed step of the component, so none acts on a screen
  // already closed.
  CancelInvoke();
  // Hiding the panel disables ContinueTimer, whose OnDisable stops the countdown before it can
  // reach RemoveTimer.
  platform::SetActive(continueTimerAB, false);
  CloseOffers();
}

// True while something is still due to change the screen: either delayed step of the progress bar,
// or the countdown panel.
bool EndScreenGameStateUpdater::SequencePending() const {
  return IsInvoking("DelayedProgressBarEnablePartTwo") || IsInvoking("EnableProgressBar") ||
         IsShown(continueTimerAB);
}

void EndScreenGameStateUpdater::EnsureWayOn() {
  // A pending step may bring its own buttons, and the main button turned on now would stand beside
  // them.
  if (SequencePending()) return;
  // An element missing from the layout counts as not shown, so a screen that lacks the decline and
  // the next button still gets the main button.
  if (IsShown(buttonObject) || IsShown(noThanksObject) || IsShown(buttonNextPointObjectAB)) return;
  platform::SetActive(buttonObject, true);
}

}  // namespace game
