/*
 * Closes a point, won or lost, and carries the game on from its end screen. Both endings raise a
 * score, let UpdateGameState judge the match by it and clear match.isPlaying. That flag is the
 * gate for what follows: going on, replaying and reviving are refused while it is set. Going on or
 * replaying rebuilds the level through ResetLevel before play or the start screen begins, while a
 * revive takes back the lost point and sets up the same level again. Money for a watched
 * multiplier and the rating prompt are decided here as well.
 */
#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/MoneyUI.hpp"
#include "environment/PrefabSpawner.hpp"
#include "field/Frisbee.hpp"
#include "field/GameInput.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "field/Stickman.hpp"
#include "field/Tribune.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/RatingPrompt.hpp"
#include "presentation/FlashUI.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/HapticManager.hpp"
#include "presentation/SlowMotionManager.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/GameUI.hpp"
#include "progression/LevelPassedUI.hpp"
#include "progression/UI_Score.hpp"
#include "services/Corvane.hpp"
#include "services/PublisherFramework.hpp"

namespace game {

// Does not test isPlaying itself; CheckLevelPassed does so before calling, which keeps a point
// from being counted twice.
void GameCore::LevelPassed() {
  auto rule = EnterRule("LevelPassed");
  GameData& data = Single<GameData>();
  // The saved level is raised after the end screen, so adding 1 gives the level to come. With
  // startScoringFromLevel at 5, the congratulation appears on passing level 4.
  if (data.tuning.startScoringFromLevel == data.saved.Level() + 1) {
    Single<GameUI>().ShowTournamentCongratsDelayed();
  }
  // These three steps depend on their order: the state is judged from the raised score, and the
  // money is paid according to that state. The league position has not moved yet, so the sum is
  // the one for the match just won.
  IncreasePlayerScore();
  UpdateGameState();
  AddMoneyIfShould();
  data.match.FeverProgression = 0.0f;
  Level* level = data.CurrentLevel();
  if (level) level->DeactivateCurrentOpponents();

  Corvane& analytics = GetEngine().Require<Corvane>();
  analytics.FireRoundEndEvent(data.saved.Level(), data.saved.Attempt(), analytics.GetRoundSeconds());
  Single<HapticManager>().HapticLevelPassed();
  Single<GameCamera>().LevelPassedCam();
  Single<PrefabSpawner>().StopPrefabSpawning();

  // Clearing the flag here also steers the callers still running: back in NextZone no opponents
  // are activated, and CheckFeverThrow starts no further throw.
  data.match.isPlaying = false;
  Single<GameUI>().ActivateLevelPassedUI();
  if (Stickman* holder = data.CurrentStickman()) holder->SetCelebrating(true);
  if (level) {
    level->SetOpponentsSad();
    level->SpawnFireworks();
  }
  Single<SlowMotionManager>().NormalTime();
  if (Frisbee* disc = data.match.CurrentFrisbee.Get()) disc->UpdateFever(0.0f);
  if (Tribune* tribune = data.GetTribune()) tribune->StartFansJumping();
  TraceState("LevelPassed");
}

void GameCore::GameOver() {
  auto rule = EnterRule("GameOver");
  GameData& data = Single<GameData>();
  // The point is decided once: a second loss, or one after the level was passed, changes nothing.
  if (!data.match.isPlaying) return;
  // The throw ends here without FrisbeeArrived, so the finish mark set at launch has to be dropped
  // here too.
  data.match.throwIsFinish.reset();
  data.match.FeverProgression = 0.0f;
  IncreaseOpponentScore();
  UpdateGameState();
  data.match.isPlaying = false;
  // CanAim being false matters later: Revive reads it, together with isPlaying, as the sign of a
  // lost point.
  data.match.CanAim = false;
  data.match.isAiming = false;
  // The lost throw no longer counts as a fever throw, so a revived play starts with a plain throw.
  data.match.IsLastThrowWasFeverThrow = false;
  // A point lost in slow motion must not leave the end screens and a revived play slowed.
  Single<SlowMotionManager>().NormalTime();
  Single<GameInput>().DeactivateController();

  Corvane& analytics = GetEngine().Require<Corvane>();
  analytics.FireRoundFailEvent(data.saved.Level(), data.saved.Attempt(), analytics.GetRoundSeconds());
  Single<HapticManager>().HapticGameOver();
  Single<PrefabSpawner>().StopPrefabSpawning();
  Single<GameUI>().ActivateGameOverUI();

  if (Level* level = data.CurrentLevel()) {
    level->DeactivateCurrentOpponents();
    level->VictoryForOpponents();
  }
  if (Stickman* holder = data.CurrentStickman()) holder->Loose();
  if (Stickman* receiver = data.NextStickman()) receiver->Loose();
  Single<LineManager>().StopAiming();
  GameCamera& camera = Single<GameCamera>();
  // Camera moves begun for the throw are stopped first, so that they do not compete with the
  // follow shot that starts next.
  camera.StopMovingCoroutines();
  camera.FollowFrisbeeOnGameOver();
  if (Frisbee* disc = data.match.CurrentFrisbee.Get()) disc->UpdateFever(0.0f);
  TraceState("GameOver");
}

// --- After the end screens -----------------------------------------------------------------------

void GameCore::NextLevel() {
  auto rule = EnterRule("NextLevel");
  GameData& data = Single<GameData>();
  if (data.match.isPlaying) return;
  // The number goes up before ResetLevel and StartGame, so both work with the new level. The test
  // above keeps it from moving while a point is being played.
  data.saved.SetLevel(data.saved.Level() + 1);
  Single<SlowMotionManager>().NormalTime();
  ResetLevel();
  StartGame();
}

// Differs from NextLevel in leaving the level number as it is, so the same level is set up again.
void GameCore::Restart() {
  auto rule = EnterRule("Restart");
  if (Single<GameData>().match.isPlaying) return;
  ResetLevel();
  StartGame();
}

void GameCore::GoToStartScreenNextLevel() {
  auto rule = EnterRule("GoToStartScreenNextLevel");
  GameData& data = Single<GameData>();
  if (data.match.isPlaying) return;
  data.saved.SetLevel(data.saved.Level() + 1);
  GoToStartScreen();
}

void GameCore::GoToStartScreenRestart() {
  auto rule = EnterRule("GoToStartScreenRestart");
  if (Single<GameData>().match.isPlaying) return;
  GoToStartScreen();
}

// Has no guard of its own, since both callers have already refused a running point. The
// congratulation is hidden because LevelPassed may have asked for it with a delay.
void GameCore::GoToStartScreen() {
  Single<GameUI>().HideTournamentCongrats();
  Single<SlowMotionManager>().NormalTime();
  ResetLevel();
  StartGameCheck();
}

// After a passed level isPlaying is false as well, but NextZone has set CanAim and LevelPassed
// leaves it set. That is how the test below tells a win from a loss.
void GameCore::Revive() {
  auto rule = EnterRule("Revive");
  GameData& data = Single<GameData>();
  // Only a lost point can be revived.
  if (data.match.isPlaying || data.match.CanAim || !data.CurrentLevel()) return;
  if (data.match.IsOpenYs) {
    PublisherFramework& framework = PublisherFramework::Get(GetEngine());
    framework.OpenAd("banner");
    framework.CloseAd("load_msg");
    // Clearing the flag makes the two ad calls run once for each time it is set.
    data.match.IsOpenYs = false;
  }
  if (auto* flash = FindSingle<FlashUI>()) flash->BlackFlash();
  // Take back the point just lost; a plain level counted none.
  if (data.IsLevelWithScore() && data.saved.OpponentScore() > 0)
    data.saved.SetOpponentScore(data.saved.OpponentScore() - 1);
  if (auto* flags = FindSingle<UI_Score>()) flags->UpdateFlags();
  // The level is cleared and set up by the revive's own pair of steps instead of ResetLevel, and
  // the level number stays the same.
  ClearLevelRevive();
  InitLevelGeneral();
  StartGame();
}

// --- Money ---------------------------------------------------------------------------------------

std::optional<int> GameCore::RewardedMoneyExtra() {
  GameData& data = Single<GameData>();
  const League* league = CurrentLeague();
  std::optional<int> money = league ? league->MoneyAt(data.saved.CurrentLeaguePos()) : std::nullopt;
  if (!money) return std::nullopt;
  // The win itself was already paid by AddMoneyIfShould, so this is just the difference: 50 with a
  // multiplier of 3 gives 50 * 3 - 50 = 100. It reads the same league position as that payment and
  // fits it only while the position has not advanced.
  return *money * data.tuning.moneyMult - *money;
}

// The money is paid before the screen is looked up, so a closed end screen does not cost the
// player the reward.
void GameCore::AddMoneyOnRewarded() {
  auto rule = EnterRule("AddMoneyOnRewarded");
  const std::optional<int> extra = RewardedMoneyExtra();
  if (!extra) return;
  PayMoneyMultiplier(*extra);
  if (auto* screen = FindSingle<LevelPassedUI>()) screen->ProcessMoneyMultUI();
}

// Each call adds the amount again and opens no batch of its own; AddMoneyOnRewarded calls it
// inside its rule.
void GameCore::PayMoneyMultiplier(int extra) {
  SavedProgress& saved = Single<GameData>().saved;
  saved.SetMoney(saved.Money() + extra);
  if (auto* counter = FindSingle<MoneyUI>()) counter->UpdateMoneyCount();
}

// --- Rating prompt -------------------------------------------------------------------------------

void GameCore::CheckRateUsReady() {
  auto rule = EnterRule("CheckRateUsReady");
  GameData& data = Single<GameData>();
  const int p = data.saved.CurrentLeaguePos();
  const int n = static_cast<int>(data.tuning.DotsStack.size());
  const int l = data.saved.CurrentLeagueIndex();
  const int c = data.saved.CurrentChampionshipIndex();
  const Championship* championship = CurrentChampionship();
  const int F = championship ? championship->FinalLeague() : 0;
  ChampionshipManager& manager = Single<ChampionshipManager>();
  const int C = manager.FinalChampionship();

  bool show = false;
  // Last match of a championship's last league. With four entries in DotsStack and a final league
  // of 2, that is p = 3 and l = 2. The test on c leaves out the last championship.
  if (p + 1 >= n && l + 1 > F) {
    show = c + 1 < C && l == 2;
  } else if (p + 1 >= n) {
    // Last match of the very first league. Since p must be 3, a DotsStack of five entries would
    // not ask here, because its last match has p = 4.
    show = p == 3 && l == 0 && c == 0;
  } else if (p == 0) {
    show = l == 0 && c == 0;
  }
  if (show) ShowRateUs();
}

void GameCore::ShowRateUs() {
  auto* prompt = GetEngine().Service<platform::RatingPrompt>();
  if (!prompt) return;
  // The request goes out whether or not the conditions are met; just the analytics event depends
  // on them.
  prompt->RequestShow();
  if (prompt->ConditionsMet()) GetEngine().Require<Corvane>().FireSingleEvent("rate_us_shown");
}

}  // namespace game
