/*
 * Turns a defender's designer flags into one call on the stick figure beside it, which does the
 * moving and animating. Awake marks that figure as an opponent; Activate later reads the flags and
 * starts the chosen movement, and Deactivate or SetSad stops it. No figure is cached: it is looked
 * up on each call, so one attached late is still picked up.
 */
#include "field/Opponent.hpp"

#include "core/GameData.hpp"
#include "field/Stickman.hpp"
#include "platform/scene/Object.hpp"

namespace game {

namespace {

// An unset marker gives null, which is handed on to the figure as it is.
platform::Transform* TransformOf(const platform::Ref<platform::Object>& marker) {
  platform::Object* object = marker.Get();
  return object ? &object->GetTransform() : nullptr;
}

}  // namespace

void Opponent::Describe(platform::FieldBuilder<Opponent>& f) {
  // Activate is also named by string in its own retry and in Deactivate's cancel, so a rename must
  // change all of them together.
  f.Field("isRunner", &Opponent::isRunner)
      .Field("isSideStepRight", &Opponent::isSideStepRight)
      .Field("isSideStepLeft", &Opponent::isSideStepLeft)
      .Field("sideStepToMaxPoints", &Opponent::sideStepToMaxPoints)
      .Field("runSideStepMaxPointLeft", &Opponent::runSideStepMaxPointLeft)
      .Field("runSideStepMaxPointRight", &Opponent::runSideStepMaxPointRight)
      .Field("isMovingForward", &Opponent::isMovingForward)
      .Field("isMovingBackward", &Opponent::isMovingBackward)
      .Field("isRunningCircularRight", &Opponent::isRunningCircularRight)
      .Field("isRunningCircularLeft", &Opponent::isRunningCircularLeft)
      .Field("runAroundPoint", &Opponent::runAroundPoint)
      .Operation("Activate", &Opponent::Activate)
      .Operation("Deactivate", &Opponent::Deactivate)
      .Operation("SetSad", &Opponent::SetSad)
      .Operation("Victory", &Opponent::Victory);
}

Stickman* Opponent::GetStickman() const {
  return GetComponent<Stickman>();
}

void Opponent::Awake() {
  // Marking the figure here, before its Start, matters because Start picks the outfit and the idle
  // stance from isOpponent.
  if (Stickman* stickman = GetStickman()) stickman->BecomeOpponent();
}

Opponent::Behaviour Opponent::ChosenBehaviour() const {
  // The flags are independent, so several may be set: with isRunner and isSideStepLeft both true,
  // the result is Runner and the side-step is ignored.
  if (isRunner) return Behaviour::Runner;
  if (isSideStepRight) return Behaviour::SideStepRight;
  if (isSideStepLeft) return Behaviour::SideStepLeft;
  if (isMovingForward) return Behaviour::JogBackFirst;
  if (isMovingBackward) return Behaviour::JogForwardFirst;
  if (isRunningCircularLeft) return Behaviour::CircleLeft;
  if (isRunningCircularRight) return Behaviour::CircleRight;
  return Behaviour::Stand;
}

void Opponent::Activate() {
  Stickman* stickman = GetStickman();
  if (!stickman) {
    // The figure may be attached later; ask again shortly (cancelled by Deactivate).
    Invoke("Activate", kRetryActivateSeconds);
    return;
  }
  // A figure attached after creation becomes a defender now.
  if (!stickman->isOpponent) stickman->BecomeOpponent();
  switch (ChosenBehaviour()) {
    case Behaviour::Runner: {
      Stickman* thrower = Single<GameData>().CurrentStickman();
      stickman->SetReadyToRun(thrower ? &thrower->GetTransform() : nullptr);
      break;
    }
    case Behaviour::SideStepRight:
      stickman->SideStepRight(sideStepToMaxPoints, TransformOf(runSideStepMaxPointLeft),
                              TransformOf(runSideStepMaxPointRight));
      break;
    case Behaviour::SideStepLeft:
      stickman->SideStepLeft(sideStepToMaxPoints, TransformOf(runSideStepMaxPointLeft),
                             TransformOf(runSideStepMaxPointRight));
      break;
    case Behaviour::JogBackFirst:
      // The argument is the opposite of the flag's name: isMovingForward selects JogBackFirst,
      // which passes false.
      stickman->MovingForward(false);
      break;
    case Behaviour::JogForwardFirst:
      stickman->MovingForward(true);
      break;
    case Behaviour::CircleLeft:
      stickman->StartCircular(false, TransformOf(runAroundPoint));
      break;
    case Behaviour::CircleRight:
      stickman->StartCircular(true, TransformOf(runAroundPoint));
      break;
    case Behaviour::Stand:
      break;
  }
}

void Opponent::Deactivate() {
  // Cancelled before the figure check, so a pending retry is dropped even while the figure is
  // still missing.
  CancelInvoke("Activate");
  Stickman* stickman = GetStickman();
  if (!stickman) return;
  stickman->StopRunning();
  // Only side-steppers are sent to idle here, after their movement has been stopped.
  if (isSideStepRight || isSideStepLeft) stickman->IdleAnim();
  stickman->CheckVictory();
}

void Opponent::SetSad() {
  Stickman* stickman = GetStickman();
  if (!stickman) return;
  stickman->StopRunning();
  stickman->Loose();
}

void Opponent::Victory() {
  if (Stickman* stickman = GetStickman()) stickman->Victory();
}

}  // namespace game
