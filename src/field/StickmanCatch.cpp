// Catching, diving, celebrating and losing: what a figure does when the disc reaches it or flies
// close by, and when play stops.

#include "core/GameData.hpp"
#include "field/Frisbee.hpp"
#include "field/Stickman.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "presentation/AudioManager.hpp"

namespace game {

namespace {

const std::string* PickKey(platform::Engine& engine, const std::vector<std::string>& keys) {
  if (keys.empty()) return nullptr;
  return &engine.GetRandom().Pick(keys);
}

// Whether the disc is to the figure's right (greater world x); a missing disc counts as left.
bool DiscOnTheRight(const Frisbee* disc, glm::vec3 own) {
  return disc && disc->GetTransform().Position().x > own.x;
}

}  // namespace

void Stickman::CatchAnim() {
  StopRunning();
  SetKinematic(true);
  SetPerfectActive(false);
  if (isDiving) return;
  // Whatever the figure was doing, the catch starts from the top.
  if (platform::Animator* animator = StickmanAnimator()) {
    animator->SetEnabled(false);
    animator->SetEnabled(true);
  }
  SetTrigger(catchKey);
}

void Stickman::FrisbeeCatched() {
  if (isReadyToRun) StartRunning();
  CheckVictory();
}

bool Stickman::PrepareDive() {
  if (!IsPlaying() || isDiving) return false;
  StopRunning();
  SetKinematic(false);
  isDiving = true;
  return true;
}

void Stickman::DiveAnim() {
  if (!PrepareDive()) return;
  const float r = GetEngine().GetRandom().Value();
  GameData& data = Single<GameData>();
  const bool standing = r >= 0.5f || (data.IsFinishThrow());
  if (DiscOnTheRight(CurrentDisc(), BodyPosition())) {
    SetTrigger(standing ? dive_r : dive_run_r);
  } else {
    SetTrigger(standing ? dive_l : dive_run_l);
  }
}

void Stickman::DiveCatchNear() {
  if (!PrepareDive()) return;
  SetTrigger(DiscOnTheRight(CurrentDisc(), BodyPosition()) ? dive_r : dive_l);
}

void Stickman::DiveCatchFar() {
  if (!PrepareDive()) return;
  SetTrigger(DiscOnTheRight(CurrentDisc(), BodyPosition()) ? dive_run_r : dive_run_l);
}

void Stickman::StopDiving() {
  isDiving = false;
  TweakYPos();
  CheckVictory();
}

void Stickman::TweakYPos() {
  glm::vec3 p = BodyPosition();
  PlaceBodyAt(glm::vec3(p.x, 0.0f, p.z));
}

void Stickman::Victory() {
  isCelebrating = true;
  CheckVictory();
}

void Stickman::CheckVictory() {
  if (IsPlaying()) return;
  if (!isOpponent && hasFrisbeeAttached && !isDiving) SetTrigger(victoryThrowKey);
  if (isCelebrating && !isDiving) VictoryAnim();
}

void Stickman::VictoryAnim() {
  StopRunning();
  if (const std::string* key = PickKey(GetEngine(), victoryKeys)) SetTrigger(*key);
}

void Stickman::ThrowFrisbeeVictory() {
  // Only a disc still in this figure's hand goes up.
  if (!hasFrisbeeAttached) return;
  hasFrisbeeAttached = false;
  if (Frisbee* disc = CurrentDisc()) disc->ThrowVictory();
  AudioManager& audio = Single<AudioManager>();
  audio.DelayedWinMusic();
  audio.StagePassed();
}

void Stickman::Loose() {
  if (isCelebrating || isDiving) return;
  StopRunning();
  if (const std::string* key = PickKey(GetEngine(), sadKeys)) SetTrigger(*key);
}

void Stickman::IdleAnim() {
  if (isAiming) return;
  SetKinematic(true);
  if (!isDiving) SetTrigger(idleKey);
}

}  // namespace game
