#include "core/GameCore.hpp"

#include <algorithm>

#include "core/CheatManager.hpp"
#include "core/GameData.hpp"
#include "economy/ClothColorManager.hpp"
#include "environment/ColorsManager.hpp"
#include "environment/LevelEnvironment.hpp"
#include "field/Frisbee.hpp"
#include "field/GameInput.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "field/Stickman.hpp"
#include "field/Tribune.hpp"
#include "platform/data/Template.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/GameCamera.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/GameUI.hpp"
#include "progression/MatchAnnouncementUI.hpp"
#include "progression/UI_Score.hpp"
#include "services/BrellowManager.hpp"
#include "services/Corvane.hpp"
#include "services/LevelTj.hpp"
#include "services/NotificationCenter.hpp"
#include "services/PublisherFramework.hpp"

namespace game {

namespace {

constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void GameCore::Describe(platform::FieldBuilder<GameCore>& f) {
  f.Operation("PlayButtonPressed", &GameCore::PlayButtonPressed)
      .Operation("StartAiming", &GameCore::StartAiming)
      .Operation("StartFrisbeeThrow", &GameCore::StartFrisbeeThrow)
      .Operation("FrisbeeThrowed", &GameCore::FrisbeeThrowed)
      .Operation("FrisbeeArrived", &GameCore::FrisbeeArrived)
      .Operation("RiskyMoment", &GameCore::RiskyMoment)
      .Operation("GameOver", &GameCore::GameOver)
      .Operation("NextLevel", &GameCore::NextLevel)
      .Operation("GoToStartScreenNextLevel", &GameCore::GoToStartScreenNextLevel)
      .Operation("Restart", &GameCore::Restart)
      .Operation("GoToStartScreenRestart", &GameCore::GoToStartScreenRestart)
      .Operation("Revive", &GameCore::Revive)
      .Operation("AddMoneyOnRewarded", &GameCore::AddMoneyOnRewarded)
      .Operation("ResetLevel", &GameCore::ResetLevel)
      .Operation("UpdateColorsOutOfShop", &GameCore::UpdateColorsOutOfShop)
      .Operation("UpdateOpponentsOutfit", &GameCore::UpdateOpponentsOutfit)
      .Operation("CheckRateUsReady", &GameCore::CheckRateUsReady)
      .Operation("Reload", &GameCore::Reload)
      .Operation("StartGameDelayed", &GameCore::StartGameDelayed)
      .Operation("UpdateOpponents", &GameCore::UpdateOpponents)
      .Operation("RemovePerfectWords", &GameCore::RemovePerfectWords)
      .Operation("StartGame", &GameCore::StartGame);
}

GameCore* GameCore::Instance() {
  if (!platform::Engine::HasCurrent()) return nullptr;
  return platform::Engine::Current().GetScene().Instance<GameCore>();
}

// --- References ----------------------------------------------------------------------------------

GameData& GameCore::Data() {
  if (GameData* found = gameData.Get()) return *found;
  GameData* found = Find<GameData>();
  if (!found) found = &GetObject().AddComponent<GameData>();
  gameData = found->SelfRef<GameData>();
  return *found;
}

GameUI* GameCore::UI() {
  if (!gameUI) gameUI = Find<GameUI>() ? Find<GameUI>()->SelfRef<GameUI>() : platform::Ref<GameUI>();
  return gameUI.Get();
}

GameCamera* GameCore::Camera() {
  if (!gameCamera) gameCamera = Find<GameCamera>() ? Find<GameCamera>()->SelfRef<GameCamera>() : nullptr;
  return gameCamera.Get();
}

GameInput* GameCore::Input() {
  if (!gameInput) gameInput = Find<GameInput>() ? Find<GameInput>()->SelfRef<GameInput>() : nullptr;
  return gameInput.Get();
}

void GameCore::Awake() {
  Data();
  UI();
  Camera();
  Input();
}

// --- Trace ---------------------------------------------------------------------------------------

void GameCore::TraceCall(std::string_view name) { GetEngine().GetTrace().Event("call", {{"name", name}}); }

void GameCore::TraceLevel() {
  GameData& data = Data();
  Level* level = data.CurrentLevel();
  platform::TemplateRef prefab = data.CurrentLevelPrefab();
  GetEngine().GetTrace().Event("level", {{"level", data.Level()},
                                         {"startZone", data.CurrentZoneIndex},
                                         {"finishZone", level ? level->FinishZoneIndex() : data.FinalLevelIndex()},
                                         {"template", prefab ? prefab.File() : std::string()},
                                         {"env", EnvTypeName(data.CurrentEnvironmentType())},
                                         {"scoring", data.IsLevelWithScore()}});
}

void GameCore::TraceThrow(int from, int to, float modifier, bool fever, bool finish, size_t points) {
  GetEngine().GetTrace().Event("throw", {{"from", from},
                                         {"to", to},
                                         {"modifier", modifier},
                                         {"fever", fever},
                                         {"finish", finish},
                                         {"points", points}});
}

void GameCore::TraceState(std::string_view after) {
  GameData& data = Data();
  // The tournament counters and what the rules read besides them, so that a run can be checked.
  const Championship* championship = CurrentChampionship();
  const ChampionshipManager* championships = data.GetChampionshipManager();
  nlohmann::json counters = {{"gameNumber", data.GameNumber()},
                             {"tournamentNumber", data.TournamentNumber()},
                             {"environmentIndex", data.EnvironmentIndex()},
                             {"colorIndex", data.ColorIndex()},
                             {"beachColorIndex", data.BeachColorIndex()},
                             {"snowColorIndex", data.SnowColorIndex()},
                             {"parkColorIndex", data.ParkColorIndex()},
                             {"env", EnvTypeName(data.CurrentEnvironmentType())},
                             {"maxScore", data.CurrentMaxScore()},
                             {"matchCount", static_cast<int>(data.DotsStack.size())},
                             {"leagueCount", championship ? static_cast<int>(championship->Leagues.size()) : 0},
                             {"championshipCount", championships ? championships->FinalChampionship() : 0},
                             {"worldCup", championship && championship->IsWorldCap},
                             {"opponent", data.OpponentTeamName()}};
  nlohmann::json event = {{"after", after},
                          {"level", data.Level()},
                          {"zone", data.CurrentZoneIndex},
                          {"gameState", GameStateName(data.GameState)},
                          {"playerScore", data.PlayerScore()},
                          {"opponentScore", data.OpponentScore()},
                          {"money", data.Money()},
                          {"leaguePos", data.CurrentLeaguePos()},
                          {"leagueIndex", data.CurrentLeagueIndex()},
                          {"championshipIndex", data.CurrentChampionshipIndex()},
                          {"keys", data.KeysCount()}};
  event.update(counters);
  GetEngine().GetTrace().Event("state", std::move(event));
}

// --- Scene start and level set-up ----------------------------------------------------------------

void GameCore::Start() {
  TraceCall("Start");
  GameData& data = Data();
  if (CheatManager* cheats = data.GetCheatManager()) cheats->ProcessCheats();
  ClearVariables();
  CheckScore();
  UpdateGameState();
  InitLevel();
  StartGameCheck();
  if (NotificationCenter* notifications = data.GetNotificationCenter()) notifications->SendScheduledNotification();
}

void GameCore::ClearVariables() {
  GameData& data = Data();
  data.IsLastThrowWasFeverThrow = false;
  data.RiskyFinalMomentPlayed = false;
  data.Score = 0;
  data.CurrentZoneIndex = 0;
  data.isAiming = false;
  data.canGetReward = true;
  data.FeverProgression = 0.0f;
  // Only plain levels start from 0: a match in progress keeps its score through a replay or a relaunch.
  if (!data.IsLevelWithScore()) {
    if (data.PlayerScore() != 0) data.SetPlayerScore(0);
    if (data.OpponentScore() != 0) data.SetOpponentScore(0);
  }
}

void GameCore::InitLevel() {
  GameData& data = Data();
  data.SetKeysCount(std::clamp(data.CurrentLeaguePos(), 0, 3));
  data.CurrentZoneIndex = data.StartZoneIndexCalculated();
  SwitchEnvironment();
  InitLevelGeneral();
}

void GameCore::SwitchEnvironment() {
  GameData& data = Data();
  if (!data.CurrentEnvironment) SpawnEnvironment();
  LevelEnvironment* environment = data.CurrentEnvironment.Get();
  if (!environment) return;
  if (environment->envType == data.CurrentEnvironmentType()) {
    if (ColorsManager* colors = data.GetColorsManager()) colors->UpdateColors();
    return;
  }
  GetScene().Destroy(environment->GetObject());
  data.CurrentEnvironment.Reset();
  SpawnEnvironment();
}

void GameCore::SpawnEnvironment() {
  GameData& data = Data();
  platform::TemplateRef prefab = data.CurrentEnvironmentPrefab();
  if (!prefab) return;
  platform::Object& made = GetScene().Instantiate(prefab.Prototype(), glm::vec3(0.0f), kNoRotation);
  LevelEnvironment* environment = made.GetComponent<LevelEnvironment>();
  data.CurrentEnvironment = environment ? environment->SelfRef<LevelEnvironment>() : nullptr;
  if (LineManager* line = data.GetLineManager()) line->UpdateLineColor();
}

void GameCore::InitLevelGeneral() {
  GameData& data = Data();
  BrellowManager* remote = data.GetBrellowManager();
  if (remote && remote->IsContinueAbOn()) {
    if (auto* flags = Find<UI_Score>()) flags->FlagsContinueOffSolid();
  }
  if (AudioManager* audio = data.GetAudioManager()) audio->StopWinMusic();
  if (CheatManager* cheats = data.GetCheatManager()) cheats->ProcessCheats();
  CheckShouldUpdateOpponentColor();
  CheckShouldUpdateOpponentOutfitColor();
  if (ColorsManager* colors = data.GetColorsManager()) colors->UpdateColors();
  if (ClothColorManager* clothes = data.GetClothColorManager()) clothes->UpdateColors();

  platform::TemplateRef prefab = data.CurrentLevelPrefab();
  if (!prefab) {
    GetEngine().Log().Error("no level template for level " + std::to_string(data.Level()));
  } else {
    platform::Object& made = GetScene().Instantiate(prefab.Prototype(), glm::vec3(0.0f), kNoRotation);
    Level* level = made.GetComponent<Level>();
    if (!level) GetEngine().Log().Error(prefab.File() + ": the level template has no Level component");
    data.SetCurrentLevel(level);
    // The start zone was worked out before the template's zone count was known for certain.
    if (level) data.CurrentZoneIndex = std::clamp(data.CurrentZoneIndex, 0, std::max(level->FinishZoneIndex() - 1, 0));
  }
  TraceLevel();

  if (GameCamera* camera = Camera()) {
    if (Stickman* holder = data.CurrentStickman()) camera->ResetCameraToStartPosition(holder->GetTransform());
    camera->FollowCurrentPlayer();
  }
  UpdateOpponentTeamNameOnce();
}

void GameCore::StartGameCheck() {
  if (Data().IsLevelWithScore()) {
    if (GameUI* ui = UI()) ui->AcivateStartScreenUI();
    return;
  }
  StartGame();
}

void GameCore::PlayButtonPressed() {
  TraceCall("PlayButtonPressed");
  if (auto* announcement = Find<MatchAnnouncementUI>()) announcement->ActivateTabMainAnim(true);
  StartGame();
}

void GameCore::StartGame() {
  TraceCall("StartGame");
  GameData& data = Data();
  if (data.isPlaying) return;
  if (data.IsLevelWithScore()) {
    const Championship* championship = CurrentChampionship();
    if (championship && championship->IsWorldCap) {
      LevelTj::WorldCapEnterStat(data);
    } else {
      LevelTj::CapEnterStat(data);
    }
  } else {
    GetEngine().Log().Info("Level:" + std::to_string(data.Level()));
    LevelTj::LevelEnterStat(data);
  }
  if (data.IsOpenYs) {
    PublisherFramework::Get(GetEngine()).CloseAd("load_msg");
    data.IsOpenYs = false;
  }
  data.isPlaying = true;
  data.CanAim = true;
  data.SetAttempt(data.Attempt() + 1);
  Corvane& analytics = data.GetCorvane();
  analytics.FireRoundStartEvent(data.Level(), data.Attempt());
  analytics.StartRoundTimeStamp();
  if (GameUI* ui = UI()) ui->AcivateInGameUI();
  if (GameInput* input = Input()) input->ActivateController();
  SpawnFrisbee();
  if (GameCamera* camera = Camera()) camera->FollowCurrentPlayer();
  if (Level* level = data.CurrentLevel()) level->ActivateCurrentOpponents();
  data.DistanceFromStartToFinish = data.DistanceFromFrisbeeToFinish();

  auto* announcement = Find<MatchAnnouncementUI>();
  if (!data.IsLevelWithScore() || data.PlayerScore() > 0 || data.OpponentScore() > 0) {
    if (announcement) announcement->ActivateTabIdle(true);
    return;
  }
  if (announcement) announcement->ActivateTabMainAnim(true);
  analytics.FireSingleEvent("game_start", static_cast<float>(data.GameNumber()));
  if (data.CurrentLeaguePos() == 0)
    analytics.FireSingleEvent("tournament_start", static_cast<float>(data.TournamentNumber()));
}

void GameCore::SpawnFrisbee() {
  GameData& data = Data();
  Stickman* holder = data.CurrentStickman();
  if (!holder) return;
  if (!data.FrisbeePrefab) {
    GetEngine().Log().Error("GameData.FrisbeePrefab names no disc template");
    return;
  }
  platform::Object& made =
      GetScene().Instantiate(data.FrisbeePrefab.Prototype(), holder->GetTransform().Position(), kNoRotation);
  Frisbee* disc = made.GetComponent<Frisbee>();
  data.CurrentFrisbee = disc ? disc->SelfRef<Frisbee>() : nullptr;
  if (disc) disc->AttachToStickman(*holder);
}

void GameCore::StartGameDelayed() {
  TraceCall("StartGameDelayed");
  StartRoutine(WaitFrameToStartGame(2));
}

platform::Routine GameCore::WaitFrameToStartGame(int frames) {
  for (int i = 0; i < frames; ++i) co_await platform::EndOfFrame{};
  StartGame();
}

void GameCore::Reload() {
  TraceCall("Reload");
  if (Data().isPlaying) return;
  ResetLevel();
  StartGame();
}

// --- Clearing ------------------------------------------------------------------------------------

void GameCore::ClearLevelRevive() {
  GameData& data = Data();
  if (Frisbee* disc = data.CurrentFrisbee.Get()) GetScene().Destroy(disc->GetObject());
  data.CurrentFrisbee.Reset();
  if (Level* level = data.CurrentLevel()) GetScene().Destroy(level->GetObject());
  data.SetCurrentLevel(nullptr);
  ClearParticles();
}

void GameCore::ClearLevel() {
  ClearLevelRevive();
  ClearVariables();
  if (Tribune* tribune = Data().GetTribune()) tribune->ResetFans();
}

void GameCore::ClearParticles() {
  platform::Object* parent = Data().particleParent.Get();
  if (!parent) return;
  auto children = parent->Children();
  for (auto& child : children) GetScene().Destroy(*child);
}

void GameCore::ResetLevel() {
  TraceCall("ResetLevel");
  if (Data().isPlaying) return;
  ClearLevel();
  CheckScore();
  InitLevel();
}

void GameCore::RemovePerfectWords() {
  TraceCall("RemovePerfectWords");
  GameData& data = Data();
  for (auto& word : data.CurrentPerfectWords) {
    if (platform::Object* object = word.Get()) GetScene().Destroy(*object);
  }
  data.CurrentPerfectWords.clear();
}

}  // namespace game
