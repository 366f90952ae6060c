#include "field/GameInput.hpp"

#include <cmath>

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "field/Stickman.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiSystem.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/HapticManager.hpp"
#include "progression/GameUI.hpp"
#include "progression/UI_Score.hpp"
#include "services/AdsManager.hpp"
#include "services/BrellowManager.hpp"
#include "services/Corvane.hpp"
#include "services/PublisherFramework.hpp"

namespace game {

void GameInput::Describe(platform::FieldBuilder<GameInput>& f) {
  f.Field("controlling", &GameInput::controlling)
      .Field("inputMagnitudeModifier", &GameInput::inputMagnitudeModifier)
      .Field("inputMagnitudeModifierMin", &GameInput::inputMagnitudeModifierMin)
      .Field("inputMagnitudeModifierMax", &GameInput::inputMagnitudeModifierMax)
      .Field("maxDistanceBetweenBoys", &GameInput::maxDistanceBetweenBoys)
      .Field("modifier", &GameInput::modifier)
      .Field("limit", &GameInput::limit)
      .Operation("ActivateController", &GameInput::ActivateController)
      .Operation("DeactivateController", &GameInput::DeactivateController)
      .Operation("PlayButtonPressed", &GameInput::PlayButtonPressed)
      .Operation("TryTournament", &GameInput::TryTournament)
      .Operation("RestartButtonPressed", &GameInput::RestartButtonPressed)
      .Operation("DefendButtonPressed", &GameInput::DefendButtonPressed)
      .Operation("DefendNoButtonPressed", &GameInput::DefendNoButtonPressed)
      .Operation("OpenLevelWinInterstitialAd", &GameInput::OpenLevelWinInterstitialAd)
      .Operation("NextLevelButtonPressed", &GameInput::NextLevelButtonPressed)
      .Operation("SoundButtonPressed", &GameInput::SoundButtonPressed)
      .Operation("VibrationButtonPressed", &GameInput::VibrationButtonPressed)
      .Operation("ShopButtonPressed", &GameInput::ShopButtonPressed)
      .Operation("DiscShopButtonPressed", &GameInput::DiscShopButtonPressed)
      .Operation("CloseShopButtonPressed", &GameInput::CloseShopButtonPressed)
      .Operation("CloseDiscShopButtonPressed", &GameInput::CloseDiscShopButtonPressed)
      .Operation("RewardShopOpen", &GameInput::RewardShopOpen)
      .Operation("RewardSectionProgressButtonPressed", &GameInput::RewardSectionProgressButtonPressed)
      .Operation("Reward10NoButtonPressed", &GameInput::Reward10NoButtonPressed)
      .Operation("SettinsButtonPressed", &GameInput::SettinsButtonPressed)
      .Operation("CloseSettingsButtonPressed", &GameInput::CloseSettingsButtonPressed)
      .Operation("GetMoneyMultButtonPressed", &GameInput::GetMoneyMultButtonPressed)
      .Operation("GetMoneyMultNoButtonPressed", &GameInput::GetMoneyMultNoButtonPressed)
      .Operation("GetKeysButtonPressed", &GameInput::GetKeysButtonPressed)
      .Operation("GetKeysNoButtonPressed", &GameInput::GetKeysNoButtonPressed)
      .Operation("CloseChestRoomButtonPressed", &GameInput::CloseChestRoomButtonPressed)
      .Operation("OpenChestRoomButtonPressed", &GameInput::OpenChestRoomButtonPressed)
      .Operation("PrivacyPolicyButtonPressed", &GameInput::PrivacyPolicyButtonPressed)
      .Operation("OpenMoreGame", &GameInput::OpenMoreGame);
}

GameInput* GameInput::Instance() {
  if (!platform::Engine::HasCurrent()) return nullptr;
  return platform::Engine::Current().GetScene().Instance<GameInput>();
}

// --- References ----------------------------------------------------------------------------------

namespace {

template <class T>
T* Lookup(platform::Component& self, platform::Ref<T>& ref) {
  if (!ref) {
    T* found = self.GetScene().Instance<T>();
    ref = found ? found->template SelfRef<T>() : platform::Ref<T>();
  }
  return ref.Get();
}

}  // namespace

void GameInput::Awake() {
  Data();
  Core();
  UI();
  Lookup(*this, gameCamera);
}

GameData* GameInput::Data() {
  return Lookup(*this, gameData);
}
GameCore* GameInput::Core() {
  return Lookup(*this, gameCore);
}
GameUI* GameInput::UI() {
  return Lookup(*this, gameUI);
}

// --- The touch routine ---------------------------------------------------------------------------

void GameInput::ActivateController() {
  touchHandleCoroutine.Stop();
  touchHandleCoroutine = StartRoutine(TouchHandle());
}

void GameInput::DeactivateController() {
  touchHandleCoroutine.Stop();
}

platform::Routine GameInput::TouchHandle() {
  co_await platform::NextFrame{};
  for (;;) {
    HandleTouch();
    co_await platform::NextFrame{};
  }
}

void GameInput::HandleTouch() {
  GameData* data = Data();
  GameCore* core = Core();
  if (!data || !core) return;
  const platform::Input& input = GetEngine().GetInput();
  if (input.PointerDown() && data->isPlaying && data->CanAim && !PressOnInterface()) {
    fingerCurrentPosition = fingerOldPosition = fingerStartPosition = GetMousePositionOnScreen();
    core->StartAiming();
  }
  if (input.PointerHeld() && data->isPlaying && data->isAiming) ProcessTouch();
  if (input.PointerUp() && data->isPlaying && data->isAiming) core->StartFrisbeeThrow();
}

bool GameInput::PressOnInterface() const {
  const platform::UiSystem* ui = GetEngine().Service<platform::UiSystem>();
  return ui && ui->PointerOverUi();
}

glm::vec3 GameInput::GetMousePositionOnScreen() const {
  const glm::vec2 p = GetEngine().GetInput().PointerPosition();
  return glm::vec3(p.x, p.y, 0.0f);
}

// --- The drag mapping ----------------------------------------------------------------------------

float GameInput::DragToModifier(float fingerShift, float limit, float pixelWeight, float factor) {
  const float denominator = limit + std::abs(fingerShift) * pixelWeight;
  if (!(denominator > 0.0f)) return 0.0f;
  const float t = limit / denominator;
  const float m = platform::math::SmoothStep(limit, 0.0f, t);
  return m * platform::math::Sign(fingerShift) * factor;
}

std::optional<float> GameInput::ModifierToDrag(float lineModifier, float limit, float pixelWeight,
                                               float factor) {
  if (lineModifier == 0.0f) return 0.0f;
  if (!(limit > 0.0f) || !(pixelWeight > 0.0f) || !(factor > 0.0f)) return std::nullopt;
  const float m = std::abs(lineModifier) / factor;
  if (m >= limit) return std::nullopt;
  // Invert u = 3t² − 2t³ on [0, 1] (u = 1 − m / limit), then t = limit ÷ (limit + d × weight).
  const double u = 1.0 - static_cast<double>(m) / limit;
  const double t = 0.5 - std::sin(std::asin(1.0 - 2.0 * u) / 3.0);
  if (!(t > 0.0)) return std::nullopt;
  const double d = (limit / t - limit) / pixelWeight;
  return static_cast<float>(lineModifier > 0.0f ? d : -d);
}

float GameInput::ModifierForFingerOffset(float fingerOffsetX) {
  return DragToModifier(-fingerOffsetX, limit, modifier, LerpedInputModifier());
}

std::optional<float> GameInput::FingerOffsetFor(float lineModifier) {
  std::optional<float> shift = ModifierToDrag(lineModifier, limit, modifier, LerpedInputModifier());
  if (!shift) return std::nullopt;
  return -*shift;
}

float GameInput::MaxModifier() {
  return limit * LerpedInputModifier();
}

void GameInput::ProcessTouch() {
  fingerCurrentPosition = GetMousePositionOnScreen();
  const float shift = fingerStartPosition.x - fingerCurrentPosition.x;
  if (GameData* data = Data())
    data->lineXModifier = DragToModifier(shift, limit, modifier, LerpedInputModifier());
}

float GameInput::LerpedInputModifier() {
  GameData* data = Data();
  Stickman* thrower = data ? data->CurrentStickman() : nullptr;
  Stickman* receiver = data ? data->NextStickman() : nullptr;
  const float distance = thrower && receiver ? glm::distance(thrower->GetTransform().Position(),
                                                             receiver->GetTransform().Position())
                                             : 0.0f;
  const float share = maxDistanceBetweenBoys > 0.0f ? distance / maxDistanceBetweenBoys : 1.0f;
  inputMagnitudeModifier = platform::math::Lerp(inputMagnitudeModifierMax, inputMagnitudeModifierMin, share);
  return inputMagnitudeModifier;
}

// --- What the handlers share ---------------------------------------------------------------------

void GameInput::Tap() {
  GameData* data = Data();
  if (AudioManager* audio = data ? data->GetAudioManager() : nullptr) audio->Tap();
}

void GameInput::Haptic() {
  HapticManager::HapticTap();
}

void GameInput::Event(const std::string& name) {
  if (GameData* data = Data()) data->GetCorvane().FireSingleEvent(name);
}

void GameInput::OpenAd(const std::string& placement) {
  PublisherFramework::Get(GetEngine()).OpenAd(placement);
}

void GameInput::CloseAd(const std::string& placement) {
  PublisherFramework::Get(GetEngine()).CloseAd(placement);
}

void GameInput::OpenRewarded(const std::string& placement, RewardFor reward) {
  platform::Ref<GameInput> self = SelfRef<GameInput>();
  PublisherFramework::Get(GetEngine()).OpenAd(placement, [self, placement, reward](bool rewarded) {
    GameInput* input = self.Get();
    if (!rewarded || !input) return;
    GameData* data = input->Data();
    if (AdsManager* ads = data ? data->GetAdsManager() : nullptr) ads->ProcessAfterRewarded(reward);
    PublisherFramework::Get(input->GetEngine()).TJCustomEvent("Video", placement);
  });
}

void GameInput::ModifyMusicVolume(float) {
  // The music volume is the audio manager's; it has no such control yet.
  musicNotice_.Say();
}

// --- Match buttons -------------------------------------------------------------------------------

void GameInput::PlayButtonPressed() {
  Tap();
  if (GameCore* core = Core()) core->PlayButtonPressed();
  Haptic();
}

void GameInput::TryTournament() {
  Tap();
  if (GameCore* core = Core()) {
    core->UpdateOpponentsOutfit();
    core->GoToStartScreenNextLevel();
  }
  Haptic();
}

void GameInput::RestartButtonPressed() {
  Tap();
  GameData* data = Data();
  GameCore* core = Core();
  if (data && core) {
    // A lost match of a tournament goes back to the start screen; anything else plays again at once.
    if (data->Level() < data->startScoringFromLevel || data->GameState != GameState::GameLoose) {
      core->Restart();
    } else {
      core->GoToStartScreenRestart();
    }
  }
  Haptic();
}

void GameInput::NextLevelButtonPressed() {
  Tap();
  Haptic();
  GameData* data = Data();
  GameCore* core = Core();
  if (!data || !core) return;
  const bool tournamentWon =
      data->GameState == GameState::LeagueWin || data->GameState == GameState::ChampionshipWin;
  if (data->Level() < data->startScoringFromLevel || !tournamentWon) {
    core->NextLevel();
  } else {
    core->GoToStartScreenNextLevel();
  }
}

void GameInput::DefendButtonPressed() {
  Tap();
  Event("buttonDefend");
  Haptic();
  OpenRewarded("level_fail_mfzs", RewardFor::Revive);
}

void GameInput::DefendNoButtonPressed() {
  OpenAd("banner");
  CloseAd("load_msg");
  if (GameData* data = Data()) data->IsOpenYs = false;
  OpenAd("level_fail");
  Event("buttonDefendNo");
  GameData* data = Data();
  BrellowManager* remote = data ? data->GetBrellowManager() : nullptr;
  if (remote && remote->IsContinueAbOn()) {
    if (auto* flags = GetScene().Instance<UI_Score>()) flags->FlagsContinueOffSolid();
  }
  RestartButtonPressed();
}

void GameInput::OpenLevelWinInterstitialAd() {
  OpenAd("banner");
  GameData* data = Data();
  if (!data) return;
  if (data->IsOpenYs) {
    CloseAd("load_msg");
    data->IsOpenYs = false;
  }
  if (!data->isMoneyAddedByMult) {
    OpenAd("level_win");
  } else {
    data->isMoneyAddedByMult = false;
  }
}

// --- Settings and name ---------------------------------------------------------------------------

void GameInput::SoundButtonPressed() {
  GameData* data = Data();
  if (data) data->SetSound(!data->Sound());
  settingsNotice_.Say();
  if (auto* device = GetEngine().Service<platform::AudioDevice>()) {
    device->SetListenerVolume(data && data->Sound() ? 1.0f : 0.0f);
  }
  Tap();
  Haptic();
}

void GameInput::VibrationButtonPressed() {
  if (GameData* data = Data()) data->SetVibration(!data->Vibration());
  settingsNotice_.Say();
  Tap();
  Haptic();
}

void GameInput::ChangePlayerTeamName(const std::string& newName) {
  Tap();
  if (newName.empty()) return;
  if (GameData* data = Data()) data->SetPlayerTeamName(newName);
  if (GameCore* core = Core()) core->ChangePlayerName(newName);
  Haptic();
}

void GameInput::SettinsButtonPressed() {
  Tap();
  Haptic();
  settingsNotice_.Say();
}

void GameInput::CloseSettingsButtonPressed() {
  Tap();
  Haptic();
  settingsNotice_.Say();
}

// --- Shop ----------------------------------------------------------------------------------------

void GameInput::ShopButtonPressed() {
  ModifyMusicVolume(0.5f);
  Event("buttonStore");
  shopNotice_.Say();
  Tap();
  Haptic();
}

void GameInput::DiscShopButtonPressed() {
  ModifyMusicVolume(0.5f);
  Event("buttonStoreDisc");
  discShopNotice_.Say();
  Tap();
  Haptic();
}

void GameInput::CloseShopButtonPressed() {
  Tap();
  ModifyMusicVolume(2.0f);
  GameData* data = Data();
  if (!data || data->LockShop) return;
  GameCore* core = Core();
  if (data->ShopOpenedByReward) {
    data->ShopOpenedByReward = false;
    if (GameUI* ui = UI()) ui->AcivateStartScreenUI();
    if (core) core->ResetLevel();
  }
  if (core) core->UpdateColorsOutOfShop();
  shopNotice_.Say();
  Haptic();
}

void GameInput::CloseDiscShopButtonPressed() {
  Tap();
  ModifyMusicVolume(2.0f);
  GameData* data = Data();
  if (!data || data->LockShop) return;
  if (data->ShopOpenedByReward) {
    data->ShopOpenedByReward = false;
    if (GameUI* ui = UI()) ui->AcivateStartScreenUI();
    if (GameCore* core = Core()) core->ResetLevel();
  }
  discShopNotice_.Say();
  Haptic();
}

void GameInput::RewardShopOpen() {
  ModifyMusicVolume(2.0f);
  if (GameData* data = Data()) data->ShopOpenedByReward = true;
  shopNotice_.Say();
  Haptic();
}

// --- Rewarded offers -----------------------------------------------------------------------------

void GameInput::RewardSectionProgressButtonPressed() {
  Tap();
  Event("button10");
  OpenRewarded("skin_mfzs", RewardFor::SectionProgress);
  Haptic();
}

void GameInput::Reward10NoButtonPressed() {
  OpenAd("game_win");
  Tap();
  Event("button10No");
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
  chestRoomNotice_.Say();
}

// --- Chest room and pages ------------------------------------------------------------------------

void GameInput::CloseChestRoomButtonPressed() {
  Tap();
  Haptic();
  chestRoomNotice_.Say();
}

void GameInput::OpenChestRoomButtonPressed() {
  Tap();
  Haptic();
  chestRoomNotice_.Say();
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
