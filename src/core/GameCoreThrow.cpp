#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "field/Stickman.hpp"
#include "platform/engine/Engine.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/FeverGainUI.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/SlowMotionManager.hpp"
#include "services/Corvane.hpp"

namespace game {

void GameCore::StartAiming() {
  TraceCall("StartAiming");
  GameData& data = Data();
  if (!data.isPlaying || !data.CanAim || data.isAiming) return;
  data.isAiming = true;
  if (!data.CurrentFrisbee) SpawnFrisbee();
  if (Stickman* holder = data.CurrentStickman()) holder->AimAnim();
  if (LineManager* line = data.GetLineManager()) line->StartAiming();
  if (GameCamera* camera = Camera()) camera->AimPosition();
  if (SlowMotionManager* slow = data.GetSlowMotionManager()) slow->SlowMotionAiming();
}

void GameCore::StartFrisbeeThrow() {
  TraceCall("StartFrisbeeThrow");
  GameData& data = Data();
  // A release throws only what is being aimed; a full meter throws by itself (CheckFeverThrow).
  if (!data.isPlaying || !data.isAiming) return;
  LaunchThrow();
}

void GameCore::LaunchThrow() {
  GameData& data = Data();
  SlowMotionManager* slow = data.GetSlowMotionManager();
  LineManager* line = data.GetLineManager();
  if (slow) slow->NormalTime();
  data.isAiming = false;

  if (data.IsFeverThrowReady()) {
    if (line) line->UpdateLineHammer();
    data.IsLastThrowWasFeverThrow = true;
    if (auto* fever = Find<FeverGainUI>()) fever->GainToOn();
  }

  std::vector<glm::vec3> path = line ? line->PointList() : std::vector<glm::vec3>();
  int vertexCount = line ? line->VertexCount() : 0;
  float modifier = data.lineXModifier;
  data.lineXModifier = 0.0f;
  if (line) line->StopAiming();
  data.CanAim = false;

  const bool fever = data.IsLastThrowWasFeverThrow;
  const bool finish = data.IsFinishThrow();
  const int from = data.CurrentZoneIndex;
  TraceThrow(from, fever ? from + data.FeverThrowQuality() : from + 1, modifier, fever, finish, path.size());

  Stickman* holder = data.CurrentStickman();
  GameCamera* camera = Camera();
  if (fever) {
    if (slow) slow->SlowMotionOnFever();
    if (holder) holder->StartThrowFrisbeeSlow(vertexCount, path);
    if (camera) camera->PreThrowFov();
    data.GetCorvane().FireSingleEvent("hammer", static_cast<float>(data.Level()));
  } else if (finish) {
    if (camera) camera->PreThrowFov();
    if (slow) slow->SlowMotionOnThrow();
    if (holder) holder->StartThrowFrisbeeSlow(vertexCount, path);
  } else {
    if (camera) {
      camera->OrdinarCameraProfile();
      camera->GeneralFollowFrisbee();
      camera->DelayedLookAt();
    }
    if (holder) holder->StartThrowFrisbee(vertexCount, path);
  }
}

void GameCore::FrisbeeThrowed() {
  TraceCall("FrisbeeThrowed");
  GameData& data = Data();
  if (AudioManager* audio = data.GetAudioManager()) audio->ThrowSnd();
  if (data.IsLastThrowWasFeverThrow || data.IsFinishThrow()) {
    if (GameCamera* camera = Camera()) camera->FollowFrisbeeFinishThrow();
  }
}

void GameCore::CatchAnim(Stickman* receiver) {
  if (AudioManager* audio = Data().GetAudioManager()) audio->CatchSnd();
  if (receiver) receiver->CatchAnim();
}

void GameCore::FrisbeeArrived() {
  TraceCall("FrisbeeArrived");
  GameData& data = Data();
  // Only a throw in flight can arrive.
  if (!data.isPlaying || data.CanAim || data.isAiming) return;
  const bool caughtFever = data.IsLastThrowWasFeverThrow;
  Stickman* receiver =
      data.IsFeverThrowReady() && caughtFever ? data.FeverThrowNextStickman() : data.NextStickman();
  CatchAnim(receiver);
  if (Frisbee* disc = data.CurrentFrisbee.Get(); disc && receiver) disc->AttachToStickman(*receiver);
  NextZone();
  if (caughtFever) {
    if (auto* fever = Find<FeverGainUI>()) fever->OnToGain();
    data.FeverProgression = 0.0f;
  }
  if (Frisbee* disc = data.CurrentFrisbee.Get()) disc->UpdateFeverProgressive();
  data.FeverProgression += data.FeverIncrementPerThrow;
  data.IsLastThrowWasFeverThrow = false;
  CheckFeverThrow();
}

void GameCore::CheckFeverThrow() {
  GameData& data = Data();
  if (!data.isPlaying || !data.IsFeverThrowReady() || data.isFinish()) return;
  data.CanAim = false;
  TraceCall("StartFrisbeeThrow");
  LaunchThrow();
}

void GameCore::NextZone() {
  GameData& data = Data();
  Level* level = data.CurrentLevel();
  if (level) {
    level->DeactivateCurrentOpponents();
    level->SetOpponentsSad();
  }
  data.CanAim = true;
  CalculateZone();
  CheckLevelPassed();
  if (GameCamera* camera = Camera()) camera->FollowCurrentPlayer();
  if (data.CurrentZoneIndex != 0 && !data.isFinish()) {
    if (Stickman* holder = data.CurrentStickman()) holder->SmoothRotateForward();
  }
  // A passed level has no one left to defend against.
  if (level && data.isPlaying) level->ActivateCurrentOpponents();
}

void GameCore::CalculateZone() {
  GameData& data = Data();
  int step = data.IsLastThrowWasFeverThrow ? std::max(data.FeverThrowQuality(), 1) : 1;
  int next = data.CurrentZoneIndex + step;
  if (Level* level = data.CurrentLevel()) next = std::min(next, level->FinishZoneIndex());
  data.CurrentZoneIndex = next;
}

void GameCore::CheckLevelPassed() {
  GameData& data = Data();
  if (data.isPlaying && data.isFinish()) LevelPassed();
}

void GameCore::RiskyMoment() {
  TraceCall("RiskyMoment");
  GameData& data = Data();
  if (!data.isPlaying) return;
  data.FeverProgression += data.FeverIncrementPerRisk;
  if (auto* fever = Find<FeverGainUI>()) fever->PopUpFever();
  if (!data.IsFinishThrow() || data.RiskyFinalMomentPlayed) return;
  GameCamera* camera = Camera();
  if (!camera || !camera->CanShowRiskySlowmotion()) return;
  GetEngine().Log().Info("Risky!!");
  data.RiskyFinalMomentPlayed = true;
  if (SlowMotionManager* slow = data.GetSlowMotionManager()) slow->SlowMotionOnRiskyMoment();
}

}  // namespace game
