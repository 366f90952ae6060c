// The button handlers of GameInput: each plays the tap sound and the light haptic tap, fires its
// analytics event and hands the work to the match controller, the ad placements or a screen.

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/ChestRoomUI.hpp"
#include "economy/RewardScreenUI.hpp"
#include "economy/ShopScreenUI.hpp"
#include "economy/UI_ShopScreen.hpp"
#include "field/GameInput.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/HapticManager.hpp"
#include "progression/GameUI.hpp"
#include "progression/ScreenLog.hpp"
#include "progression/UI_Score.hpp"
#include "services/AdsManager.hpp"
#include "services/BrellowManager.hpp"
#include "services/Corvane.hpp"
#include "services/PublisherFramework.hpp"
#include "ui/SettingsUI.hpp"

namespace game {

// --- What the handlers share ---------------------------------------------------------------------

void GameInput::Tap() {
  Single<AudioManager>().Tap();
}

void GameInput::Haptic() {
  Single<HapticManager>().HapticTap();
}

void GameInput::Event(const std::string& name) {
  GetEngine().Require<Corvane>().FireSingleEvent(name);
}

void GameInput::OpenAd(const std::string& placement) {
  PublisherFramework::Get(GetEngine()).OpenAd(placement);
}

void GameInput::CloseAd(const std::string& placement) {
  PublisherFramework::Get(GetEngine()).CloseAd(placement);
}

void GameInput::OpenRewarded(const std::string& placement, RewardFor reward) {
  Single<AdsManager>().OpenRewarded(placement, reward);
}

void GameInput::ModifyMusicVolume(float modifier) {
  // The handlers pass 0.5 when a shop opens and 2.0 when it closes. As factors the two cancel out,
  // so a change to one needs the same change to the other.
  Single<AudioManager>().ModifyVolumeMusicAndCrownSound(modifier);
}

// --- Match buttons -------------------------------------------------------------------------------

void GameInput::PlayButtonPressed() {
  Tap();
  Single<GameCore>().PlayButtonPressed();
  Haptic();
}

void GameInput::TryTournament() {
  Tap();
  GameCore& core = Single<GameCore>();
  core.UpdateOpponentsOutfit();
  // Follows the outfit update, so the opponents are already changed when the start screen comes
  // up.
  core.GoToStartScreenNextLevel();
  Haptic();
}

void GameInput::RestartButtonPressed() {
  Tap();
  const GameData& data = Single<GameData>();
  // A lost match of a tournament goes back to the start screen; anything else plays again at once.
  if (data.saved.Level() < data.tuning.startScoringFromLevel ||
      data.match.GameState != GameState::GameLoose) {
    // Below startScoringFromLevel even a lost match ends up here, because the level test comes
    // first and is enough on its own.
    Single<GameCore>().Restart();
  } else {
    Single<GameCore>().GoToStartScreenRestart();
  }
  Haptic();
}

void GameInput::NextLevelButtonPressed() {
  Tap();
  // Tap and haptic come before the early return below, so the button responds even when the reward
  // screen takes over.
  Haptic();
  // The reward screen is asked first. When it opens, this handler ends without moving to the next
  // level, so the advance has to come from a later call.
  if (RewardScreenUI* reward = Single<GameUI>().GetRewardScreenUI(); reward && reward->OpenBeforeNextGame())
    return;
  const GameData& data = Single<GameData>();
  // Only these two states count as a tournament win; any other state, an ordinary win included,
  // goes straight to the next level.
  const bool tournamentWon =
      data.match.GameState == GameState::LeagueWin || data.match.GameState == GameState::ChampionshipWin;
  if (data.saved.Level() < data.tuning.startScoringFromLevel || !tournamentWon) {
    Single<GameCore>().NextLevel();
  } else {
    Single<GameCore>().GoToStartScreenNextLevel();
  }
}

void GameInput::DefendButtonPressed() {
  Tap();
  Event("buttonDefend");
  Haptic();
  // Nothing is revived here: the reward kind travels with the request, and the match stays as it
  // is when this handler returns.
  OpenRewarded("level_fail_mfzs", RewardFor::Revive);
}

// Plays no tap or haptic of its own, because RestartButtonPressed at the end plays both.
void GameInput::DefendNoButtonPressed() {
  OpenAd("banner");
  CloseAd("load_msg");
  // Cleared together with closing "load_msg"; OpenLevelWinInterstitialAd tests the same flag to
  // decide whether that placement still needs closing.
  Single<GameData>().match.IsOpenYs = false;
  OpenAd("level_fail");
  Event("buttonDefendNo");
  if (Single<BrellowManager>().IsContinueAbOn()) {
    // The score display is optional, so the flags are left alone when the scene has none.
    if (auto* flags = FindSingle<UI_Score>()) flags->FlagsContinueOffSolid();
  }
  // Kept last, since it may leave the match at once; it picks restart or start screen from the
  // match state, which has to be unchanged until then.
  RestartButtonPressed();
}

void GameInput::OpenLevelWinInterstitialAd() {
  OpenAd("banner");
  MatchState& match = Single<GameData>().match;
  // Closes "load_msg" only if it is marked open, and clears the mark so that a second call does
  // not close it again.
  if (match.IsOpenYs) {
    CloseAd("load_msg");
    match.IsOpenYs = false;
  }
  // A one-time skip: after money was added by the multiplier, this call opens no "level_win"
  // placement and clears the flag, so the next win shows it again.
  if (!match.isMoneyAddedByMult) {
    OpenAd("level_win");
  } else {
    match.isMoneyAddedByMult = false;
  }
}

// --- Settings and name ---------------------------------------------------------------------------

void GameInput::SoundButtonPressed() {
  SavedProgress& saved = Single<GameData>().saved;
  // The setting is flipped first; the button and the volume below then both read the new value.
  saved.SetSound(!saved.Sound());
  if (auto* settings = FindSingle<SettingsUI>()) settings->UpdateSoundButton();
  if (auto* device = GetEngine().Service<platform::AudioDevice>())
    device->SetListenerVolume(saved.Sound() ? 1.0f : 0.0f);
  // Played after the volume change, so switching the sound on is confirmed by an audible tap.
  Tap();
  Haptic();
}

void GameInput::VibrationButtonPressed() {
  SavedProgress& saved = Single<GameData>().saved;
  // Saved before the haptic below, which therefore runs with the new setting in force.
  saved.SetVibration(!saved.Vibration());
  if (auto* settings = FindSingle<SettingsUI>()) settings->UpdateVibrationButton();
  Tap();
  Haptic();
}

void GameInput::ChangePlayerTeamName(const std::string& newName) {
  Tap();
  // An empty name keeps the old one: the tap has sounded, but nothing is saved and no haptic
  // follows.
  if (newName.empty()) return;
  // Must stay a named local: it lives until the method returns and so spans both calls below,
  // where a temporary would end on this line.
  auto batch = Single<GameData>().saved.Batch();
  Single<GameData>().saved.SetPlayerTeamName(newName);
  Single<GameCore>().ChangePlayerName(newName);
  Haptic();
}

void GameInput::SettinsButtonPressed() {
  Tap();
  Haptic();
  if (auto* settings = FindSingle<SettingsUI>()) settings->ShowSettings();
}

void GameInput::CloseSettingsButtonPressed() {
  Tap();
  Haptic();
  if (auto* settings = FindSingle<SettingsUI>()) settings->HideSettings();
}

// --- Shop ----------------------------------------------------------------------------------------

void GameInput::ShopButtonPressed() {
  ModifyMusicVolume(0.5f);
  Event("buttonStore");
  OpenShop(Single<GameUI>().ShopScreeUI(), "Shop", true);
  Tap();
  Haptic();
}

void GameInput::DiscShopButtonPressed() {
  ModifyMusicVolume(0.5f);
  Event("buttonStoreDisc");
  OpenShop(Single<GameUI>().DiscShopScreenUI(), "DiscShop", true);
  Tap();
  Haptic();
}

void GameInput::CloseShopButtonPressed() {
  Tap();
  // A refused close has played its tap but must change nothing else. Raising the volume before
  // this check would make the music louder on every refused press.
  if (!LeaveShop()) return;
  ModifyMusicVolume(2.0f);
  // Only this shop refreshes colours on closing; the disc shop's handler has no such step.
  Single<GameCore>().UpdateColorsOutOfShop();
  GameUI& ui = Single<GameUI>();
  OpenShop(ui.ShopScreeUI(), "Shop", false);
  // Updated after the shop has closed, so the mark reflects what was done inside it.
  if (ShopScreenUI* menu = ui.ShopButtonScreenUI()) menu->UpdateAttentionMark();
  Haptic();
}

void GameInput::CloseDiscShopButtonPressed() {
  Tap();
  if (!LeaveShop()) return;
  ModifyMusicVolume(2.0f);
  OpenShop(Single<GameUI>().DiscShopScreenUI(), "DiscShop", false);
  Haptic();
}

void GameInput::OpenShop(UI_ShopScreen* shop, std::string_view name, bool open) {
  // A missing shop is not noted either, so the log never shows a screen that could not open.
  if (!shop) return;
  shop->ActivateTab(open);
  ScreenLog::Of(GetEngine()).Note(name, open);
}

// A close pressed while a random unlock runs is refused, and the shop's music stays as quiet as it is.
bool GameInput::LeaveShop() {
  MatchState& match = Single<GameData>().match;
  // Tested before anything is changed, so ShopOpenedByReward survives a refused close and the
  // later successful one still returns to the start screen.
  if (match.LockShop) return false;
  if (match.ShopOpenedByReward) {
    // Opened from the reward screen: closing returns to the start screen.
    match.ShopOpenedByReward = false;
    // The flag is already cleared at this point, so the next ordinary visit to a shop closes
    // without resetting the level.
    Single<GameUI>().AcivateStartScreenUI();
    Single<GameCore>().ResetLevel();
  }
  return true;
}

void GameInput::RewardShopOpen() {
  ModifyMusicVolume(2.0f);
  // Remembered until the next successful close of either shop, where LeaveShop reads and clears
  // it.
  Single<GameData>().match.ShopOpenedByReward = true;
  GameUI& ui = Single<GameUI>();
  ui.ActivateShopScreenUIRewarded();
  // The screen is opened by GameUI here and not through OpenShop, so the log entry has to be made
  // separately. CloseShopButtonPressed writes the matching closing note.
  if (ui.ShopScreeUI()) ScreenLog::Of(GetEngine()).Note("Shop", true);
  Haptic();
}

// --- Rewarded offers -----------------------------------------------------------------------------

void GameInput::RewardSectionProgressButtonPressed() {
  Tap();
  Event("button10");
  // The handler only asks for the video; progress is not changed here.
  OpenRewarded("skin_mfzs", RewardFor::SectionProgress);
  Haptic();
}

void GameInput::Reward10NoButtonPressed() {
  OpenAd("game_win");
  Tap();
  Event("button10No");
  // Declining takes the same path as the next-level button, including its check for a reward
  // screen that wants to open first.
  NextLevelButtonPressed();
}

void GameInput::GetMoneyMultButtonPressed() {
  Event("moneyMult");
  Haptic();
  OpenRewarded("double_mfzs", RewardFor::MoneyMult);
}

void GameInput::GetMoneyMultNoButtonPressed() {
  OpenAd("game_out");
  Tap();
  Event("moneyMultNo");
  Haptic();
  // The last step, because it may change level or screen; the placement and the event have been
  // sent by then.
  NextLevelButtonPressed();
}

void GameInput::GetKeysButtonPressed() {
  Tap();
  Event("getKeys");
  Haptic();
  OpenRewarded("box_mfzs", RewardFor::Keys);
}

void GameInput::GetKeysNoButtonPressed() {
  OpenAd("game_fail");
  Tap();
  Event("getKeysNo");
  Haptic();
  // Declining keys closes the whole chest room, exactly as CloseChestRoomButtonPressed does;
  // without a chest room the press has no further effect.
  if (ChestRoomUI* room = Single<GameUI>().GetChestRoomUI()) room->DeacivateTab();
}

// --- Chest room and pages ------------------------------------------------------------------------

void GameInput::CloseChestRoomButtonPressed() {
  Tap();
  Haptic();
  if (ChestRoomUI* room = Single<GameUI>().GetChestRoomUI()) room->DeacivateTab();
}

void GameInput::OpenChestRoomButtonPressed() {
  Tap();
  Haptic();
  // Only moves the room on to its chests; a missing room leaves just the tap and the haptic.
  if (ChestRoomUI* room = Single<GameUI>().GetChestRoomUI()) room->GoToChests();
}

void GameInput::PrivacyPolicyButtonPressed() {
  Tap();
  Haptic();
  PublisherFramework::Get(GetEngine()).OpenPrivacyPolicy();
}

void GameInput::OpenMoreGame() {
  Tap();
  Haptic();
  PublisherFramework::Get(GetEngine()).OpenMoreGame();
}

}  // namespace game
