/*
 * Switches groups of screens for each phase of the game, going through Tab for most of them and
 * through small helpers for the start and end screens. The end-of-point methods read the match
 * state and the level kind, change some screens at once and schedule the rest with Invoke. The
 * scheduled methods look at the state again when they run, or simply open their screen. Scoring
 * levels use flags, announcements and the shop buttons; other levels use the level bar and the
 * delayed settings tab.
 */
#include "progression/GameUI.hpp"

#include "core/GameData.hpp"
#include "economy/AddKeyAnimationU.hpp"
#include "economy/ChestRoomUI.hpp"
#include "economy/MoneyUI.hpp"
#include "economy/RewardScreenUI.hpp"
#include "economy/ShopScreenUI.hpp"
#include "economy/UI_ShopScreen.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/FeverGainUI.hpp"
#include "presentation/FlashUI.hpp"
#include "progression/GameOverUI.hpp"
#include "progression/LevelBarUI.hpp"
#include "progression/LevelPassedUI.hpp"
#include "progression/MatchAnnouncementUI.hpp"
#include "progression/ProgressDisplayChecks.hpp"
#include "progression/ScreenLog.hpp"
#include "progression/StartScreenUI.hpp"
#include "progression/UI_Score.hpp"
#include "services/AdsManager.hpp"
#include "services/BrellowManager.hpp"
#include "services/PublisherFramework.hpp"
#include "ui/OnboarindUI.hpp"
#include "ui/SettingsUI.hpp"

namespace game {

// ActivateMenu has two overloads, and the cast picks the one without arguments, which is the one
// the delayed calls by name are meant to run.
void GameUI::Describe(platform::FieldBuilder<GameUI>& f) {
  f.Field("score", &GameUI::score)
      .Field("tournamentCongrats", &GameUI::tournamentCongrats)
      .Field("scoreUI", &GameUI::scoreUI)
      .Field("levelBarUI", &GameUI::levelBarUI)
      .Field("gameOverUI", &GameUI::gameOverUI)
      .Field("levelPassedUI", &GameUI::levelPassedUI)
      .Field("flashUI", &GameUI::flashUI)
      .Field("settingsUI", &GameUI::settingsUI)
      .Field("onboarindUI", &GameUI::onboarindUI)
      .Field("feverGainUI", &GameUI::feverGainUI)
      .Field("startScreenUI", &GameUI::startScreenUI)
      .Field("moneyUI", &GameUI::moneyUI)
      .Field("matchAnnouncementUI", &GameUI::matchAnnouncementUI)
      .Field("shopScreeUI", &GameUI::shopScreeUI)
      .Field("discShopScreeUI", &GameUI::discShopScreeUI)
      .Field("rewardScreenUI", &GameUI::rewardScreenUI)
      .Field("shopButtonScreen", &GameUI::shopButtonScreen)
      .Field("addKeyAnimationController", &GameUI::addKeyAnimationController)
      .Field("chestRoomUI", &GameUI::chestRoomUI)
      .Field("ysPlane", &GameUI::ysPlane)
      .Operation("AcivateStartScreenUI", &GameUI::AcivateStartScreenUI)
      .Operation("AcivateInGameUI", &GameUI::AcivateInGameUI)
      .Operation("ActivateLevelPassedUI", &GameUI::ActivateLevelPassedUI)
      .Operation("ActivateGameOverUI", &GameUI::ActivateGameOverUI)
      .Operation("ShowTournamentCongratsDelayed", &GameUI::ShowTournamentCongratsDelayed)
      .Operation("ShowTournamentCongrats", &GameUI::ShowTournamentCongrats)
      .Operation("HideTournamentCongrats", &GameUI::HideTournamentCongrats)
      .Operation("ActivateShopScreenUIRewarded", &GameUI::ActivateShopScreenUIRewarded)
      .Operation("ActivateMenu", static_cast<void (GameUI::*)()>(&GameUI::ActivateMenu))
      .Operation("DelayedActivateMoneyAndSettings", &GameUI::DelayedActivateMoneyAndSettings)
      .Operation("ActivateMoneyAndSettings", &GameUI::ActivateMoneyAndSettings)
      .Operation("ActivateShopScreenUI", &GameUI::ActivateShopScreenUI)
      .Operation("ActivateRewardScreen", &GameUI::ActivateRewardScreen)
      .Operation("DeactivateUI", &GameUI::DeactivateUI);
}

void GameUI::Awake() {
  CheckProgressDisplays(GetScene());
  // The banner is opened once here; ShowTournamentCongrats opens it again when it takes the place
  // of the native ad.
  PublisherFramework::Get(GetEngine()).OpenAd(placements::kBanner);
}

// Serves screens of different types, as long as each has ActivateTab(bool). A missing screen
// returns before the note, so the trace names only screens that were really switched. The name is
// just the label in the trace and is not used to find the screen.
template <class T>
void GameUI::Tab(platform::Ref<T>& screen, std::string_view name, bool show) {
  T* found = screen.Get();
  if (!found) return;
  found->ActivateTab(show);
  ScreenLog::Of(GetEngine()).Note(name, show);
}

// The start screen is switched by Activate rather than ActivateTab, so it can't go through Tab,
// and this helper adds no note of its own.
void GameUI::ShowStartScreen(bool show) {
  if (StartScreenUI* start = startScreenUI.Get()) start->Activate(show);
}

void GameUI::HideLevelPassed() {
  if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
}

void GameUI::HideGameOver() {
  if (GameOverUI* over = gameOverUI.Get()) over->DeactivateTab();
}

void GameUI::HideEndScreens() {
  HideGameOver();
  HideLevelPassed();
}

// --- Phases --------------------------------------------------------------------------------------

void GameUI::AcivateStartScreenUI() {
  Tab(discShopScreeUI, "DiscShop", false);
  Tab(shopScreeUI, "Shop", false);
  Tab(rewardScreenUI, "RewardScreen", false);
  Tab(shopButtonScreen, "ShopButtons", true);
  ShowStartScreen(true);
  Tab(moneyUI, "Money", true);
  Tab(onboarindUI, "Onboarding", false);
  Tab(levelBarUI, "LevelBar", false);
  HideEndScreens();
  Tab(feverGainUI, "FeverMeter", false);
  Tab(settingsUI, "Settings", true);
  Tab(scoreUI, "ScoreFlags", false);
}

void GameUI::AcivateInGameUI() {
  // Must come first: a menu or money counter still scheduled by the last end screen would
  // otherwise open over the running game. It also drops a pending tournament congratulation.
  CancelInvoke();
  GameData& data = Single<GameData>();
  const bool scoring = data.IsLevelWithScore();
  Tab(shopButtonScreen, "ShopButtons", false);
  ShowStartScreen(false);
  Tab(rewardScreenUI, "RewardScreen", false);
  Tab(moneyUI, "Money", false);
  Tab(onboarindUI, "Onboarding", true);
  // Exactly one of the two progress displays is shown: the flags on a scoring level, the level bar
  // on others.
  Tab(scoreUI, "ScoreFlags", scoring);
  Tab(levelBarUI, "LevelBar", !scoring);
  // The bar is reset even when a scoring level has just hidden it.
  if (LevelBarUI* bar = levelBarUI.Get()) bar->StartLevelReset();
  Tab(settingsUI, "Settings", false);
  HideEndScreens();
  Tab(feverGainUI, "FeverMeter", true);
}

void GameUI::ActivateLevelPassedUI() {
  GameData& data = Single<GameData>();
  Tab(rewardScreenUI, "RewardScreen", false);
  // A won match shows the menu at 2.5 s and the money counter at 3 s, and has the flags hide
  // themselves later. In the other case the match goes on or the level has no score, and neither
  // money nor flags are touched here.
  if (IsMatchWon(data.match.GameState)) {
    Invoke("ActivateMoneyAndSettings", kMoneyAndSettingsDelay);
    if (UI_Score* flags = scoreUI.Get()) flags->DelayedHideFlags();
    Invoke("ActivateMenu", kMenuDelayAfterWin);
  } else {
    // The settings tab and the announcement below exclude each other, because ActivateAnnouncement
    // does nothing on a level without a score.
    if (!data.IsLevelWithScore()) {
      if (SettingsUI* settings = settingsUI.Get()) settings->DelayedActivateTab();
    }
    // ActivateMenu checks the state when the 1.5 s are over, so after a mere point the shop
    // buttons stay hidden unless the state has moved on by then.
    Invoke("ActivateMenu", kMenuDelay);
    ActivateAnnouncement(true);
  }
  ShowStartScreen(false);
  HideGameOver();
  if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DelayedActivateTab();
  Tab(feverGainUI, "FeverMeter", false);
  if (LevelBarUI* bar = levelBarUI.Get()) bar->LevelPassed();
}

void GameUI::ActivateGameOverUI() {
  GameData& data = Single<GameData>();
  // Read once and used for both tests below, so that the money counter and the menu follow the
  // same answer. While it is true neither is scheduled here, though the game-over tab still is.
  const bool continueOn = Single<BrellowManager>().IsContinueAbOn();
  Tab(rewardScreenUI, "RewardScreen", false);
  // After a lost match on a scoring level the menu comes at 1.5 s, the game-over tab at its own 2
  // s and the money counter at 3 s.
  if (data.match.GameState == GameState::GameLoose && !continueOn) {
    Invoke("ActivateMoneyAndSettings", kMoneyAndSettingsDelay);
    if (UI_Score* flags = scoreUI.Get()) flags->DelayedHideFlags();
    ActivateAnnouncement(false);
  }
  // A point that leaves the match open gets the same treatment as in ActivateLevelPassedUI:
  // settings on a level without a score, the announcement on one with it.
  if ((data.match.GameState == GameState::PlayerScored ||
       data.match.GameState == GameState::OpponentScored)) {
    if (!data.IsLevelWithScore()) {
      if (SettingsUI* settings = settingsUI.Get()) settings->DelayedActivateTab();
    }
    ActivateAnnouncement(true);
  }
  if (!continueOn) Invoke("ActivateMenu", kMenuDelay);
  ShowStartScreen(false);
  HideLevelPassed();
  if (GameOverUI* over = gameOverUI.Get()) over->DelayedActivateTab();
  Tab(feverGainUI, "FeverMeter", false);
}

// Both showing and hiding are ignored on levels without a score, so callers need not check the
// level kind.
void GameUI::ActivateAnnouncement(bool enable) {
  GameData& data = Single<GameData>();
  if (!data.IsLevelWithScore()) return;
  if (MatchAnnouncementUI* announcement = matchAnnouncementUI.Get()) announcement->ActivateTabIdle(enable);
}

void GameUI::UpdateScore(bool isPlayerPoint) {
  GameData& data = Single<GameData>();
  if (!data.IsLevelWithScore()) return;
  if (UI_Score* flags = scoreUI.Get()) flags->UpdateScoreAnimated(isPlayerPoint);
}

// --- The tournament congratulation ---------------------------------------------------------------

void GameUI::ShowTournamentCongratsDelayed() {
  Invoke("ShowTournamentCongrats", kTournamentCongratsDelay);
}

void GameUI::ShowTournamentCongrats() {
  GameData& data = Single<GameData>();
  // The native ad is closed before the banner opens, and clearing the flag keeps a second call
  // from repeating the swap. The swap does not depend on the congratulation object being there.
  if (data.match.IsOpenYs) {
    PublisherFramework& framework = PublisherFramework::Get(GetEngine());
    framework.CloseAd(placements::kNative);
    data.match.IsOpenYs = false;
    framework.OpenAd(placements::kBanner);
  }
  if (platform::Object* congrats = tournamentCongrats.Get()) {
    congrats->SetActive(true);
    ScreenLog::Of(GetEngine()).Note("TournamentCongrats", true);
  }
}

void GameUI::HideTournamentCongrats() {
  // Cancels only this one call, so hiding within the 3 s wait keeps the congratulation from
  // appearing while a pending menu or money counter still comes.
  CancelInvoke("ShowTournamentCongrats");
  if (platform::Object* congrats = tournamentCongrats.Get()) {
    congrats->SetActive(false);
    ScreenLog::Of(GetEngine()).Note("TournamentCongrats", false);
  }
}

// --- Menu, money, shops --------------------------------------------------------------------------

void GameUI::ActivateShopScreenUIRewarded() {
  if (UI_ShopScreen* shop = shopScreeUI.Get()) shop->RewardedOpening();
}

// The delayed form, which judges the match when it runs rather than when it was scheduled. The
// overload with a flag switches the buttons without a check.
void GameUI::ActivateMenu() {
  GameData& data = Single<GameData>();
  if (!data.IsLevelWithScore()) return;
  if (data.match.GameState == GameState::PlayerScored || data.match.GameState == GameState::OpponentScored)
    return;
  ActivateMenu(true);
}

void GameUI::ActivateMenu(bool enable) {
  Tab(shopButtonScreen, "ShopButtons", enable);
}

void GameUI::DelayedActivateMoneyAndSettings() {
  Invoke("ActivateMoneyAndSettings", kMoneyAndSettingsDelay);
}

// Opens the money counter alone; the settings tab keeps its state.
void GameUI::ActivateMoneyAndSettings() {
  Tab(moneyUI, "Money", true);
}

void GameUI::ActivateShopScreenUI() {
  ShowStartScreen(false);
  Tab(rewardScreenUI, "RewardScreen", false);
  // The money counter stays visible beside the shop, while the reward screen hides it.
  Tab(moneyUI, "Money", true);
  Tab(shopScreeUI, "Shop", true);
  Tab(onboarindUI, "Onboarding", false);
  Tab(shopButtonScreen, "ShopButtons", false);
  Tab(settingsUI, "Settings", false);
  HideEndScreens();
}

void GameUI::ActivateRewardScreen() {
  Tab(rewardScreenUI, "RewardScreen", true);
  ShowStartScreen(false);
  Tab(moneyUI, "Money", false);
  Tab(shopScreeUI, "Shop", false);
  Tab(onboarindUI, "Onboarding", false);
  Tab(settingsUI, "Settings", false);
  HideEndScreens();
}

// Clears the start, play, reward and end screens; the two shop screens are not among them and keep
// their state.
void GameUI::DeactivateUI() {
  Tab(shopButtonScreen, "ShopButtons", false);
  ShowStartScreen(false);
  Tab(rewardScreenUI, "RewardScreen", false);
  Tab(moneyUI, "Money", false);
  Tab(onboarindUI, "Onboarding", false);
  Tab(scoreUI, "ScoreFlags", false);
  Tab(levelBarUI, "LevelBar", false);
  Tab(settingsUI, "Settings", false);
  HideEndScreens();
  Tab(feverGainUI, "FeverMeter", false);
}

}  // namespace game
