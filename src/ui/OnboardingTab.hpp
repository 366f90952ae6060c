#pragma once

#include "platform/animation/Animator.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"

namespace game {

// The hand of the drag hint. While the hint is shown the hand plays one pass of its animation, then
// hides for a pause (`animDelayLowLevel` on levels up to `levelCap`, `animDelay` after; real time) and
// plays again. The animation's last event calls HandShowed. While it plays, the hand swipes sideways
// by `swipeWidth` canvas units around where it rests, following the animator's clip.
class OnboardingTab : public platform::Component {
 public:
  static constexpr const char* kTypeName = "OnboardingTab";
  static void Describe(platform::FieldBuilder<OnboardingTab>& f);

  void EndAnim();
  void StartAnim();
  void StartAnimCoroutine();
  void HandShowed();

  // The pause before the hand shows again on `level`.
  float PauseFor(int level) const;

  float animDelay = 2.0f;
  int levelCap = 5;
  float animDelayLowLevel = 1.0f;
  platform::Ref<platform::Object> hand;
  platform::Ref<platform::Animator> _animator;
  float swipeWidth = 260.0f;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  platform::Routine PauseRoutine(float seconds);

  platform::RoutineHandle pauseRoutine_;
  float restX_ = 0.0f;
  bool restTaken_ = false;
};

}  // namespace game
