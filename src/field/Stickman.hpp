#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Animator;
class Collider;
class Object;
class Rigidbody;
class Transform;
}  // namespace platform

namespace game {

class ClothingInGame;
class Frisbee;
class GameData;

// A stick figure of either side: a physics body (kinematic while it stands, dynamic while it runs,
// side-steps or dives) with its collider on a child object, posed by an animator through named
// triggers.
//
// A team figure turns, aims, throws (the throw clip's release event launches the disc), catches,
// dives for a finish catch, celebrates and loses; a defender (the Opponent beside it) runs at the
// thrower and guards him, side-steps, jogs to and fro or circles, one movement routine at a time, and
// dives when the disc flies close by. The clips call the event operations (ThrowFrisbee,
// FrisbeeCatched, StopDiving, ThrowFrisbeeVictory, CheckAimingStickmanReadyToThrow,
// OpponentBehaviorCheck, FootstepLeft, FootstepRight) at their marked moments.
//
//   figure.AimAnim();                       // finger down: face the receiver, take the aim pose
//   figure.StartThrowFrisbee(29, points);   // release: wind up; the clip's event throws the disc
//   defender.SideStepRight(false, nullptr, nullptr);  // shuttle 2 units either side of here
//   defender.StopRunning();                 // any movement ends, the body stands again
class Stickman : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Stickman";
  static void Describe(platform::FieldBuilder<Stickman>& f);

  // How far either side of the holder's and receiver's midpoint the aim line's half-way point must
  // move before the aim pose changes side.
  static constexpr float kAimPoseOffset = 0.2f;
  // The aim pose is taken this long (scaled seconds) after the finger goes down.
  static constexpr float kAimPoseDelay = 0.05f;
  // Share of the way toward the forward direction a new holder turns each frame.
  static constexpr float kSmoothRotationStep = 0.08f;
  // Moves shorter than this count as no direction at all.
  static constexpr float kMinDirection = 0.00001f;

  // --- Turning
  // Turns the figure to the look rotation (world up) of the full 3D vector from it to `position`.
  void RotateTowards(glm::vec3 position);
  // Stops the movement routine and turns the figure, a little every frame, to face up the field.
  void SmoothRotateForward();

  // --- Aiming and throwing (team figure)
  void AimAnim();
  void StopAiming();
  void StartThrowFrisbee(int count, const std::vector<glm::vec3>& points);
  void StartThrowFrisbeeSlow(int count, const std::vector<glm::vec3>& points);
  void ThrowAnim();
  void ThrowAnimSlow();
  void ThrowFrisbee();                     // animation event: the release
  void CheckAimingStickmanReadyToThrow();  // animation event: one retry of a throw never released

  // --- Catching, diving, celebrating, losing
  void CatchAnim();
  void FrisbeeCatched();  // animation event: the end of a catch
  void DiveAnim();        // the disc entered this figure's near-miss volume
  void DiveCatchNear();
  void DiveCatchFar();
  void StopDiving();  // animation event: the end of a dive
  void TweakYPos();
  void Victory();
  void CheckVictory();
  void VictoryAnim();
  void ThrowFrisbeeVictory();  // animation event: the celebration throw's release
  void Loose();
  void IdleAnim();
  void UpdateOutfit();
  void FootstepLeft() {}
  void FootstepRight() {}

  // --- Movement (defenders; the team figure only ever stands)
  void SetReadyToRun(platform::Transform* target);
  void SetReadyToRun();
  void StartRunning();
  // Guards the holder on an arc; after GameData's opponentCloseInDelay of it, runs in and takes the
  // disc from a holder who still keeps it.
  void StartDeffence();
  void OpponentBehaviorCheck();  // animation event
  void SideStepRight(bool runToMaxPoints, platform::Transform* maxPointLeft,
                     platform::Transform* maxPointRight);
  void SideStepLeft(bool runToMaxPoints, platform::Transform* maxPointLeft,
                    platform::Transform* maxPointRight);
  void MovingForward(bool directionIsForward);
  void StartCircular(bool inRightDirection, platform::Transform* runAroundPoint);
  void StopRunning();
  void StopMoving();
  // Moves the body, during the physics step, from `from` by the direction's unit vector times
  // speed × frame time. Only the ground plane counts: a figure never climbs or sinks.
  void MoveStickman(glm::vec3 direction, float speed, glm::vec3 from);

  // Marks the figure as a defender and switches its near-miss volume on.
  void BecomeOpponent();

  // --- Queries
  bool IsCelebrating() const { return isCelebrating; }
  void SetCelebrating(bool celebrating) { isCelebrating = celebrating; }
  platform::Transform* AttachPosition() const;
  // The figure's hand, or the figure itself when it has none.
  platform::Transform& Hand() const;
  // Half-way between the current and the next stick figure of the data record.
  glm::vec3 MiddlePointBetweenStickmans() const;
  // Where the physics body is (the transform when there is no body).
  glm::vec3 BodyPosition() const;
  glm::quat BodyRotation() const;
  bool IsKinematic() const;

  // --- Designer fields
  bool isOpponent = false;
  platform::Ref<platform::Object> attachPosition;
  std::string runKey, hammerThrowKey, victoryThrowKey, idleKey, throwKey, throwKeySlow, catchKey, aimKey;
  std::string dive_l, dive_r, sideStepRight, sideStepLeft;
  std::vector<std::string> victoryKeys, sadKeys;
  std::string throwRight, throwLeft, throwRightSlow, throwLeftSlow, aimRight, aimLeft, dive_run_r, dive_run_l;
  std::string jogForwardKey = "jog_forward";
  std::string jogBackwardKey = "jog_backward";
  float runForwardDistance = 5.0f;
  float runForwBackwSpeed = 3.0f;
  std::string jogDiagonalFRKey = "jog_forward_diagonal_right";
  std::string jogDiagonalFLKey = "jog_forward_diagonal_left";
  std::string jogDiagonalBRKey = "jog_backward_diagonal_right";
  std::string jogDiagonalBLKey = "jog_backward_diagonal_left";
  float runCircularSpeed = 40.0f;
  float runCircularRadius = 3.0f;
  float runSideStepDistance = 2.0f;
  float runSideStepSpeed = 2.0f;
  platform::Ref<platform::Object> body;
  platform::Ref<platform::Object> colliderObject;
  platform::Ref<platform::Object> perfect;
  // Dresses the figure in its side's clothing state (a component of the template; may be absent).
  platform::Ref<ClothingInGame> clothing;

  // --- State
  bool hasFrisbeeAttached = false;
  bool isThrowing = false;
  platform::Ref<platform::Object> runToTarget;
  float deffenceRadius = 0.0f;
  platform::RoutineHandle runCoroutine;
  platform::RoutineHandle aimCoroutine;
  bool isRunning = false;
  bool isReadyToRun = false;
  bool isDiving = false;
  bool isCelebrating = false;
  bool isAiming = false;
  bool isAimingRight = false;
  bool isAlertThrow = false;
  int vertexCount = 0;
  std::vector<glm::vec3> movePoints;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

 private:
  // The robbed holder loses the disc to the opponent that ran into him.
  void OpponentTakeFrisbbeAway(Stickman& opponent);
  void BeginThrow(int count, const std::vector<glm::vec3>& points, bool slow);
  void PlayThrow(std::string_view fromRight, std::string_view fromLeft);
  void StartDive(std::string_view trigger);
  bool PrepareDive();
  bool StillAiming() const;
  // Stops the movement routine in `runCoroutine` and starts `routine` in its place.
  void ReplaceRunRoutine(platform::Routine routine);

  platform::Routine AimCoroutine();
  platform::Routine SmoothRotationTowards(glm::vec3 direction);
  platform::Routine RunCoroutine();
  platform::Routine DeffenceCoroutine();
  platform::Routine SideStepCoroutine(bool moveRight, bool runToMaxPoints,
                                      platform::Ref<platform::Object> maxLeft,
                                      platform::Ref<platform::Object> maxRight);
  platform::Routine MovingForwBackwCoroutine(bool moveForward);
  platform::Routine RunCircularCoroutine(bool inRightDirection, platform::Ref<platform::Object> aroundPoint);
  void SideStep(bool right, bool runToMaxPoints, platform::Transform* maxPointLeft,
                platform::Transform* maxPointRight);
  // The circling clip for where the figure stands relative to the centre (the last one exactly at
  // the centre's x).
  const std::string& CircleKey(bool inRightDirection, glm::vec3 at, glm::vec3 centre,
                               const std::string& last) const;
  float FrameSeconds() const;
  // The pause at each turn of guarding, side-stepping and jogging.
  float TurnPause() const;

  // Engine parts of this figure, looked up when first needed.
  platform::Animator* StickmanAnimator() const;
  platform::Rigidbody* Body() const;
  platform::Collider* FigureCollider() const;
  void SetTrigger(std::string_view trigger);
  void SetKinematic(bool kinematic);
  // Turns the figure; a dynamic body turns during the physics step.
  void TurnBodyTo(glm::quat rotation);
  // Puts the body (and the figure) at `position`.
  void PlaceBodyAt(glm::vec3 position);
  void SetPerfectActive(bool active);
  // Whether the figure has a physics body in the world.
  bool Simulated() const;
  Frisbee* CurrentDisc() const;
  bool IsPlaying() const;
  bool DiscInFlight() const;

  // The moves this figure queued on its body that no physics step has taken yet.
  std::optional<glm::vec3> queuedPosition_;
  std::optional<glm::quat> queuedRotation_;
};

}  // namespace game
