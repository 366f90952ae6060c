#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"
#include "presentation/CameraProfile.hpp"

namespace platform {
class Camera;
class Object;
class Transform;
}  // namespace platform

namespace game {

class GameData;

// The match camera. It rides behind the figure that holds the disc, swings into an aiming view while
// the player aims, follows the disc in flight (a profile per kind of throw says how), widens its view
// for finish and fever throws and shows the celebration and game-over views. Every move is a
// transition to a goal pose recomputed from a moving target each physics step, then a follow stage
// that tracks the target until the next move; all of them advance once per physics step, so they slow
// with the time scale. The engine camera is the platform::Camera on the same object (tagged
// "MainCamera").
class GameCamera : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameCamera";
  static void Describe(platform::FieldBuilder<GameCamera>& f);

  // --- Accessors
  platform::Camera* Camera();
  float SpeedModifierCoeff() const { return speedModifierCoeff; }
  // Whether a near miss may play the risky slow motion: only under a middle finish profile, with the
  // disc farther than `distanceFromCurStickToFrisbee` from the holder.
  bool CanShowRiskySlowmotion();

  // --- Views placed at once
  void ResetCameraToStartPosition(platform::Transform& target);
  void ResetCamera(platform::Transform& target);

  // --- Moves the match starts
  void FollowCurrentPlayer();
  void FollowCurrentPlayerHard();
  void AimPosition();
  void GeneralFollowFrisbee();
  void FollowFrisbeeOrdinar();
  void PreThrowFov();
  void FollowFrisbeeFinishThrow();
  void LevelPassedCam();
  void FollowFrisbeeOnGameOver();
  void DelayedLookAtCurrentPlayer(float delay);

  // --- Stopping moves and field-of-view changes
  void StopMovingCoroutines();
  void StopMoving();
  void StopDeathCam();
  void StopFovChanging();
  void ResetFovToDefault();
  void StartThrowFov();

  // --- Look-at and profiles
  void LookAtOn() { lookAt = true; }
  void LookAtNextStickmanOn() { lookAtNextStickman = true; }
  void DelayedLookAt();
  void OrdinarCameraProfile();
  void ChooseFinalCameraProfile();

  // --- Measurements
  glm::vec3 CalculateStickmanXOffset();
  glm::vec3 CalculateFrisbeeXOffset();
  float DistanceBetweenStickmans();
  glm::vec3 MiddlePointByXBetweenStickmans();
  // How far the aiming view may lean sideways from the holder (see aimHolderInView); unbounded when
  // the aiming view does not look at the holder from behind.
  float MaxAimLean();
  glm::quat LookAtFrisbeeQuaternion();

  // The sideways shift for a target at world x: from 0 to -maxOffset * sign(x) as |x| goes to
  // fullAtX, the opposite side of the target.
  static glm::vec3 SidewaysShift(float x, float maxOffset, float fullAtX);

  // --- Designer tuning
  float cameraFollowFov = 60.0f;
  float cameraThrowFov = 80.0f;
  float cameraPreThrowFov = 100.0f;
  float fovChangeToThrowTimer = 0.7f;
  float fovChangeToFollowTimer = 0.3f;
  float fovChangeFeverToFollowTimer = 0.3f;
  float fovChangeToFollowHardTimer = 0.3f;
  float fovChangeToPreThrowTimer = 0.3f;
  glm::vec3 cameraFollowPos{0.0f, 11.0f, -10.5f};
  glm::vec3 cameraFollowRot{35.0f, 0.0f, 0.0f};
  glm::vec3 cameraPreThrowPosLeft{0.0f, 6.0f, -4.0f};
  glm::vec3 cameraPreThrowPosRight{0.0f, 6.0f, -4.0f};
  glm::vec3 cameraPreThrowRotLeft{35.0f, 0.0f, 0.0f};
  glm::vec3 cameraPreThrowRotRight{35.0f, 0.0f, 0.0f};
  float maxXOffset = 2.5f;
  float maxXOffsetCharPos = 9.0f;
  float followStickmanLerpCoeff = 0.9f;
  float distanceFromCurStickToFrisbee = 7.0f;
  glm::vec3 cameraFrisbeeLookAtOffsetGeneral{0.0f, 11.0f, -10.5f};
  float stackedDistance = 9.0f;
  float distanceOnThrow = 0.0f;
  float speedModifierCoeff = 1.0f;
  bool lookAt = false;
  bool lookAtNextStickman = false;
  platform::Ref<platform::Object> lookAtObject;
  float lookAtIncrementSpeed = 1.0f;
  float lookAtDelay = 0.5f;
  float switchAttachingTimer = 0.4f;
  float switchToAimingTimer = 0.7f;
  float switchAttachingToFrisbeeTimer = 0.1f;
  float middleZone = 5.0f;
  CameraProfilePtr CamProfile;
  CameraProfilePtr OrdinarCamProfile;
  CameraProfilePtr FinalCamProfileLeft;
  CameraProfilePtr FinalCamProfileRight;
  CameraProfilePtr FinalCamProfileMiddleRight;
  CameraProfilePtr FinalCamProfileMiddleLeft;
  std::vector<CameraProfilePtr> FeverCamProfile;
  float distanceToFollow = 5.0f;
  glm::vec3 cameraAimPos{0.0f};
  glm::vec3 cameraAimRot{0.0f};
  // The aiming view leans toward the bend at most so far that the holder stays within this share of
  // the half width it shows at his depth: a wide drag does not pan him off the screen.
  float aimHolderInView = 0.75f;
  glm::vec3 cameraStartPos{0.0f};
  glm::vec3 cameraStartRot{0.0f};
  glm::vec3 cameraWinPos{0.0f, 11.0f, -10.5f};
  glm::vec3 levelPassedRot{40.0f, 0.0f, 0.0f};
  float multFinish = 20.0f;
  float multFever = 1.0f;
  float multOrdinar = 0.4f;

  // --- Running routines (a handle is only ever overwritten; stopping a finished one is harmless)
  platform::RoutineHandle deathCamCoroutine;
  platform::RoutineHandle camFollowCoroutine;
  platform::RoutineHandle camSwitchAttachingCoroutine;
  platform::RoutineHandle camSwithcFovCoroutine;
  platform::RoutineHandle localCamSwithcFovCoroutine;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  // Writes a "camera" trace event: the move that starts (or the profile taken), the profile in use
  // (by the field that names it), the camera's position and its field of view.
  void TraceCamera(std::string_view move);
  // Takes `profile` as CamProfile; `field` names it in the trace.
  void TakeProfile(const CameraProfilePtr& profile, std::string field);
  std::string profileField_ = "CamProfile";  // the field CamProfile was taken from
  // The timed routines of the moves.
  platform::Routine CameraSwitchAttachingCoroutine(platform::Ref<platform::Object> target,
                                                   glm::vec3 offsetPos, glm::vec3 newRotation);
  platform::Routine CameraFollowCoroutine(platform::Ref<platform::Object> target, glm::vec3 offsetPos);
  platform::Routine CameraSwitchToAimCoroutine(platform::Ref<platform::Object> target, glm::vec3 newRotation);
  platform::Routine CameraAimCoroutine(platform::Ref<platform::Object> target);
  platform::Routine PreThrowFollowCoroutine(platform::Ref<platform::Object> target, glm::vec3 offsetPos,
                                            glm::vec3 offsetRot, float timer);
  platform::Routine CameraFollowFrisbeeCoroutine(platform::Ref<platform::Object> target, glm::vec3 offsetPos);
  platform::Routine SwitchFovCoroutine(float targetFov, float timer);
  platform::Routine ThrowFovCoroutine();

  // The move from the current pose to target + offset at `angles` over `timer`, then the follow stage.
  platform::Routine TransitionThenFollow(platform::Ref<platform::Object> target, glm::vec3 offsetPos,
                                         glm::vec3 angles, float timer);

  // The scene's data record (found once and cached by the scene), or null in a bare scene.
  float StepLength() const;
  float Fov();
  void SetFov(float fov);
  // The profile in use, or a fresh default one when the scene set none.
  CameraProfile& Profile();
  glm::vec3 HolderPosition();

  platform::Ref<platform::Camera> camera_;
  CameraProfile fallbackProfile_;
};

}  // namespace game
