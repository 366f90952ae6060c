/*
 * Carries a throw from the first touch to the catch and moves play to the zone it reached. An aim
 * opens when match.CanAim is set, a release launches the path drawn by LineManager, and both aim
 * flags stay false during the flight, which is how an arrival is recognised. The catch advances
 * the zone index, which may pass the level, and then feeds the fever meter. A full meter launches
 * the next throw from inside the arrival, without an aim. The fever mark set at launch must
 * survive until the zone step has been worked out from it.
 */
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
  auto rule = EnterRule("StartAiming");
  GameData& data = Single<GameData>();
  // The isAiming test makes a repeated touch harmless: the line, the camera and the slow motion
  // are started once per aim.
  if (!data.match.isPlaying || !data.match.CanAim || data.match.isAiming) return;
  data.match.isAiming = true;
  if (!data.match.CurrentFrisbee) SpawnFrisbee();
  if (Stickman* holder = data.CurrentStickman()) holder->AimAnim();
  Single<LineManager>().StartAiming();
  Single<GameCamera>().AimPosition();
  Single<SlowMotionManager>().SlowMotionAiming();
}

void GameCore::StartFrisbeeThrow() {
  auto rule = EnterRule("StartFrisbeeThrow");
  GameData& data = Single<GameData>();
  // A release throws only what is being aimed; a full meter throws by itself (CheckFeverThrow).
  if (!data.match.isPlaying || !data.match.isAiming) return;
  LaunchThrow();
}

// Expects its caller to have checked that a point is being played. It serves both a release and an
// automatic throw, so it cannot insist on isAiming.
void GameCore::LaunchThrow() {
  GameData& data = Single<GameData>();
  SlowMotionManager& slow = Single<SlowMotionManager>();
  LineManager& line = Single<LineManager>();
  // Ends the slow motion of aiming before a fever or finish throw sets its own further down.
  slow.NormalTime();
  data.match.isAiming = false;

  if (data.IsFeverThrowReady()) {
    // The line is reshaped before PointList is read, so the path handed to the thrower is the
    // fever one.
    line.UpdateLineHammer();
    data.match.IsLastThrowWasFeverThrow = true;
    if (auto* fever = FindSingle<FeverGainUI>()) fever->GainToOn();
  }

  // Path, vertex count and modifier are taken before StopAiming ends the line. The modifier is
  // then zeroed so that it does not carry over into the next throw.
  std::vector<glm::vec3> path = line.PointList();
  int vertexCount = line.VertexCount();
  float modifier = data.match.lineXModifier;
  data.match.lineXModifier = 0.0f;
  line.StopAiming();
  data.match.CanAim = false;

  const bool fever = data.match.IsLastThrowWasFeverThrow;
  const bool finish = data.IsFinishThrow();
  // Fixed at launch and held until the disc arrives or is lost.
  data.match.throwIsFinish = finish;
  const int from = data.match.CurrentZoneIndex;
  // From zone 2 a plain throw is traced as going to 3, and a fever throw of quality 3 as going to
  // 5. This is the nominal target; CalculateZone limits the real one to the finish zone.
  TraceThrow(from, fever ? from + data.FeverThrowQuality() : from + 1, modifier, fever, finish, path.size());

  Stickman* holder = data.CurrentStickman();
  GameCamera& camera = Single<GameCamera>();
  // Fever is tested before finish, so a fever throw that also ends the level is treated and
  // reported as a fever throw.
  if (fever) {
    slow.SlowMotionOnFever();
    if (holder) holder->StartThrowFrisbeeSlow(vertexCount, path);
    camera.PreThrowFov();
    GetEngine().Require<Corvane>().FireSingleEvent("hammer", static_cast<float>(data.saved.Level()));
  } else if (finish) {
    camera.PreThrowFov();
    slow.SlowMotionOnThrow();
    if (holder) holder->StartThrowFrisbeeSlow(vertexCount, path);
  } else {
    camera.OrdinarCameraProfile();
    camera.GeneralFollowFrisbee();
    camera.DelayedLookAt();
    if (holder) holder->StartThrowFrisbee(vertexCount, path);
  }
}

void GameCore::FrisbeeThrowed() {
  auto rule = EnterRule("FrisbeeThrowed");
  GameData& data = Single<GameData>();
  Single<AudioManager>().ThrowSnd();
  // Plain throws are left out because LaunchThrow has already set the camera following them.
  if (data.match.IsLastThrowWasFeverThrow || data.IsFinishThrow()) {
    Single<GameCamera>().FollowFrisbeeFinishThrow();
  }
}

void GameCore::CatchAnim(Stickman* receiver) {
  Single<AudioManager>().CatchSnd();
  if (receiver) receiver->CatchAnim();
}

void GameCore::FrisbeeArrived() {
  auto rule = EnterRule("FrisbeeArrived");
  GameData& data = Single<GameData>();
  // Only a throw in flight can arrive.
  if (!data.match.isPlaying || data.match.CanAim || data.match.isAiming) return;
  data.match.throwIsFinish.reset();
  // Copied now because the flag is cleared further down, after the meter has been handled.
  const bool caughtFever = data.match.IsLastThrowWasFeverThrow;
  // Chosen before NextZone moves the index, since both lookups start from the zone of the throw. A
  // meter filled by RiskyMoment during a plain flight does not change the receiver, because
  // caughtFever is required as well.
  Stickman* receiver =
      data.IsFeverThrowReady() && caughtFever ? data.FeverThrowNextStickman() : data.NextStickman();
  CatchAnim(receiver);
  if (Frisbee* disc = data.match.CurrentFrisbee.Get(); disc && receiver) disc->AttachToStickman(*receiver);
  NextZone();
  if (caughtFever) {
    if (auto* fever = FindSingle<FeverGainUI>()) fever->OnToGain();
    // Emptied before the increment below is added, so a caught fever throw still counts as a
    // throw: with an increment of 0.25 the meter restarts at 0.25, not at 0.
    data.match.FeverProgression = 0.0f;
  }
  if (Frisbee* disc = data.match.CurrentFrisbee.Get()) disc->UpdateFeverProgressive();
  data.match.FeverProgression += data.tuning.FeverIncrementPerThrow;
  // Cleared after NextZone, which needs it for the step, and before CheckFeverThrow, which may
  // launch a throw that sets it again.
  data.match.IsLastThrowWasFeverThrow = false;
  CheckFeverThrow();
}

void GameCore::CheckFeverThrow() {
  GameData& data = Single<GameData>();
  if (!data.match.isPlaying || !data.IsFeverThrowReady() || data.isFinish()) return;
  // NextZone has just allowed aiming; this withdraws it before the automatic throw begins.
  data.match.CanAim = false;
  // Uses the name of the release, so an automatic throw appears in the trace as the same kind of
  // call.
  auto rule = EnterRule("StartFrisbeeThrow");
  LaunchThrow();
}

void GameCore::NextZone() {
  GameData& data = Single<GameData>();
  Level* level = data.CurrentLevel();
  if (level) {
    // Must come before CalculateZone, because the current opponents are those of the zone being
    // left. The new zone's opponents are activated at the end, once the index has moved.
    level->DeactivateCurrentOpponents();
    level->SetOpponentsSad();
  }
  data.match.CanAim = true;
  CalculateZone();
  CheckLevelPassed();
  Single<GameCamera>().FollowCurrentPlayer();
  if (data.match.CurrentZoneIndex != 0 && !data.isFinish()) {
    if (Stickman* holder = data.CurrentStickman()) holder->SmoothRotateForward();
  }
  // A passed level has no one left to defend against.
  if (level && data.match.isPlaying) level->ActivateCurrentOpponents();
}

void GameCore::CalculateZone() {
  GameData& data = Single<GameData>();
  // A fever throw advances by its quality but by at least 1, so play moves forward even at quality
  // 0. From zone 4 with quality 3 the target is 7, cut to 6 if the finish is zone 6.
  int step = data.match.IsLastThrowWasFeverThrow ? std::max(data.FeverThrowQuality(), 1) : 1;
  int next = data.match.CurrentZoneIndex + step;
  if (Level* level = data.CurrentLevel()) next = std::min(next, level->FinishZoneIndex());
  data.match.CurrentZoneIndex = next;
}

void GameCore::CheckLevelPassed() {
  GameData& data = Single<GameData>();
  if (data.match.isPlaying && data.isFinish()) LevelPassed();
}

void GameCore::RiskyMoment() {
  auto rule = EnterRule("RiskyMoment");
  GameData& data = Single<GameData>();
  if (!data.match.isPlaying) return;
  // Filling the meter here launches nothing; a full meter takes effect at the next arrival or
  // release.
  data.match.FeverProgression += data.tuning.FeverIncrementPerRisk;
  if (auto* fever = FindSingle<FeverGainUI>()) fever->PopUpFever();
  if (!data.IsFinishThrow() || data.match.RiskyFinalMomentPlayed) return;
  GameCamera& camera = Single<GameCamera>();
  // Leaves RiskyFinalMomentPlayed unset, so a later risky moment can still get the slow motion
  // when the camera allows it.
  if (!camera.CanShowRiskySlowmotion()) return;
  GetEngine().Log().Info("Risky!!");
  data.match.RiskyFinalMomentPlayed = true;
  Single<SlowMotionManager>().SlowMotionOnRiskyMoment();
}

}  // namespace game
