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

void GameCore::LevelPassed() {
  TraceCall("LevelPassed");
  GameData& data = Data();
  // The point and the money it pays are saved together.
  auto batch = data.BatchSaves();
  if (data.startScoringFromLevel == data.Level() + 1) {
    if (GameUI* ui = UI()) ui->ShowTournamentCongratsDelayed();
  }
  IncreasePlayerScore();
  UpdateGameState();
  AddMoneyIfShould();
  data.FeverProgression = 0.0f;
  Level* level = data.CurrentLevel();
  if (level) level->DeactivateCurrentOpponents();

  Corvane& analytics = data.GetCorvane();
  analytics.FireRoundEndEvent(data.Level(), data.Attempt(), analytics.GetRoundSeconds());
  HapticManager::HapticLevelPassed();
  if (GameCamera* camera = Camera()) camera->LevelPassedCam();
  if (PrefabSpawner* spawner = data.GetPrefabSpawner()) spawner->StopPrefabSpawning();

  data.isPlaying = false;
  if (GameUI* ui = UI()) ui->ActivateLevelPassedUI();
  if (Stickman* holder = data.CurrentStickman()) holder->SetCelebrating(true);
  if (level) {
    level->SetOpponentsSad();
    level->SpawnFireworks();
  }
  if (SlowMotionManager* slow = data.GetSlowMotionManager()) slow->NormalTime();
  if (Frisbee* disc = data.CurrentFrisbee.Get()) disc->UpdateFever(0.0f);
  if (Tribune* tribune = data.GetTribune()) tribune->StartFansJumping();
  TraceState("LevelPassed");
}

void GameCore::GameOver() {
  TraceCall("GameOver");
  GameData& data = Data();
  // The point is decided once: a second loss, or one after the level was passed, changes nothing.
  if (!data.isPlaying) return;
  auto batch = data.BatchSaves();
  data.FeverProgression = 0.0f;
  IncreaseOpponentScore();
  UpdateGameState();
  data.isPlaying = false;
  data.CanAim = false;
  data.isAiming = false;
  // The lost throw no longer counts as a fever throw, so a revived play starts with a plain throw.
  data.IsLastThrowWasFeverThrow = false;
  if (GameInput* input = Input()) input->DeactivateController();

  Corvane& analytics = data.GetCorvane();
  analytics.FireRoundFailEvent(data.Level(), data.Attempt(), analytics.GetRoundSeconds());
  HapticManager::HapticGameOver();
  if (PrefabSpawner* spawner = data.GetPrefabSpawner()) spawner->StopPrefabSpawning();
  if (GameUI* ui = UI()) ui->ActivateGameOverUI();

  if (Level* level = data.CurrentLevel()) {
    level->DeactivateCurrentOpponents();
    level->VictoryForOpponents();
  }
  if (Stickman* holder = data.CurrentStickman()) holder->Loose();
  if (Stickman* receiver = data.NextStickman()) receiver->Loose();
  if (LineManager* line = data.GetLineManager()) line->StopAiming();
  if (GameCamera* camera = Camera()) {
    camera->StopMovingCoroutines();
    camera->FollowFrisbeeOnGameOver();
  }
  if (Frisbee* disc = data.CurrentFrisbee.Get()) disc->UpdateFever(0.0f);
  TraceState("GameOver");
}

// --- After the end screens -----------------------------------------------------------------------

void GameCore::NextLevel() {
  TraceCall("NextLevel");
  GameData& data = Data();
  if (data.isPlaying) return;
  data.SetLevel(data.Level() + 1);
  if (SlowMotionManager* slow = data.GetSlowMotionManager()) slow->NormalTime();
  ResetLevel();
  StartGame();
}

void GameCore::Restart() {
  TraceCall("Restart");
  if (Data().isPlaying) return;
  ResetLevel();
  StartGame();
}

void GameCore::GoToStartScreenNextLevel() {
  TraceCall("GoToStartScreenNextLevel");
  GameData& data = Data();
  if (data.isPlaying) return;
  data.SetLevel(data.Level() + 1);
  GoToStartScreen();
}

void GameCore::GoToStartScreenRestart() {
  TraceCall("GoToStartScreenRestart");
  if (Data().isPlaying) return;
  GoToStartScreen();
}

void GameCore::GoToStartScreen() {
  if (GameUI* ui = UI()) ui->HideTournamentCongrats();
  if (SlowMotionManager* slow = Data().GetSlowMotionManager()) slow->NormalTime();
  ResetLevel();
  StartGameCheck();
}

void GameCore::Revive() {
  TraceCall("Revive");
  GameData& data = Data();
  // Only a lost point can be revived.
  if (data.isPlaying || data.CanAim || !data.CurrentLevel()) return;
  if (data.IsOpenYs) {
    PublisherFramework& framework = PublisherFramework::Get(GetEngine());
    framework.OpenAd("banner");
    framework.CloseAd("load_msg");
    data.IsOpenYs = false;
  }
  if (auto* flash = Find<FlashUI>()) flash->BlackFlash();
  // Take back the point just lost; a plain level counted none.
  if (data.IsLevelWithScore() && data.OpponentScore() > 0) data.SetOpponentScore(data.OpponentScore() - 1);
  if (auto* flags = Find<UI_Score>()) flags->UpdateFlags();
  ClearLevelRevive();
  InitLevelGeneral();
  StartGame();
}

// --- Money ---------------------------------------------------------------------------------------

void GameCore::AddMoneyOnRewarded() {
  TraceCall("AddMoneyOnRewarded");
  GameData& data = Data();
  const League* league = CurrentLeague();
  std::optional<int> money = league ? league->MoneyAt(data.CurrentLeaguePos()) : std::nullopt;
  if (!money) return;
  data.SetMoney(data.Money() + *money * data.moneyMult - *money);
  if (auto* counter = Find<MoneyUI>()) counter->UpdateMoneyCount();
  if (auto* screen = Find<LevelPassedUI>()) screen->ProcessMoneyMultUI();
}

// --- Rating prompt -------------------------------------------------------------------------------

void GameCore::CheckRateUsReady() {
  TraceCall("CheckRateUsReady");
  GameData& data = Data();
  const int p = data.CurrentLeaguePos();
  const int n = static_cast<int>(data.DotsStack.size());
  const int l = data.CurrentLeagueIndex();
  const int c = data.CurrentChampionshipIndex();
  const Championship* championship = CurrentChampionship();
  const int F = championship ? championship->FinalLeague() : 0;
  ChampionshipManager* manager = data.GetChampionshipManager();
  const int C = manager ? manager->FinalChampionship() : 0;

  bool show = false;
  if (p + 1 >= n && l + 1 > F) {
    show = c + 1 < C && l == 2;
  } else if (p + 1 >= n) {
    show = p == 3 && l == 0 && c == 0;
  } else if (p == 0) {
    show = l == 0 && c == 0;
  }
  if (show) ShowRateUs();
}

void GameCore::ShowRateUs() {
  // No rating library is connected yet: nothing is shown, so "rate_us_shown" is not sent.
  rateNotice_.Say();
}

}  // namespace game
