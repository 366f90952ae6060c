/*
 * Takes the game from scene start to a running round and clears it again for a replay. Start
 * applies cheats, clears the match fields, builds environment and level, and then either shows the
 * start screen or goes straight to StartGame. The methods pass their results through GameData: the
 * match part holds the current round and the saved part the lasting progress. match.isPlaying ties
 * them together, as StartGame sets it and both StartGame and ResetLevel do nothing while it is on.
 */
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

// --- Trace ---------------------------------------------------------------------------------------

SavedProgress::SaveBatch GameCore::EnterRule(std::string_view name) {
  // The caller must keep the returned batch in a local, because it groups the saves for as long as
  // it lives. Rules can nest: Reload opens a batch and then calls ResetLevel and StartGame, which
  // trace their own calls and open their own batches.
  GetEngine().GetTrace().Event("call", {{"name", name}});
  return Single<GameData>().saved.Batch();
}

void GameCore::TraceLevel() {
  GameData& data = Single<GameData>();
  // The level is null when its template was missing or had no Level component. The finish zone
  // then comes from FinalLevelIndex, and a missing template is traced as an empty name.
  Level* level = data.CurrentLevel();
  platform::TemplateRef prefab = data.CurrentLevelPrefab();
  GetEngine().GetTrace().Event("level",
                               {{"level", data.saved.Level()},
                                {"startZone", data.match.CurrentZoneIndex},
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
  GameData& data = Single<GameData>();
  // The tournament counters and what the rules read besides them, so that a run can be checked.
  const Championship* championship = CurrentChampionship();
  // Without a current championship, the event reports 0 leagues and no world cup instead of
  // failing.
  const ChampionshipManager& championships = Single<ChampionshipManager>();
  nlohmann::json counters = {
      {"gameNumber", data.saved.GameNumber()},
      {"tournamentNumber", data.saved.TournamentNumber()},
      {"environmentIndex", data.saved.EnvironmentIndex()},
      {"colorIndex", data.saved.ColorIndex()},
      {"beachColorIndex", data.saved.BeachColorIndex()},
      {"snowColorIndex", data.saved.SnowColorIndex()},
      {"parkColorIndex", data.saved.ParkColorIndex()},
      {"env", EnvTypeName(data.CurrentEnvironmentType())},
      {"maxScore", data.CurrentMaxScore()},
      {"matchCount", static_cast<int>(data.tuning.DotsStack.size())},
      {"leagueCount", championship ? static_cast<int>(championship->Leagues.size()) : 0},
      {"championshipCount", championships.FinalChampionship()},
      {"worldCup", championship && championship->IsWorldCap},
      {"opponent", data.saved.OpponentTeamName()}};
  nlohmann::json event = {{"after", after},
                          {"level", data.saved.Level()},
                          {"zone", data.match.CurrentZoneIndex},
                          {"gameState", GameStateName(data.match.GameState)},
                          {"playerScore", data.saved.PlayerScore()},
                          {"opponentScore", data.saved.OpponentScore()},
                          {"money", data.saved.Money()},
                          {"leaguePos", data.saved.CurrentLeaguePos()},
                          {"leagueIndex", data.saved.CurrentLeagueIndex()},
                          {"championshipIndex", data.saved.CurrentChampionshipIndex()},
                          {"keys", data.KeysCount()}};
  // Merges the counters into the event. A key present in both would take the counters' value, so
  // names must stay distinct between the two lists.
  event.update(counters);
  GetEngine().GetTrace().Event("state", std::move(event));
}

// --- Scene start and level set-up ----------------------------------------------------------------

void GameCore::Start() {
  auto rule = EnterRule("Start");
  // Comes first because InitLevel reads the league position, start zone and environment before
  // InitLevelGeneral applies the cheats again. That second pass is needed too: it restores forced
  // scores that ClearVariables has just zeroed on a plain level.
  Single<CheatManager>().ProcessCheats();
  ClearVariables();
  CheckScore();
  UpdateGameState();
  InitLevel();
  StartGameCheck();
  Single<NotificationCenter>().SendScheduledNotification();
}

// Resets the fields of one round but leaves isPlaying alone, so it does not by itself allow a new
// start.
void GameCore::ClearVariables() {
  GameData& data = Single<GameData>();
  data.match.IsLastThrowWasFeverThrow = false;
  data.match.throwIsFinish.reset();
  data.match.RiskyFinalMomentPlayed = false;
  data.match.Score = 0;
  // Only a placeholder, since InitLevel replaces it with the calculated start zone.
  data.match.CurrentZoneIndex = 0;
  data.match.isAiming = false;
  data.match.canGetReward = true;
  data.match.FeverProgression = 0.0f;
  // Only plain levels start from 0: a match in progress keeps its score through a replay or a relaunch.
  if (!data.IsLevelWithScore()) {
    // The test spares a setter call when the score is already 0.
    if (data.saved.PlayerScore() != 0) data.saved.SetPlayerScore(0);
    if (data.saved.OpponentScore() != 0) data.saved.SetOpponentScore(0);
  }
}

void GameCore::InitLevel() {
  GameData& data = Single<GameData>();
  // The key count follows the league position up to three: position 2 gives 2 keys, position 5
  // gives 3.
  data.SetKeysCount(std::clamp(data.saved.CurrentLeaguePos(), 0, 3));
  data.match.CurrentZoneIndex = data.StartZoneIndexCalculated();
  SwitchEnvironment();
  InitLevelGeneral();
}

void GameCore::SwitchEnvironment() {
  GameData& data = Single<GameData>();
  // Keeps the present environment when its type still fits and only refreshes the colours;
  // otherwise it is destroyed and built anew. A first spawn passes through the same type check.
  if (!data.match.CurrentEnvironment) SpawnEnvironment();
  LevelEnvironment* environment = data.match.CurrentEnvironment.Get();
  if (!environment) return;
  if (environment->envType == data.CurrentEnvironmentType()) {
    Single<ColorsManager>().UpdateColors();
    return;
  }
  GetScene().Destroy(environment->GetObject());
  // Cleared before the respawn, because SpawnEnvironment returns early without a template and
  // would otherwise leave a reference to the destroyed environment.
  data.match.CurrentEnvironment.Reset();
  SpawnEnvironment();
}

void GameCore::SpawnEnvironment() {
  GameData& data = Single<GameData>();
  platform::TemplateRef prefab = data.CurrentEnvironmentPrefab();
  if (!prefab) return;
  platform::Object& made =
      GetScene().Instantiate(prefab.Prototype(), glm::vec3(0.0f), glm::identity<glm::quat>());
  LevelEnvironment* environment = made.GetComponent<LevelEnvironment>();
  data.match.CurrentEnvironment = environment ? environment->SelfRef<LevelEnvironment>() : nullptr;
  Single<LineManager>().UpdateLineColor();
}

void GameCore::InitLevelGeneral() {
  GameData& data = Single<GameData>();
  BrellowManager& remote = Single<BrellowManager>();
  if (remote.IsContinueAbOn()) {
    if (auto* flags = FindSingle<UI_Score>()) flags->FlagsContinueOffSolid();
  }
  Single<AudioManager>().StopWinMusic();
  // Applied before the colours and the level template are chosen, so both follow the forced
  // values.
  Single<CheatManager>().ProcessCheats();
  CheckShouldUpdateOpponentColor();
  CheckShouldUpdateOpponentOutfitColor();
  Single<ColorsManager>().UpdateColors();
  Single<ClothColorManager>().UpdateColors();

  platform::TemplateRef prefab = data.CurrentLevelPrefab();
  // A missing template is logged and the set-up carries on. The steps below check for a null level
  // or holder.
  if (!prefab) {
    GetEngine().Log().Error("no level template for level " + std::to_string(data.saved.Level()));
  } else {
    platform::Object& made =
        GetScene().Instantiate(prefab.Prototype(), glm::vec3(0.0f), glm::identity<glm::quat>());
    Level* level = made.GetComponent<Level>();
    if (!level) GetEngine().Log().Error(prefab.File() + ": the level template has no Level component");
    // Stored even when null. With a level, the clamp below keeps the start before the finish: a
    // finish zone of 5 allows starts 0 to 4, and a finish zone of 0 gives 0 instead of -1.
    data.SetCurrentLevel(level);
    // The start zone was worked out before the template's zone count was known for certain.
    if (level)
      data.match.CurrentZoneIndex =
          std::clamp(data.match.CurrentZoneIndex, 0, std::max(level->FinishZoneIndex() - 1, 0));
  }
  TraceLevel();

  GameCamera& camera = Single<GameCamera>();
  // The holder is looked up only once the level is stored and the start zone is settled. Without a
  // holder the reset is skipped.
  if (Stickman* holder = data.CurrentStickman()) camera.ResetCameraToStartPosition(holder->GetTransform());
  camera.FollowCurrentPlayer();
  UpdateOpponentTeamNameOnce();
}

// A level with score waits on the start screen until something calls StartGame, such as
// PlayButtonPressed. A plain level starts at once.
void GameCore::StartGameCheck() {
  if (Single<GameData>().IsLevelWithScore()) {
    Single<GameUI>().AcivateStartScreenUI();
    return;
  }
  StartGame();
}

void GameCore::PlayButtonPressed() {
  auto rule = EnterRule("PlayButtonPressed");
  // StartGame chooses the tab again near its end, and switches to the idle one if either side has
  // already scored.
  if (auto* announcement = FindSingle<MatchAnnouncementUI>()) announcement->ActivateTabMainAnim(true);
  StartGame();
}

void GameCore::StartGame() {
  auto rule = EnterRule("StartGame");
  GameData& data = Single<GameData>();
  // Makes a repeated call harmless: no second disc, no extra attempt and no duplicate events.
  if (data.match.isPlaying) return;
  if (data.IsLevelWithScore()) {
    LevelTj::TournamentEnterStat(data);
  } else {
    GetEngine().Log().Info("Level:" + std::to_string(data.saved.Level()));
    LevelTj::LevelEnterStat(data);
  }
  // Clearing the flag makes the close request go out once for each time it was set.
  if (data.match.IsOpenYs) {
    PublisherFramework::Get(GetEngine()).CloseAd("load_msg");
    data.match.IsOpenYs = false;
  }
  data.match.isPlaying = true;
  data.match.CanAim = true;
  // Raised before the analytics call, so the event carries the new number: a saved 2 is reported
  // as attempt 3.
  data.saved.SetAttempt(data.saved.Attempt() + 1);
  Corvane& analytics = GetEngine().Require<Corvane>();
  analytics.FireRoundStartEvent(data.saved.Level(), data.saved.Attempt());
  analytics.StartRoundTimeStamp();
  Single<GameUI>().AcivateInGameUI();
  Single<GameInput>().ActivateController();
  // The disc must exist before the camera follows the player and before the distance to the finish
  // is measured from it below.
  SpawnFrisbee();
  Single<GameCamera>().FollowCurrentPlayer();
  if (Level* level = data.CurrentLevel()) level->ActivateCurrentOpponents();
  data.match.DistanceFromStartToFinish = data.DistanceFromFrisbeeToFinish();

  auto* announcement = FindSingle<MatchAnnouncementUI>();
  // Plain levels and matches with a score stop here. At 1:0 the idle tab shows and no start event
  // is sent; only a 0:0 match goes on.
  if (!data.IsLevelWithScore() || data.saved.PlayerScore() > 0 || data.saved.OpponentScore() > 0) {
    if (announcement) announcement->ActivateTabIdle(true);
    return;
  }
  if (announcement) announcement->ActivateTabMainAnim(true);
  // A match replayed while still at 0:0 gets here again, and this flag keeps its start from being
  // reported twice.
  if (data.match.matchStartReported) return;
  data.match.matchStartReported = true;
  analytics.FireSingleEvent("game_start", static_cast<float>(data.saved.GameNumber()));
  // Position 0 is the first match of a league, so a tournament start is reported there and not for
  // later matches.
  if (data.saved.CurrentLeaguePos() == 0)
    analytics.FireSingleEvent("tournament_start", static_cast<float>(data.saved.TournamentNumber()));
}

void GameCore::SpawnFrisbee() {
  GameData& data = Single<GameData>();
  Stickman* holder = data.CurrentStickman();
  // Without a holder there is nobody to attach the disc to, so none is made and CurrentFrisbee
  // stays as it was.
  if (!holder) return;
  if (!data.tuning.FrisbeePrefab) {
    GetEngine().Log().Error("GameData.FrisbeePrefab names no disc template");
    return;
  }
  platform::Object& made = GetScene().Instantiate(
      data.tuning.FrisbeePrefab.Prototype(), holder->GetTransform().Position(), glm::identity<glm::quat>());
  Frisbee* disc = made.GetComponent<Frisbee>();
  data.match.CurrentFrisbee = disc ? disc->SelfRef<Frisbee>() : nullptr;
  if (disc) disc->AttachToStickman(*holder);
}

void GameCore::StartGameDelayed() {
  auto rule = EnterRule("StartGameDelayed");
  // The batch opened above ends when this method returns, before the routine gets to StartGame,
  // which then opens its own.
  StartRoutine(WaitFrameToStartGame(2));
}

platform::Routine GameCore::WaitFrameToStartGame(int frames) {
  // With 2, StartGame follows the second end of frame. If play has begun in the meantime, its
  // guard turns the call into a no-op.
  for (int i = 0; i < frames; ++i) co_await platform::EndOfFrame{};
  StartGame();
}

void GameCore::Reload() {
  auto rule = EnterRule("Reload");
  if (Single<GameData>().match.isPlaying) return;
  // Unlike Start, this skips StartGameCheck, so even a level with score goes into play without the
  // start screen.
  ResetLevel();
  StartGame();
}

// --- Clearing ------------------------------------------------------------------------------------

void GameCore::ClearLevelRevive() {
  // Removes the disc, level and particles but keeps the scores, zone and other match fields.
  // ClearLevel adds the reset of those fields.
  GameData& data = Single<GameData>();
  if (Frisbee* disc = data.match.CurrentFrisbee.Get()) GetScene().Destroy(disc->GetObject());
  data.match.CurrentFrisbee.Reset();
  if (Level* level = data.CurrentLevel()) GetScene().Destroy(level->GetObject());
  data.SetCurrentLevel(nullptr);
  ClearParticles();
}

void GameCore::ClearLevel() {
  ClearLevelRevive();
  ClearVariables();
  if (Tribune* tribune = Single<GameData>().GetTribune()) tribune->ResetFans();
}

void GameCore::ClearParticles() {
  platform::Object* parent = Single<GameData>().tuning.particleParent.Get();
  if (!parent) return;
  auto children = parent->Children();
  // Only the children go; the parent stays to hold the particles of the next round.
  for (auto& child : children) GetScene().Destroy(*child);
}

void GameCore::ResetLevel() {
  auto rule = EnterRule("ResetLevel");
  // Clearing during play would destroy the disc and level in use. Otherwise the level is rebuilt
  // but not started, which is left to the caller.
  if (Single<GameData>().match.isPlaying) return;
  ClearLevel();
  CheckScore();
  InitLevel();
}

void GameCore::RemovePerfectWords() {
  auto rule = EnterRule("RemovePerfectWords");
  GameData& data = Single<GameData>();
  for (auto& word : data.match.CurrentPerfectWords) {
    // A word may already be gone, in which case its reference yields null and is skipped. The list
    // is emptied afterwards so no stale references remain.
    if (platform::Object* object = word.Get()) GetScene().Destroy(*object);
  }
  data.match.CurrentPerfectWords.clear();
}

}  // namespace game
