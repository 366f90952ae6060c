/*
 * Works out where the match camera's views sit, which profile a throw uses and how far the camera
 * turns toward the disc, and stops running moves. The moves take their offsets and profiles from
 * here and write the pose step by step. While lookAt is set, FixedUpdate raises the look-at share
 * kept in the current profile and LateUpdate turns the camera by it. On finish and fever throws
 * the disc-following routine does the turning instead. StopMovingCoroutines clears both look-at
 * flags, so a new move sets them afterwards.
 */
#include "presentation/GameCamera.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "field/LineManager.hpp"
#include "field/Stickman.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Trace.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"

namespace game {

namespace math = platform::math;

// Two of these names are also used as strings: DelayedLookAt and DelayedLookAtCurrentPlayer pass
// LookAtOn and LevelPassedCam to Invoke, so a renamed operation has to change in both places.
void GameCamera::Describe(platform::FieldBuilder<GameCamera>& f) {
  f.Field("cameraFollowFov", &GameCamera::cameraFollowFov)
      .Field("cameraThrowFov", &GameCamera::cameraThrowFov)
      .Field("cameraPreThrowFov", &GameCamera::cameraPreThrowFov)
      .Field("fovChangeToThrowTimer", &GameCamera::fovChangeToThrowTimer)
      .Field("fovChangeToFollowTimer", &GameCamera::fovChangeToFollowTimer)
      .Field("fovChangeFeverToFollowTimer", &GameCamera::fovChangeFeverToFollowTimer)
      .Field("fovChangeToFollowHardTimer", &GameCamera::fovChangeToFollowHardTimer)
      .Field("fovChangeToPreThrowTimer", &GameCamera::fovChangeToPreThrowTimer)
      .Field("cameraFollowPos", &GameCamera::cameraFollowPos)
      .Field("cameraFollowRot", &GameCamera::cameraFollowRot)
      .Field("cameraPreThrowPosLeft", &GameCamera::cameraPreThrowPosLeft)
      .Field("cameraPreThrowPosRight", &GameCamera::cameraPreThrowPosRight)
      .Field("cameraPreThrowRotLeft", &GameCamera::cameraPreThrowRotLeft)
      .Field("cameraPreThrowRotRight", &GameCamera::cameraPreThrowRotRight)
      .Field("maxXOffset", &GameCamera::maxXOffset)
      .Field("maxXOffsetCharPos", &GameCamera::maxXOffsetCharPos)
      .Field("followStickmanLerpCoeff", &GameCamera::followStickmanLerpCoeff)
      .Field("distanceFromCurStickToFrisbee", &GameCamera::distanceFromCurStickToFrisbee)
      .Field("cameraFrisbeeLookAtOffsetGeneral", &GameCamera::cameraFrisbeeLookAtOffsetGeneral)
      .Field("stackedDistance", &GameCamera::stackedDistance)
      .Field("distanceOnThrow", &GameCamera::distanceOnThrow)
      .Field("speedModifierCoeff", &GameCamera::speedModifierCoeff)
      .Field("lookAt", &GameCamera::lookAt)
      .Field("lookAtNextStickman", &GameCamera::lookAtNextStickman)
      .Field("lookAtObject", &GameCamera::lookAtObject)
      .Field("lookAtIncrementSpeed", &GameCamera::lookAtIncrementSpeed)
      .Field("lookAtDelay", &GameCamera::lookAtDelay)
      .Field("switchAttachingTimer", &GameCamera::switchAttachingTimer)
      .Field("switchToAimingTimer", &GameCamera::switchToAimingTimer)
      .Field("switchAttachingToFrisbeeTimer", &GameCamera::switchAttachingToFrisbeeTimer)
      .Field("middleZone", &GameCamera::middleZone)
      .Field("CamProfile", &GameCamera::CamProfile)
      .Field("OrdinarCamProfile", &GameCamera::OrdinarCamProfile)
      .Field("FinalCamProfileLeft", &GameCamera::FinalCamProfileLeft)
      .Field("FinalCamProfileRight", &GameCamera::FinalCamProfileRight)
      .Field("FinalCamProfileMiddleRight", &GameCamera::FinalCamProfileMiddleRight)
      .Field("FinalCamProfileMiddleLeft", &GameCamera::FinalCamProfileMiddleLeft)
      .Field("FeverCamProfile", &GameCamera::FeverCamProfile)
      .Field("distanceToFollow", &GameCamera::distanceToFollow)
      .Field("cameraAimPos", &GameCamera::cameraAimPos)
      .Field("cameraAimRot", &GameCamera::cameraAimRot)
      .Field("aimHolderInView", &GameCamera::aimHolderInView, platform::rules::AtLeast(0))
      .Field("cameraStartPos", &GameCamera::cameraStartPos)
      .Field("cameraStartRot", &GameCamera::cameraStartRot)
      .Field("cameraWinPos", &GameCamera::cameraWinPos)
      .Field("levelPassedRot", &GameCamera::levelPassedRot)
      .Field("multFinish", &GameCamera::multFinish)
      .Field("multFever", &GameCamera::multFever)
      .Field("multOrdinar", &GameCamera::multOrdinar)
      .Operation("LookAtOn", &GameCamera::LookAtOn)
      .Operation("LookAtNextStickmanOn", &GameCamera::LookAtNextStickmanOn)
      .Operation("LevelPassedCam", &GameCamera::LevelPassedCam)
      .Operation("FollowCurrentPlayer", &GameCamera::FollowCurrentPlayer)
      .Operation("FollowCurrentPlayerHard", &GameCamera::FollowCurrentPlayerHard)
      .Operation("AimPosition", &GameCamera::AimPosition)
      .Operation("PreThrowFov", &GameCamera::PreThrowFov)
      .Operation("FollowFrisbeeOrdinar", &GameCamera::FollowFrisbeeOrdinar)
      .Operation("FollowFrisbeeFinishThrow", &GameCamera::FollowFrisbeeFinishThrow)
      .Operation("FollowFrisbeeOnGameOver", &GameCamera::FollowFrisbeeOnGameOver);
}

void GameCamera::Awake() {
  Camera();
}

// Looks for the engine camera on the same object at first need and keeps a reference. When there
// is none, Fov reports cameraFollowFov and SetFov does nothing, so the moves still run.
platform::Camera* GameCamera::Camera() {
  if (!camera_) {
    if (auto* camera = GetObject().GetComponent<platform::Camera>())
      camera_ = camera->SelfRef<platform::Camera>();
  }
  return camera_.Get();
}

float GameCamera::StepLength() const {
  return GetEngine().GetTime().FixedDeltaTime();
}

float GameCamera::Fov() {
  platform::Camera* camera = Camera();
  return camera ? camera->verticalFov : cameraFollowFov;
}

void GameCamera::SetFov(float fov) {
  if (platform::Camera* camera = Camera()) camera->verticalFov = fov;
}

// Returned by reference because FixedUpdate writes the look-at share into the profile itself;
// without a CamProfile that share lives in fallbackProfile_.
CameraProfile& GameCamera::Profile() {
  return CamProfile ? *CamProfile : fallbackProfile_;
}

glm::vec3 GameCamera::HolderPosition() {
  GameData& data = Single<GameData>();
  Stickman* holder = data.CurrentStickman();
  return holder ? holder->GetTransform().Position() : GetTransform().Position();
}

bool GameCamera::CanShowRiskySlowmotion() {
  // The null test matters: an unset CamProfile would otherwise equal an unset middle profile and
  // get through.
  if (!CamProfile || (CamProfile != FinalCamProfileMiddleLeft && CamProfile != FinalCamProfileMiddleRight))
    return false;
  GameData& data = Single<GameData>();
  Frisbee* disc = data.match.CurrentFrisbee.Get();
  Stickman* holder = data.CurrentStickman();
  if (!disc || !holder) return false;
  const float distance = glm::distance(disc->GetTransform().Position(), holder->GetTransform().Position());
  return distance > distanceFromCurStickToFrisbee;
}

// --- Views placed at once --------------------------------------------------------------------------

void GameCamera::ResetCameraToStartPosition(platform::Transform& target) {
  StopMovingCoroutines();
  lookAt = false;
  lookAtNextStickman = false;
  GetTransform().SetPosition(target.Position() + cameraStartPos);
  GetTransform().SetRotation(math::Euler(cameraStartRot));
  SetFov(cameraFollowFov);
  TraceCamera("ResetCameraToStartPosition");
}

void GameCamera::ResetCamera(platform::Transform& target) {
  GetTransform().SetPosition(target.Position() + cameraFollowPos);
  GetTransform().SetRotation(math::Euler(cameraFollowRot));
  SetFov(cameraFollowFov);
}

// --- Stopping --------------------------------------------------------------------------------------

void GameCamera::StopMovingCoroutines() {
  lookAt = false;
  lookAtNextStickman = false;
  // The share is stored in the profile and would carry over into the next look-at. From zero, the
  // camera eases into the turn again.
  if (CamProfile) CamProfile->followFrisbeeLookAtCoeff = 0.0f;
  StopMoving();
}

// A move passes from its transition to its follow or hold stage, which may be under another
// handle, so both are stopped. Unlike StopMovingCoroutines, this keeps the look-at flags and the
// share.
void GameCamera::StopMoving() {
  StopRoutine(camFollowCoroutine);
  StopRoutine(camSwitchAttachingCoroutine);
}

void GameCamera::StopDeathCam() {
  StopRoutine(deathCamCoroutine);
}

// Both handles are needed: ThrowFovCoroutine starts its narrowing under the local handle and ends
// without waiting for it, so stopping the outer routine alone would leave that change running.
void GameCamera::StopFovChanging() {
  StopRoutine(localCamSwithcFovCoroutine);
  StopRoutine(camSwithcFovCoroutine);
}

void GameCamera::ResetFovToDefault() {
  StopFovChanging();
  // The exact comparison works because SwitchFovCoroutine finishes by writing the target value
  // itself. With no engine camera the two values are equal and no routine starts.
  if (Fov() != cameraFollowFov)
    camSwithcFovCoroutine = StartRoutine(SwitchFovCoroutine(cameraFollowFov, fovChangeToFollowHardTimer));
}

void GameCamera::StartThrowFov() {
  StopFovChanging();
  camSwithcFovCoroutine = StartRoutine(ThrowFovCoroutine());
}

void GameCamera::DelayedLookAt() {
  Invoke("LookAtOn", lookAtDelay);
}

void GameCamera::DelayedLookAtCurrentPlayer(float delay) {
  Invoke("LevelPassedCam", delay);
}

// --- Measurements ----------------------------------------------------------------------------------

glm::vec3 GameCamera::SidewaysShift(float x, float maxOffset, float fullAtX) {
  // A fullAtX of zero or less counts as full shift and avoids the division. With maxOffset 2.5 and
  // fullAtX 9, a target at x = 4.5 gives t = 0.5 and a shift of -1.25; at x = -4.5 the shift is
  // +1.25.
  const float t = fullAtX > 0.0f ? std::abs(x) / fullAtX : 1.0f;
  return {math::Lerp(0.0f, -maxOffset * math::Sign(x), t), 0.0f, 0.0f};
}

glm::vec3 GameCamera::CalculateStickmanXOffset() {
  GameData& data = Single<GameData>();
  Stickman* holder = data.CurrentStickman();
  if (!holder) return glm::vec3(0.0f);
  return SidewaysShift(holder->GetTransform().Position().x, maxXOffset, maxXOffsetCharPos);
}

glm::vec3 GameCamera::CalculateFrisbeeXOffset() {
  GameData& data = Single<GameData>();
  Frisbee* disc = data.match.CurrentFrisbee.Get();
  if (!disc) return glm::vec3(0.0f);
  const CameraProfile& profile = Profile();
  return SidewaysShift(disc->GetTransform().Position().x, profile.maxFrisbeeXOffset,
                       profile.maxFrisbeeXOffsetCharPos);
}

float GameCamera::DistanceBetweenStickmans() {
  GameData& data = Single<GameData>();
  Stickman* holder = data.CurrentStickman();
  Stickman* receiver = data.NextStickman();
  if (!holder || !receiver) return 0.0f;
  return glm::distance(holder->GetTransform().Position(), receiver->GetTransform().Position());
}

glm::vec3 GameCamera::MiddlePointByXBetweenStickmans() {
  GameData& data = Single<GameData>();
  Stickman* holder = data.CurrentStickman();
  // The aim routines add cameraAimPos to the result, so taking it off here makes their goal the
  // camera's present position.
  if (!holder) return GetTransform().Position() - cameraAimPos;
  const glm::vec3 from = holder->GetTransform().Position();
  Stickman* receiver = data.NextStickman();
  // With no receiver the holder's own x stands in. A holder at 0, a receiver at 3 and a marker at
  // 9 give a lean of 12 / 6 - 0 = 2, if MaxAimLean allows that much.
  const float receiverX = receiver ? receiver->GetTransform().Position().x : from.x;
  LineManager& line = Single<LineManager>();
  const float markerX = line.MiddlePointPosition().x;
  // A sixth of the sum, not a third: the view leans only a little toward the bend, and never so far
  // that the holder leaves it.
  const float lean = std::clamp((from.x + receiverX + markerX) / 6.0f - from.x, -MaxAimLean(), MaxAimLean());
  return {from.x + lean, from.y, from.z};
}

float GameCamera::MaxAimLean() {
  // The aiming view sits at the aim point + cameraAimPos, turned to cameraAimRot: the holder, at the
  // aim point's height and depth, is this far in front of it.
  const glm::vec3 forward = math::Euler(cameraAimRot) * glm::vec3(0.0f, 0.0f, 1.0f);
  const float depth = glm::dot(-cameraAimPos, forward);
  const glm::vec2 screen(GetEngine().GetInput().ScreenSize());
  // Written as a negation so that a NaN depth leaves here too. An infinite limit makes the
  // caller's clamp a no-op.
  if (!(depth > 0.0f) || screen.y <= 0.0f) return std::numeric_limits<float>::infinity();
  // Half the visible height at that depth, times the aspect ratio. A depth of 10, a field of view
  // of 60 and a 1080 x 1920 screen give 10 * 0.577 * 0.5625, about 3.25. Using cameraFollowFov
  // keeps the limit steady while the field of view is still changing.
  const float halfWidth = depth * std::tan(glm::radians(cameraFollowFov) * 0.5f) * screen.x / screen.y;
  // The share must not be negative: the caller clamps between minus and plus this result, and
  // std::clamp needs its low bound at or below its high one.
  return aimHolderInView * halfWidth;
}

void GameCamera::OrdinarCameraProfile() {
  TakeProfile(OrdinarCamProfile, "OrdinarCamProfile");
}

void GameCamera::ChooseFinalCameraProfile() {
  GameData& data = Single<GameData>();
  if (data.IsFeverThrowReady() && !FeverCamProfile.empty()) {
    // One profile per fever quality; a quality the list does not reach takes the nearest one.
    const int last = static_cast<int>(FeverCamProfile.size()) - 1;
    // Quality counts from 1: quality 1 takes index 0, and with three profiles quality 5 takes
    // index 2. The list is not empty here, so last is at least 0.
    const int index = std::clamp(data.FeverThrowQuality() - 1, 0, last);
    TakeProfile(FeverCamProfile[static_cast<size_t>(index)],
                "FeverCamProfile[" + std::to_string(index) + "]");
    return;
  }
  Stickman* holder = data.CurrentStickman();
  LineManager& line = Single<LineManager>();
  const float h = holder ? holder->GetTransform().Position().x : 0.0f;
  const float m = line.MiddlePointLinePosition().x;
  // The difference of the distances from the centre line, not the distance between the two points.
  const float d = std::abs(std::abs(h) - std::abs(m));
  // A marker to the right of the holder picks a right-hand profile; a tie goes left. With
  // middleZone 5, h = 1 and m = 8 give d = 7 and FinalCamProfileRight, while h = -6 and m = 4 give
  // d = 2 and FinalCamProfileMiddleRight.
  if (h < m) {
    if (d > middleZone) return TakeProfile(FinalCamProfileRight, "FinalCamProfileRight");
    return TakeProfile(FinalCamProfileMiddleRight, "FinalCamProfileMiddleRight");
  }
  if (d > middleZone) return TakeProfile(FinalCamProfileLeft, "FinalCamProfileLeft");
  TakeProfile(FinalCamProfileMiddleLeft, "FinalCamProfileMiddleLeft");
}

void GameCamera::TakeProfile(const CameraProfilePtr& profile, std::string field) {
  CamProfile = profile;
  profileField_ = std::move(field);
  TraceCamera("profile");
}

void GameCamera::TraceCamera(std::string_view move) {
  platform::Trace& trace = GetEngine().GetTrace();
  if (!trace.Enabled()) return;
  const glm::vec3 at = GetTransform().Position();
  trace.Event("camera", {{"move", move},
                         {"profile", CamProfile ? profileField_ : std::string()},
                         {"position", {at.x, at.y, at.z}},
                         {"fov", Fov()}});
}

glm::quat GameCamera::LookAtFrisbeeQuaternion() {
  platform::Transform& self = GetTransform();
  GameData& data = Single<GameData>();
  Frisbee* disc = data.match.CurrentFrisbee.Get();
  if (!disc) return self.Rotation();
  glm::vec3 point = disc->GetTransform().Position();
  if (lookAtNextStickman) {
    if (Stickman* receiver = data.NextStickman())
      point = (point + receiver->GetTransform().Position()) * 0.5f;
  }
  point += cameraFrisbeeLookAtOffsetGeneral;
  glm::quat pivotRotation;
  // With a pivot object the direction is taken from the pivot's position, not the camera's, and
  // each call really turns the pivot.
  if (platform::Object* pivot = lookAtObject.Get()) {
    pivot->GetTransform().LookAt(point);
    pivotRotation = pivot->GetTransform().Rotation();
  } else {
    pivotRotation = math::LookRotation(point - self.Position());
  }
  // Goes only a share of the way from the present rotation, so repeated calls close in on the aim:
  // 0 keeps the view, 0.5 halves the remaining angle.
  return math::Slerp(self.Rotation(), pivotRotation, Profile().followFrisbeeLookAtCoeff);
}

// --- Per step and per frame ------------------------------------------------------------------------

void GameCamera::FixedUpdate() {
  if (!lookAt) return;
  CameraProfile& profile = Profile();
  // With a step of 0.02 and lookAtIncrementSpeed 1 the share grows by 0.02 a step, so a maximum of
  // 0.5 takes about 25 steps. The second test cuts off any overshoot.
  if (profile.followFrisbeeLookAtCoeff < profile.followFrisbeeLookAtCoeffMax)
    profile.followFrisbeeLookAtCoeff += StepLength() * lookAtIncrementSpeed;
  if (profile.followFrisbeeLookAtCoeff > profile.followFrisbeeLookAtCoeffMax)
    profile.followFrisbeeLookAtCoeff = profile.followFrisbeeLookAtCoeffMax;
}

void GameCamera::LateUpdate() {
  if (!lookAt) return;
  GameData& data = Single<GameData>();
  // CameraFollowFrisbeeCoroutine sets the rotation for these throws; turning here as well would
  // apply the share again on every frame.
  if (data.IsFinishThrow() || data.match.IsLastThrowWasFeverThrow) return;
  GetTransform().SetRotation(LookAtFrisbeeQuaternion());
}

}  // namespace game
