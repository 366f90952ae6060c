/*
 * Alternates the hand between a hidden pause and a playing pass. OnEnable begins with the pause,
 * the pause routine ends in StartAnim, and HandShowed hides the hand and starts the next pause,
 * which closes the loop. LateUpdate meanwhile sets the hand's x from the animator's time.
 */
#include "ui/OnboardingTab.hpp"

#include <cmath>
#include <numbers>

#include "core/GameData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

void OnboardingTab::Describe(platform::FieldBuilder<OnboardingTab>& f) {
  f.Field("animDelay", &OnboardingTab::animDelay)
      .Field("levelCap", &OnboardingTab::levelCap)
      .Field("animDelayLowLevel", &OnboardingTab::animDelayLowLevel)
      .Field("hand", &OnboardingTab::hand)
      .Field("_animator", &OnboardingTab::_animator)
      .Field("swipeWidth", &OnboardingTab::swipeWidth)
      .Operation("HandShowed", &OnboardingTab::HandShowed);
}

void OnboardingTab::OnEnable() {
  if (!_animator) {
    if (auto* found = GetObject().GetComponent<platform::Animator>())
      _animator = found->SelfRef<platform::Animator>();
  }
  EndAnim();
  StartAnimCoroutine();
}

void OnboardingTab::EndAnim() {
  if (platform::Animator* animator = _animator.Get()) animator->SetEnabled(false);
  if (platform::Object* picture = hand.Get()) picture->SetActive(false);
}

void OnboardingTab::StartAnim() {
  if (platform::Object* picture = hand.Get()) picture->SetActive(true);
  if (platform::Animator* animator = _animator.Get()) animator->SetEnabled(true);
}

float OnboardingTab::PauseFor(int level) const {
  // With the defaults, level 5 waits 1 s and level 6 waits 2 s.
  return level > levelCap ? animDelay : animDelayLowLevel;
}

void OnboardingTab::StartAnimCoroutine() {
  // Drops a pause still running, so that a repeated call leaves one pending StartAnim, not two.
  StopRoutine(pauseRoutine_);
  pauseRoutine_ = StartRoutine(PauseRoutine(PauseFor(Single<GameData>().saved.Level())));
}

platform::Routine OnboardingTab::PauseRoutine(float seconds) {
  co_await platform::WaitRealSeconds{seconds};
  StartAnim();
}

void OnboardingTab::HandShowed() {
  EndAnim();
  StartAnimCoroutine();
}

void OnboardingTab::LateUpdate() {
  const platform::Animator* animator = _animator.Get();
  platform::Object* picture = hand.Get();
  auto* rect = picture ? picture->GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) return;
  // Read once, before the first offset is written; read later it would include the swing and the
  // hand would drift.
  if (!restTaken_) {
    restX_ = rect->anchoredPosition.x;
    restTaken_ = true;
  }
  const bool playing = animator && animator->IsActiveAndEnabled();
  const double t = playing ? animator->NormalizedTime() : 0.0;
  // Half the width is the amplitude: with 260, t = 0.25 gives +130 and t = 0.75 gives -130. When
  // not playing, t is 0 and the hand is back at rest.
  rect->SetAnchoredX(restX_ + 0.5f * swipeWidth * static_cast<float>(std::sin(t * 2.0 * std::numbers::pi)));
}

}  // namespace game
