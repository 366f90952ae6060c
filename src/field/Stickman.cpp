#include "field/Stickman.hpp"

#include "core/GameData.hpp"
#include "core/Tags.hpp"
#include "economy/ClothingInGame.hpp"
#include "field/Frisbee.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Object.hpp"
#include "presentation/SlowMotionManager.hpp"

namespace game {

void Stickman::Describe(platform::FieldBuilder<Stickman>& f) {
  f.Field("isOpponent", &Stickman::isOpponent)
      .Field("attachPosition", &Stickman::attachPosition)
      .Field("hasFrisbeeAttached", &Stickman::hasFrisbeeAttached)
      .Field("runKey", &Stickman::runKey)
      .Field("hammerThrowKey", &Stickman::hammerThrowKey)
      .Field("victoryThrowKey", &Stickman::victoryThrowKey)
      .Field("idleKey", &Stickman::idleKey)
      .Field("throwKey", &Stickman::throwKey)
      .Field("throwKeySlow", &Stickman::throwKeySlow)
      .Field("catchKey", &Stickman::catchKey)
      .Field("aimKey", &Stickman::aimKey)
      .Field("dive_l", &Stickman::dive_l)
      .Field("dive_r", &Stickman::dive_r)
      .Field("sideStepRight", &Stickman::sideStepRight)
      .Field("sideStepLeft", &Stickman::sideStepLeft)
      .Field("victoryKeys", &Stickman::victoryKeys)
      .Field("sadKeys", &Stickman::sadKeys)
      .Field("throwRight", &Stickman::throwRight)
      .Field("throwLeft", &Stickman::throwLeft)
      .Field("throwRightSlow", &Stickman::throwRightSlow)
      .Field("throwLeftSlow", &Stickman::throwLeftSlow)
      .Field("aimRight", &Stickman::aimRight)
      .Field("aimLeft", &Stickman::aimLeft)
      .Field("dive_run_r", &Stickman::dive_run_r)
      .Field("dive_run_l", &Stickman::dive_run_l)
      .Field("jogForwardKey", &Stickman::jogForwardKey)
      .Field("jogBackwardKey", &Stickman::jogBackwardKey)
      .Field("runForwardDistance", &Stickman::runForwardDistance)
      .Field("runForwBackwSpeed", &Stickman::runForwBackwSpeed)
      .Field("jogDiagonalFRKey", &Stickman::jogDiagonalFRKey)
      .Field("jogDiagonalFLKey", &Stickman::jogDiagonalFLKey)
      .Field("jogDiagonalBRKey", &Stickman::jogDiagonalBRKey)
      .Field("jogDiagonalBLKey", &Stickman::jogDiagonalBLKey)
      .Field("runCircularSpeed", &Stickman::runCircularSpeed)
      .Field("runCircularRadius", &Stickman::runCircularRadius)
      .Field("runSideStepDistance", &Stickman::runSideStepDistance)
      .Field("runSideStepSpeed", &Stickman::runSideStepSpeed)
      .Field("body", &Stickman::body)
      .Field("colliderObject", &Stickman::colliderObject)
      .Field("perfect", &Stickman::perfect)
      .Field("clothing", &Stickman::clothing)
      // Called by the clips' events.
      .Operation("ThrowFrisbee", &Stickman::ThrowFrisbee)
      .Operation("FrisbeeCatched", &Stickman::FrisbeeCatched)
      .Operation("StopDiving", &Stickman::StopDiving)
      .Operation("ThrowFrisbeeVictory", &Stickman::ThrowFrisbeeVictory)
      .Operation("CheckAimingStickmanReadyToThrow", &Stickman::CheckAimingStickmanReadyToThrow)
      .Operation("OpponentBehaviorCheck", &Stickman::OpponentBehaviorCheck)
      .Operation("FootstepLeft", &Stickman::FootstepLeft)
      .Operation("FootstepRight", &Stickman::FootstepRight)
      // And by anything else that names them.
      .Operation("AimAnim", &Stickman::AimAnim)
      .Operation("StopAiming", &Stickman::StopAiming)
      .Operation("CatchAnim", &Stickman::CatchAnim)
      .Operation("DiveAnim", &Stickman::DiveAnim)
      .Operation("DiveCatchNear", &Stickman::DiveCatchNear)
      .Operation("DiveCatchFar", &Stickman::DiveCatchFar)
      .Operation("TweakYPos", &Stickman::TweakYPos)
      .Operation("SmoothRotateForward", &Stickman::SmoothRotateForward)
      .Operation("Victory", &Stickman::Victory)
      .Operation("CheckVictory", &Stickman::CheckVictory)
      .Operation("VictoryAnim", &Stickman::VictoryAnim)
      .Operation("Loose", &Stickman::Loose)
      .Operation("IdleAnim", &Stickman::IdleAnim)
      .Operation("UpdateOutfit", &Stickman::UpdateOutfit)
      .Operation("SetReadyToRun", &Stickman::SetReadyToRun)
      .Operation("StartRunning", &Stickman::StartRunning)
      .Operation("StartDeffence", &Stickman::StartDeffence)
      .Operation("StopRunning", &Stickman::StopRunning)
      .Operation("StopMoving", &Stickman::StopMoving);
}

// --- Life cycle ------------------------------------------------------------------------------------

void Stickman::Awake() {
  if (isOpponent) SetPerfectActive(true);
}

void Stickman::Start() {
  UpdateOutfit();
  // Defenders take their own stance, unless their zone came up before their first frame.
  if (isOpponent && !runCoroutine.Running() && !isDiving) SetTrigger(idleKey);
}

void Stickman::BecomeOpponent() {
  isOpponent = true;
  SetPerfectActive(true);
}

void Stickman::UpdateOutfit() {
  ClothingInGame* outfit = clothing.Get();
  if (!outfit) return;
  GameData& data = Single<GameData>();
  const ClothingState* state =
      isOpponent ? data.saved.OpponentClothingState() : data.saved.UserClothingState();
  if (state) outfit->UpdateClothing(*state);
}

// --- Engine parts ----------------------------------------------------------------------------------

platform::Animator* Stickman::StickmanAnimator() const {
  if (auto* own = GetComponent<platform::Animator>()) return own;
  return GetObject().GetComponentInChildren<platform::Animator>(true);
}

platform::Rigidbody* Stickman::Body() const {
  return GetComponent<platform::Rigidbody>();
}

platform::Collider* Stickman::FigureCollider() const {
  platform::Object* holder = colliderObject.Get();
  return holder ? holder->GetComponent<platform::Collider>() : nullptr;
}

void Stickman::SetTrigger(std::string_view trigger) {
  if (trigger.empty()) return;
  if (platform::Animator* animator = StickmanAnimator()) animator->SetTrigger(trigger);
}

bool Stickman::IsKinematic() const {
  platform::Rigidbody* rb = Body();
  return !rb || rb->IsKinematic();
}

void Stickman::SetKinematic(bool kinematic) {
  platform::Rigidbody* rb = Body();
  if (!rb || rb->IsKinematic() == kinematic) return;
  rb->SetKinematic(kinematic);
  if (!kinematic) {
    // It moves off from where it stands now, even if the body has not caught up with that yet.
    PlaceBodyAt(GetTransform().Position());
    TurnBodyTo(GetTransform().Rotation());
    return;
  }
  // A move the last movement frame left queued must not carry the figure on once it stands.
  if (queuedPosition_) PlaceBodyAt(rb->Position());
  if (queuedRotation_) TurnBodyTo(rb->Rotation());
}

void Stickman::FixedUpdate() {
  // This physics step takes the queued moves.
  queuedPosition_.reset();
  queuedRotation_.reset();
}

bool Stickman::Simulated() const {
  platform::Rigidbody* rb = Body();
  return rb && rb->IsActiveAndEnabled();
}

// A moving (dynamic) body is where its last queued move puts it, even before a physics step has
// taken that move: frames without a step then carry on from there instead of repeating it.
glm::vec3 Stickman::BodyPosition() const {
  if (!Simulated() || IsKinematic()) return GetTransform().Position();
  return queuedPosition_.value_or(Body()->Position());
}

glm::quat Stickman::BodyRotation() const {
  if (!Simulated() || IsKinematic()) return GetTransform().Rotation();
  return queuedRotation_.value_or(Body()->Rotation());
}

// A moving body turns and moves during the physics step. A standing one is turned and placed
// through its transform at once, and through the body's queue too when an earlier move of this
// figure still waits there, so that the latest word wins.
void Stickman::TurnBodyTo(glm::quat rotation) {
  const bool simulated = Simulated();
  if (!simulated || IsKinematic()) GetTransform().SetRotation(rotation);
  if (!simulated || (IsKinematic() && !queuedRotation_)) return;
  Body()->MoveRotation(rotation);
  queuedRotation_ = rotation;
}

void Stickman::PlaceBodyAt(glm::vec3 position) {
  const bool simulated = Simulated();
  if (!simulated || IsKinematic()) GetTransform().SetPosition(position);
  if (!simulated || (IsKinematic() && !queuedPosition_)) return;
  platform::Rigidbody* rb = Body();
  // A figure goes only where its routines put it: nothing that pushed it keeps it drifting.
  if (!rb->IsKinematic()) rb->SetVelocity(glm::vec3(0.0f));
  rb->MovePosition(position);
  queuedPosition_ = position;
}

void Stickman::SetPerfectActive(bool active) {
  if (platform::Object* volume = perfect.Get()) volume->SetActive(active);
}

// --- The match -------------------------------------------------------------------------------------

Frisbee* Stickman::CurrentDisc() const {
  GameData& data = Single<GameData>();
  return data.match.CurrentFrisbee.Get();
}

bool Stickman::IsPlaying() const {
  GameData& data = Single<GameData>();
  return data.match.isPlaying;
}

bool Stickman::DiscInFlight() const {
  Frisbee* disc = CurrentDisc();
  return disc && disc->isThrowed;
}

platform::Transform* Stickman::AttachPosition() const {
  platform::Object* hand = attachPosition.Get();
  return hand ? &hand->GetTransform() : nullptr;
}

platform::Transform& Stickman::Hand() const {
  platform::Transform* hand = AttachPosition();
  return hand ? *hand : GetTransform();
}

glm::vec3 Stickman::MiddlePointBetweenStickmans() const {
  GameData& data = Single<GameData>();
  Stickman* current = data.CurrentStickman();
  Stickman* next = data.NextStickman();
  glm::vec3 a = current ? current->GetTransform().Position() : glm::vec3(0.0f);
  glm::vec3 b = next ? next->GetTransform().Position() : glm::vec3(0.0f);
  return (a + b) * 0.5f;
}

// --- Turning ---------------------------------------------------------------------------------------

void Stickman::RotateTowards(glm::vec3 position) {
  glm::vec3 direction = position - BodyPosition();
  if (glm::dot(direction, direction) <= 0.0f) return;
  TurnBodyTo(platform::math::LookRotation(direction));
}

void Stickman::SmoothRotateForward() {
  StopRunning();
  ReplaceRunRoutine(SmoothRotationTowards(glm::vec3(0.0f, 0.0f, 1.0f)));
}

platform::Routine Stickman::SmoothRotationTowards(glm::vec3 direction) {
  const glm::vec3 ahead =
      glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0.0f, 0.0f, 1.0f);
  for (;;) {
    // The look rotation of the point one unit ahead of the figure, seen from the world origin.
    glm::quat target = platform::math::LookRotation(ahead + BodyPosition());
    TurnBodyTo(platform::math::Lerp(BodyRotation(), target, kSmoothRotationStep));
    co_await platform::NextFrame{};
  }
}

// --- Contacts --------------------------------------------------------------------------------------

void Stickman::OnCollisionEnter(const platform::Collision& collision) {
  if (!GetObject().CompareTag(tags::kStickman) || !collision.object) return;
  if (!collision.object->CompareTag(tags::kOpponent) || !hasFrisbeeAttached || !IsPlaying()) return;
  Stickman* opponent = collision.object->GetComponentInParent<Stickman>();
  if (opponent && opponent != this) OpponentTakeFrisbbeAway(*opponent);
}

void Stickman::OpponentTakeFrisbbeAway(Stickman& opponent) {
  // The disc is the opponent's from here on: this figure must never celebrate with it.
  hasFrisbeeAttached = false;
  if (Frisbee* disc = CurrentDisc()) disc->AttachToOpponent(opponent);
  if (platform::Collider* own = FigureCollider()) own->SetEnabled(false);
  opponent.StopRunning();
  Single<SlowMotionManager>().NormalTime();
}

}  // namespace game
