// The defenders' movements: running at the thrower and guarding him on an arc, side-stepping,
// jogging to and fro along the field, circling. Each is one routine held in `runCoroutine`, so that
// StopRunning ends whichever runs, and starting one always ends the one before.

#include <optional>

#include "core/GameData.hpp"
#include "field/Stickman.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"

namespace game {

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// The rotation that faces `target` from `from` across the ground, so a mover stays upright.
glm::quat FlatLook(glm::vec3 from, glm::vec3 target, glm::quat fallback) {
  // The height difference is dropped, so a target at (3, 5, 4) seen from the origin gives the
  // direction (3, 0, 4) and the figure turns without tilting.
  glm::vec3 d(target.x - from.x, 0.0f, target.z - from.z);
  // A target straight above, below or at the same spot leaves no direction to look in, so the
  // caller's rotation is kept.
  if (glm::dot(d, d) <= 0.0f) return fallback;
  return platform::math::LookRotation(d);
}

// A movement routine runs on over many frames after the call that started it, so it holds a Ref
// that it can check again and not the raw pointer. A null transform gives an empty Ref.
platform::Ref<platform::Object> RefTo(platform::Transform* transform) {
  if (!transform) return {};
  return transform->GetObject().SelfRef();
}

// Resolved again at each call, so a moving target is followed and one that no longer resolves
// shows up as nullopt.
std::optional<glm::vec3> PositionOf(const platform::Ref<platform::Object>& ref) {
  if (platform::Object* object = ref.Get()) return object->GetTransform().Position();
  return std::nullopt;
}

}  // namespace

float Stickman::FrameSeconds() const {
  return GetEngine().GetTime().DeltaTime();
}

float Stickman::TurnPause() const {
  GameData& data = Single<GameData>();
  return data.tuning.opponentSideStepPause;
}

// RunCoroutine and DeffenceCoroutine also get here from inside themselves, through StartDeffence
// and StartRunning. The handle stopped is then the caller's own, which is why both end with
// co_return straight afterwards.
void Stickman::ReplaceRunRoutine(platform::Routine routine) {
  runCoroutine.Stop();
  runCoroutine = StartRoutine(std::move(routine));
}

// Leaves the body kinematic, so the methods that start a movement after this call must switch it
// back to dynamic.
void Stickman::StopRunning() {
  StopMoving();
  SetKinematic(true);
}

// Ends the movement but leaves the body's kinematic state as it is. With isReadyToRun cleared, a
// later clip event (FrisbeeCatched, OpponentBehaviorCheck) does not set the figure running again.
void Stickman::StopMoving() {
  runCoroutine.Stop();
  isRunning = false;
  isReadyToRun = false;
}

void Stickman::MoveStickman(glm::vec3 direction, float speed, glm::vec3 from) {
  // Only the ground plane counts, so a mover keeps its height whatever it chases.
  glm::vec3 flat(direction.x, 0.0f, direction.z);
  // Normalizing a zero vector would give invalid numbers, so too short a move is dropped.
  // Otherwise the length of the direction has no effect: (3, 5, 4) becomes (0.6, 0, 0.8), and at
  // speed 2 with a 0.02 s frame the body moves 0.024 in x and 0.032 in z.
  if (glm::length(flat) < kMinDirection) return;
  PlaceBodyAt(from + glm::normalize(flat) * speed * FrameSeconds());
}

// --- Running at the thrower, then guarding him ------------------------------------------------------

void Stickman::SetReadyToRun(platform::Transform* target) {
  // Target and radius must be in place before the last call, because a defender starts running
  // within it.
  runToTarget = RefTo(target);
  GameData& data = Single<GameData>();
  deffenceRadius = data.RandomStickmanDeffenceRadius();
  SetReadyToRun();
}

// Keeps the earlier target and radius. A defender runs at once; a team figure is only marked, and
// FrisbeeCatched starts it.
void Stickman::SetReadyToRun() {
  isReadyToRun = true;
  if (isOpponent) StartRunning();
}

// Does nothing while the figure guards, since StartDeffence clears isReadyToRun through
// StopRunning.
void Stickman::OpponentBehaviorCheck() {
  if (isOpponent && isReadyToRun) StartRunning();
}

void Stickman::StartRunning() {
  isRunning = true;
  SetKinematic(false);
  SetTrigger(runKey);
  ReplaceRunRoutine(RunCoroutine());
}

// Without a target the routine idles from frame to frame instead of ending, so it picks up a
// target set later.
platform::Routine Stickman::RunCoroutine() {
  for (;;) {
    GameData& data = Single<GameData>();
    std::optional<glm::vec3> target = PositionOf(runToTarget);
    if (target) {
      const glm::vec3 own = BodyPosition();
      const float speed = isOpponent ? data.tuning.opponentRunSpeed : data.tuning.stickmanRunSpeed;
      MoveStickman(*target - own, speed, own);
      TurnBodyTo(FlatLook(own, *target, BodyRotation()));
      Stickman* thrower = data.CurrentStickman();
      // The run goes toward runToTarget, but the distance that starts the guarding is measured to
      // the current thrower, from where the body was before this frame's step.
      if (isOpponent && thrower && glm::distance(own, thrower->GetTransform().Position()) <= deffenceRadius) {
        StartDeffence();
        co_return;
      }
    }
    co_await platform::NextFrame{};
  }
}

void Stickman::StartDeffence() {
  // StopRunning clears isRunning and makes the body kinematic, so both are set again after it.
  StopRunning();
  isRunning = true;
  SetKinematic(false);
  ReplaceRunRoutine(DeffenceCoroutine());
}

platform::Routine Stickman::DeffenceCoroutine() {
  bool moveRight = GetEngine().GetRandom().Value() > 0.5f;
  SetTrigger(moveRight ? sideStepRight : sideStepLeft);
  // The close-in delay counts from here and includes the pauses at each turn, but it is checked
  // only between pauses.
  const double since = GetEngine().GetTime().ScaledTime();
  for (;;) {
    std::optional<glm::vec3> target = PositionOf(runToTarget);
    if (!target) {
      co_await platform::NextFrame{};
      continue;
    }
    GameData& data = Single<GameData>();
    // The holder kept the disc too long: run at him until the bodies touch, which takes it.
    if (isOpponent && GetEngine().GetTime().ScaledTime() - since >= data.tuning.opponentCloseInDelay) {
      // The figure already stands within the old radius, so keeping it would send RunCoroutine
      // straight back to guarding. Zero holds until SetReadyToRun draws a new radius with the next
      // target.
      deffenceRadius = 0.0f;
      StartRunning();
      co_return;
    }
    const float speed = data.tuning.opponentDeffenceSpeed;
    // The speed is in degrees per second: 30 with a 0.02 s frame sweeps 0.6 degrees. Turning about
    // the target keeps the distance to it.
    const float degrees = speed * FrameSeconds() * (moveRight ? 1.0f : -1.0f);
    const glm::vec3 moved = platform::math::RotateAround(BodyPosition(), *target, kWorldUp, degrees);
    PlaceBodyAt(moved);
    TurnBodyTo(FlatLook(moved, *target, BodyRotation()));
    // It turns back once it has passed behind the thrower's own line on the side it sweeps to.
    const bool behind = moved.z < target->z;
    // With the target at the origin, a right sweep from (0, 0, 2) passes (2, 0, 0) and turns at
    // the first step where z is below 0. The left sweep then needs x below 0 as well, so it does
    // not turn again on the spot.
    const bool passed = moveRight ? moved.x > target->x : moved.x < target->x;
    if (behind && passed) {
      moveRight = !moveRight;
      SetTrigger(moveRight ? sideStepRight : sideStepLeft);
      co_await platform::WaitSeconds{TurnPause()};
    }
    co_await platform::NextFrame{};
  }
}

// --- Side-stepping -----------------------------------------------------------------------------------

void Stickman::SideStepRight(bool runToMaxPoints, platform::Transform* maxPointLeft,
                             platform::Transform* maxPointRight) {
  SideStep(true, runToMaxPoints, maxPointLeft, maxPointRight);
}

void Stickman::SideStepLeft(bool runToMaxPoints, platform::Transform* maxPointLeft,
                            platform::Transform* maxPointRight) {
  SideStep(false, runToMaxPoints, maxPointLeft, maxPointRight);
}

void Stickman::SideStep(bool right, bool runToMaxPoints, platform::Transform* maxPointLeft,
                        platform::Transform* maxPointRight) {
  // isRunning stays false while side-stepping, unlike when running, guarding or circling.
  StopRunning();
  SetKinematic(false);
  ReplaceRunRoutine(SideStepCoroutine(right, runToMaxPoints, RefTo(maxPointLeft), RefTo(maxPointRight)));
}

platform::Routine Stickman::SideStepCoroutine(bool moveRight, bool runToMaxPoints,
                                              platform::Ref<platform::Object> maxLeft,
                                              platform::Ref<platform::Object> maxRight) {
  // Both limits are measured from this one point, so the shuttle does not drift.
  const glm::vec3 startPoint = BodyPosition();
  SetTrigger(moveRight ? sideStepRight : sideStepLeft);
  for (;;) {
    const glm::vec3 own = BodyPosition();
    MoveStickman(moveRight ? kRight : -kRight, runSideStepSpeed, own);
    bool turn = false;
    std::optional<glm::vec3> marker = PositionOf(moveRight ? maxRight : maxLeft);
    // Only the side being moved toward counts. Starting at x = 0 with a distance of 2, the figure
    // turns at x = 2.01, and going left it cannot turn again until it has crossed 0 and reached
    // -2.
    const bool outward = moveRight ? own.x > startPoint.x : own.x < startPoint.x;
    if (outward && runToMaxPoints && marker) {
      turn = moveRight ? own.x >= marker->x : own.x <= marker->x;
    } else if (outward) {
      // Also the limit when markers were asked for but the one on this side is missing.
      turn = glm::distance(own, startPoint) >= runSideStepDistance;
    }
    if (turn) {
      moveRight = !moveRight;
      SetTrigger(moveRight ? sideStepRight : sideStepLeft);
      co_await platform::WaitSeconds{TurnPause()};
    }
    co_await platform::NextFrame{};
  }
}

// --- Jogging to and fro ------------------------------------------------------------------------------

void Stickman::MovingForward(bool directionIsForward) {
  StopRunning();
  SetKinematic(false);
  ReplaceRunRoutine(MovingForwBackwCoroutine(directionIsForward));
}

// Works like side-stepping, along z and without markers. The body is not turned, so the backward
// jog keeps its facing.
platform::Routine Stickman::MovingForwBackwCoroutine(bool moveForward) {
  const glm::vec3 startPoint = BodyPosition();
  SetTrigger(moveForward ? jogForwardKey : jogBackwardKey);
  for (;;) {
    const glm::vec3 own = BodyPosition();
    MoveStickman(moveForward ? kForward : -kForward, runForwBackwSpeed, own);
    const bool outward = moveForward ? own.z > startPoint.z : own.z < startPoint.z;
    if (outward && glm::distance(own, startPoint) >= runForwardDistance) {
      moveForward = !moveForward;
      SetTrigger(moveForward ? jogForwardKey : jogBackwardKey);
      co_await platform::WaitSeconds{TurnPause()};
    }
    co_await platform::NextFrame{};
  }
}

// --- Circling ------------------------------------------------------------------------------------------

void Stickman::StartCircular(bool inRightDirection, platform::Transform* runAroundPoint) {
  StopRunning();
  isRunning = true;
  SetKinematic(false);
  ReplaceRunRoutine(RunCircularCoroutine(inRightDirection, RefTo(runAroundPoint)));
}

const std::string& Stickman::CircleKey(bool inRightDirection, glm::vec3 at, glm::vec3 centre,
                                       const std::string& last) const {
  // Neither side applies here, so the running clip goes on. At the start without a marker the
  // figure stands exactly on this line.
  if (at.x == centre.x) return last;
  const bool right = at.x > centre.x;
  const bool below = at.z < centre.z;
  if (right) {
    if (below) return inRightDirection ? jogDiagonalFLKey : jogDiagonalBRKey;
    return inRightDirection ? jogDiagonalFRKey : jogDiagonalBLKey;
  }
  if (below) return inRightDirection ? jogDiagonalBLKey : jogDiagonalFRKey;
  return inRightDirection ? jogDiagonalBRKey : jogDiagonalFLKey;
}

platform::Routine Stickman::RunCircularCoroutine(bool inRightDirection,
                                                 platform::Ref<platform::Object> aroundPoint) {
  // Without a marker the figure stands at the front of its circle.
  const glm::vec3 centre = PositionOf(aroundPoint).value_or(BodyPosition() - kForward * runCircularRadius);
  const float direction = inRightDirection ? 1.0f : -1.0f;
  std::string lastKey = inRightDirection ? jogDiagonalFRKey : jogDiagonalFLKey;
  SetTrigger(lastKey);
  for (;;) {
    // At the default 40 degrees per second a full circle takes 9 seconds.
    const float degrees = direction * runCircularSpeed * FrameSeconds();
    const glm::vec3 moved = platform::math::RotateAround(BodyPosition(), centre, kWorldUp, degrees);
    const glm::quat turned = platform::math::RotateAround(BodyRotation(), kWorldUp, degrees);
    PlaceBodyAt(moved);
    // It looks at the world point with the coordinates of its own forward direction.
    const glm::vec3 forward = turned * kForward;
    TurnBodyTo(FlatLook(moved, forward, turned));
    const std::string& key = CircleKey(inRightDirection, moved, centre, lastKey);
    // Triggers only when the quarter of the circle calls for another clip, not on each frame.
    if (key != lastKey) {
      lastKey = key;
      SetTrigger(lastKey);
    }
    co_await platform::NextFrame{};
  }
}

}  // namespace game
