// Aiming and throwing: the holder's aim pose follows the aim line, the throw winds up, and the
// throw clip's release event sends the disc along the copied points.

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "field/LineManager.hpp"
#include "field/Stickman.hpp"
#include "platform/scene/Object.hpp"
#include "presentation/HapticManager.hpp"

namespace game {

void Stickman::AimAnim() {
  GameData& data = Single<GameData>();
  if (Stickman* next = data.NextStickman()) RotateTowards(next->GetTransform().Position());
  if (isRunning || isReadyToRun || !data.match.isAiming) return;
  StopAiming();
  isAiming = true;
  aimCoroutine = StartRoutine(AimCoroutine());
}

void Stickman::StopAiming() {
  isAiming = false;
  aimCoroutine.Stop();
}

bool Stickman::StillAiming() const {
  GameData& data = Single<GameData>();
  return isAiming && data.match.isAiming && hasFrisbeeAttached && !isThrowing;
}

platform::Routine Stickman::AimCoroutine() {
  co_await platform::WaitSeconds{kAimPoseDelay};
  if (!StillAiming()) co_return;
  glm::vec3 lineMiddle = Single<LineManager>().MiddlePointLinePosition();
  isAimingRight = lineMiddle.x >= MiddlePointBetweenStickmans().x;
  SetTrigger(isAimingRight ? aimRight : aimLeft);
  while (StillAiming()) {
    lineMiddle = Single<LineManager>().MiddlePointLinePosition();
    const float middle = MiddlePointBetweenStickmans().x;
    // A band either side keeps the pose from flickering while the line sits near the middle.
    if (middle <= lineMiddle.x - kAimPoseOffset && !isAimingRight) {
      isAimingRight = true;
      SetTrigger(aimRight);
    } else if (middle >= lineMiddle.x + kAimPoseOffset && isAimingRight) {
      isAimingRight = false;
      SetTrigger(aimLeft);
    }
    RotateTowards(lineMiddle);
    co_await platform::NextFrame{};
  }
}

void Stickman::StartThrowFrisbee(int count, const std::vector<glm::vec3>& points) {
  BeginThrow(count, points, false);
}

void Stickman::StartThrowFrisbeeSlow(int count, const std::vector<glm::vec3>& points) {
  BeginThrow(count, points, true);
}

void Stickman::BeginThrow(int count, const std::vector<glm::vec3>& points, bool slow) {
  std::vector<glm::vec3> copy = points;  // `points` may be this figure's own stored list
  StopAiming();
  hasFrisbeeAttached = false;
  isThrowing = true;
  vertexCount = count;
  movePoints = std::move(copy);
  StopRunning();
  if (slow) {
    ThrowAnimSlow();
  } else {
    ThrowAnim();
  }
}

void Stickman::ThrowAnim() {
  PlayThrow(throwRight, throwLeft);
}

void Stickman::ThrowAnimSlow() {
  PlayThrow(throwRightSlow, throwLeftSlow);
}

void Stickman::PlayThrow(std::string_view fromRight, std::string_view fromLeft) {
  StopAiming();
  GameData& data = Single<GameData>();
  if (data.IsFeverThrowReady()) {
    // The hammer goes up over the zones ahead: face the top of its arc.
    RotateTowards(Single<LineManager>().MiddlePointPosition());
    SetTrigger(hammerThrowKey);
    return;
  }
  SetTrigger(isAimingRight ? fromRight : fromLeft);
}

void Stickman::ThrowFrisbee() {
  isThrowing = false;
  Frisbee* disc = CurrentDisc();
  // A second release while the disc flies changes nothing.
  if (!disc || disc->isThrowed) return;
  disc->MoveFrisbee(vertexCount, movePoints);
  // The match controller hears of the release; a figure thrown where no match runs tells nobody.
  if (GameCore* core = FindSingle<GameCore>()) core->FrisbeeThrowed();
  Single<HapticManager>().HapticMedium();
}

void Stickman::CheckAimingStickmanReadyToThrow() {
  GameData& data = Single<GameData>();
  if (data.CurrentStickman() != this || !data.match.isPlaying) return;
  if (hasFrisbeeAttached || !isThrowing || DiscInFlight() || isAlertThrow) return;
  isAlertThrow = true;
  if (data.match.IsLastThrowWasFeverThrow || data.IsFinishThrow()) {
    StartThrowFrisbeeSlow(vertexCount, movePoints);
  } else {
    StartThrowFrisbee(vertexCount, movePoints);
  }
}

}  // namespace game
