// The camera's moves: the entry operations the match calls at each step of a point and the timed
// routines that carry the camera from one view to the next, then hold it there. Every routine makes
// its first step at once and then one step per physics step, advancing its clock by the step length.

#include <algorithm>

#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "field/LineManager.hpp"
#include "field/Stickman.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Transform.hpp"
#include "presentation/GameCamera.hpp"

namespace game {

namespace math = platform::math;

namespace {

// The routines hold a reference, not a pointer, so Refresh can tell when the target has gone. A
// null component gives an empty reference.
platform::Ref<platform::Object> RefTo(platform::Component* component) {
  return component ? component->GetObject().SelfRef() : platform::Ref<platform::Object>();
}

// The target's position while it exists; otherwise `last` stays as it was.
void Refresh(const platform::Ref<platform::Object>& target, glm::vec3& last) {
  if (platform::Object* object = target.Get()) last = object->GetTransform().Position();
}

// The result may pass 1: with a timer of 0.05 and steps of 0.02 it runs 0.4, 0.8, 1.2. A timer of
// zero or less counts as finished at once, which avoids the division.
float Progress(float clock, float timer) {
  return timer > 0.0f ? clock / timer : 1.0f;
}

}  // namespace

// --- Entry operations ------------------------------------------------------------------------------

void GameCamera::FollowCurrentPlayer() {
  GameData& data = Single<GameData>();
  if (data.match.isPlaying) FollowCurrentPlayerHard();
}

void GameCamera::FollowCurrentPlayerHard() {
  // The old move and the field of view are dealt with before the holder is looked up, so without a
  // holder the camera stands still but its view still returns to cameraFollowFov.
  StopMovingCoroutines();
  ResetFovToDefault();
  GameData& data = Single<GameData>();
  Stickman* holder = data.CurrentStickman();
  if (!holder) return;
  // The sideways shift is fixed here for the whole move; later steps track the holder's position
  // but do not recompute it.
  const glm::vec3 offset = cameraFollowPos + CalculateStickmanXOffset();
  TraceCamera("FollowCurrentPlayerHard");
  camSwitchAttachingCoroutine =
      StartRoutine(CameraSwitchAttachingCoroutine(RefTo(holder), offset, cameraFollowRot));
}

void GameCamera::AimPosition() {
  StopMovingCoroutines();
  ResetFovToDefault();
  GameData& data = Single<GameData>();
  Stickman* holder = data.CurrentStickman();
  if (!holder) return;
  TraceCamera("AimPosition");
  camSwitchAttachingCoroutine = StartRoutine(CameraSwitchToAimCoroutine(RefTo(holder), cameraAimRot));
}

void GameCamera::GeneralFollowFrisbee() {
  StopMovingCoroutines();
  GameData& data = Single<GameData>();
  Frisbee* disc = data.match.CurrentFrisbee.Get();
  if (!disc) return;
  TraceCamera("GeneralFollowFrisbee");
  camSwitchAttachingCoroutine =
      StartRoutine(CameraFollowFrisbeeCoroutine(RefTo(disc), Profile().cameraFrisbeeFollowPos));
}

void GameCamera::FollowFrisbeeOrdinar() {
  // The order matters: GeneralFollowFrisbee reads its offset from the profile in use, zeroes that
  // profile's share and clears lookAt. So the profile is chosen before it and the look-at
  // requested after it.
  OrdinarCameraProfile();
  GeneralFollowFrisbee();
  DelayedLookAt();
}

void GameCamera::PreThrowFov() {
  // A spread of 4.5 against a stackedDistance of 9 gives a modifier of 0.5, which puts the default
  // field of view halfway between 60 and 100, at 80. The pose below is blended by the same factor.
  distanceOnThrow = DistanceBetweenStickmans();
  // Kept unclamped for the disc and the slow motion; a zero reference distance counts as a full spread.
  speedModifierCoeff = stackedDistance > 0.0f ? distanceOnThrow / stackedDistance : 1.0f;
  StopFovChanging();
  camSwithcFovCoroutine = StartRoutine(SwitchFovCoroutine(
      math::Lerp(cameraFollowFov, cameraPreThrowFov, speedModifierCoeff), fovChangeToPreThrowTimer));
  StopMoving();
  GameData& data = Single<GameData>();
  Stickman* holder = data.CurrentStickman();
  if (!holder) return;
  LineManager& line = Single<LineManager>();
  const float holderX = holder->GetTransform().Position().x;
  const bool right = line.MiddlePointLinePosition().x > holderX;
  const glm::vec3 offset =
      math::Lerp(cameraFollowPos, right ? cameraPreThrowPosRight : cameraPreThrowPosLeft, speedModifierCoeff);
  const glm::vec3 angles =
      math::Lerp(cameraFollowRot, right ? cameraPreThrowRotRight : cameraPreThrowRotLeft, speedModifierCoeff);
  TraceCamera("PreThrowFov");
  // The transition runs under camFollowCoroutine, the handle it overwrites when it starts its
  // follow stage, so StopMoving reaches whichever stage is active.
  camFollowCoroutine =
      StartRoutine(PreThrowFollowCoroutine(RefTo(holder), offset, angles, fovChangeToPreThrowTimer));
}

void GameCamera::FollowFrisbeeFinishThrow() {
  ChooseFinalCameraProfile();
  GeneralFollowFrisbee();
  // Set after GeneralFollowFrisbee, which clears it. LateUpdate stands aside on a finish throw,
  // but FixedUpdate needs the flag to raise the share that the follow routine turns by.
  lookAt = true;
  StartThrowFov();
}

void GameCamera::LevelPassedCam() {
  StopMovingCoroutines();
  ResetFovToDefault();
  GameData& data = Single<GameData>();
  Stickman* holder = data.CurrentStickman();
  if (!holder) return;
  TraceCamera("LevelPassedCam");
  camSwitchAttachingCoroutine =
      StartRoutine(CameraSwitchAttachingCoroutine(RefTo(holder), cameraWinPos, levelPassedRot));
}

void GameCamera::FollowFrisbeeOnGameOver() {
  StopMovingCoroutines();
  ResetFovToDefault();
  GameData& data = Single<GameData>();
  Frisbee* disc = data.match.CurrentFrisbee.Get();
  Stickman* catcher = disc ? disc->MyStickman.Get() : nullptr;
  // The figure named by the disc is preferred to the disc itself. With neither, no move starts,
  // but the delayed return below is still requested.
  platform::Component* target = catcher ? static_cast<platform::Component*>(catcher) : disc;
  if (target) {
    TraceCamera("FollowFrisbeeOnGameOver");
    camSwitchAttachingCoroutine =
        StartRoutine(CameraSwitchAttachingCoroutine(RefTo(target), cameraWinPos, levelPassedRot));
  }
  // A loose disc: after a look at it, back to the player's own holder.
  if (!catcher) DelayedLookAtCurrentPlayer(2.0f);
}

// --- Timed routines --------------------------------------------------------------------------------

platform::Routine GameCamera::CameraSwitchAttachingCoroutine(platform::Ref<platform::Object> target,
                                                             glm::vec3 offsetPos, glm::vec3 newRotation) {
  return TransitionThenFollow(std::move(target), offsetPos, newRotation, switchAttachingTimer);
}

platform::Routine GameCamera::PreThrowFollowCoroutine(platform::Ref<platform::Object> target,
                                                      glm::vec3 offsetPos, glm::vec3 offsetRot, float timer) {
  return TransitionThenFollow(std::move(target), offsetPos, offsetRot, timer);
}

platform::Routine GameCamera::TransitionThenFollow(platform::Ref<platform::Object> target,
                                                   glm::vec3 offsetPos, glm::vec3 angles, float timer) {
  platform::Transform& self = GetTransform();
  const glm::vec3 startPosition = self.Position();
  const glm::quat startRotation = self.Rotation();
  const glm::quat goalRotation = math::Euler(angles);
  // Chosen so that last + offsetPos equals the start position: if the target is already gone, the
  // camera turns but does not travel.
  glm::vec3 last = startPosition - offsetPos;
  Refresh(target, last);
  float clock = 0.0f;
  while (true) {
    clock += StepLength();
    Refresh(target, last);
    const float u = Progress(clock, timer);
    self.SetPosition(math::Lerp(startPosition, last + offsetPos, u));
    self.SetRotation(math::Lerp(startRotation, goalRotation, u));
    co_await platform::NextPhysicsStep{};
    // Tested after the wait, so the end pose stands for one physics step before the follow stage
    // takes over. Even a zero timer makes one step.
    if (clock >= timer) break;
  }
  camFollowCoroutine = StartRoutine(CameraFollowCoroutine(target, offsetPos));
}

platform::Routine GameCamera::CameraFollowCoroutine(platform::Ref<platform::Object> target,
                                                    glm::vec3 offsetPos) {
  platform::Transform& self = GetTransform();
  GameData& data = Single<GameData>();
  // The reference spread of the players for the next pre-throw view, measured where the camera settles.
  if (!data.isFinish()) stackedDistance = DistanceBetweenStickmans();
  glm::vec3 last = self.Position() - offsetPos;
  Refresh(target, last);
  while (true) {
    Refresh(target, last);
    // The coefficient applies per physics step, not per second, so a different step length changes
    // how closely the camera trails. The loop has no end of its own and runs until its handle is
    // stopped.
    self.SetPosition(math::Slerp(self.Position(), last + offsetPos, followStickmanLerpCoeff));
    co_await platform::NextPhysicsStep{};
  }
}

platform::Routine GameCamera::CameraSwitchToAimCoroutine(platform::Ref<platform::Object> target,
                                                         glm::vec3 newRotation) {
  platform::Transform& self = GetTransform();
  const glm::vec3 startPosition = self.Position();
  const glm::quat startRotation = self.Rotation();
  const glm::quat goalRotation = math::Euler(newRotation);
  float clock = 0.0f;
  while (true) {
    clock += StepLength();
    const float u = Progress(clock, switchToAimingTimer);
    // The aim point is recomputed at each step, so moving the bend during the swing moves the goal
    // too. The target parameter is only handed on to the hold stage.
    self.SetPosition(math::Lerp(startPosition, MiddlePointByXBetweenStickmans() + cameraAimPos, u));
    self.SetRotation(math::Lerp(startRotation, goalRotation, u));
    co_await platform::NextPhysicsStep{};
    if (clock >= switchToAimingTimer) break;
  }
  camFollowCoroutine = StartRoutine(CameraAimCoroutine(target));
}

platform::Routine GameCamera::CameraAimCoroutine(platform::Ref<platform::Object> target) {
  platform::Transform& self = GetTransform();
  glm::vec3 aimPoint = MiddlePointByXBetweenStickmans();
  while (true) {
    // Once the target is gone, the last aim point is kept.
    if (target) aimPoint = MiddlePointByXBetweenStickmans();
    const glm::vec3 position = self.Position();
    const glm::vec3 toward = math::Lerp(position, aimPoint + cameraAimPos, followStickmanLerpCoeff);
    // The two blends multiply: with followStickmanLerpCoeff 0.9 a step covers 0.9 * 0.2 = 0.18 of
    // the gap, so a gap of 1 shrinks to 0.82 and then to about 0.67.
    self.SetPosition(math::Lerp(position, toward, 0.2f));
    co_await platform::NextPhysicsStep{};
  }
}

platform::Routine GameCamera::CameraFollowFrisbeeCoroutine(platform::Ref<platform::Object> target,
                                                           glm::vec3 offsetPos) {
  platform::Transform& self = GetTransform();
  glm::vec3 last = self.Position() - offsetPos;
  Refresh(target, last);
  GameData& data = Single<GameData>();
  const bool finish = data.IsFinishThrow();
  const bool fever = data.match.IsLastThrowWasFeverThrow;
  // Fixed when the routine starts, with finish winning over fever; turnsItself reads the same
  // flags afresh on each use.
  const float speed = finish ? multFinish : fever ? multFever : multOrdinar;
  auto turnsItself = [this] {
    GameData& d = Single<GameData>();
    return (d.IsFinishThrow() || d.match.IsLastThrowWasFeverThrow);
  };
  while (true) {
    Refresh(target, last);
    const glm::vec3 goal = last + offsetPos + CalculateFrisbeeXOffset();
    // Still while the disc is in the hand (the wind-up swings it about), at full rate once it is
    // distanceToFollow away.
    GameData& data = Single<GameData>();
    Stickman* holder = data.CurrentStickman();
    const Frisbee* disc = data.match.CurrentFrisbee.Get();
    const float full = std::max(distanceToFollow, 0.0f);
    const float away = disc && !disc->isThrowed ? 0.0f
                       : holder                 ? glm::distance(last, holder->GetTransform().Position())
                                                : full;
    // With distanceToFollow 5, a thrown disc 2 away from the holder gives a share of 0.4. At a
    // step of 0.02 an ordinary throw then blends by 0.4 * 0.02 * 0.4 = 0.0032, while a finish
    // throw at full distance blends by 20 * 0.02 = 0.4.
    const float share = full > 0.0f ? std::clamp(away, 0.0f, full) / full : 1.0f;
    self.SetPosition(math::Slerp(self.Position(), goal, speed * StepLength() * share));
    if (turnsItself()) self.SetRotation(LookAtFrisbeeQuaternion());
    co_await platform::NextPhysicsStep{};
    // A second turn in the same step, so the look-at share counts twice: a coefficient of 0.1
    // leaves about 0.81 of the angle to a still disc.
    if (turnsItself()) self.SetRotation(LookAtFrisbeeQuaternion());
  }
}

platform::Routine GameCamera::SwitchFovCoroutine(float targetFov, float timer) {
  const float start = Fov();
  float clock = 0.0f;
  while (true) {
    clock += StepLength();
    SetFov(math::SmoothStep(start, targetFov, Progress(clock, timer)));
    co_await platform::NextPhysicsStep{};
    if (clock >= timer) break;
  }
  // The last blended value need not equal the target exactly, and ResetFovToDefault compares
  // without a tolerance.
  SetFov(targetFov);
}

platform::Routine GameCamera::ThrowFovCoroutine() {
  localCamSwithcFovCoroutine = StartRoutine(SwitchFovCoroutine(cameraThrowFov, fovChangeToThrowTimer));
  // A copy, so the wait stays on the widening started here even if the member is overwritten
  // meanwhile.
  const platform::RoutineHandle widening = localCamSwithcFovCoroutine;
  co_await widening;
  StopRoutine(localCamSwithcFovCoroutine);
  GameData& data = Single<GameData>();
  // Read once the widening is over, so the flags at that moment choose the timer. By default the
  // view widens for 0.7 s and narrows for 0.3 s, the narrowing running on after this routine has
  // ended.
  const float timer = data.IsFinishThrow() ? fovChangeToFollowTimer : fovChangeFeverToFollowTimer;
  localCamSwithcFovCoroutine = StartRoutine(SwitchFovCoroutine(cameraFollowFov, timer));
}

}  // namespace game
