/*
 * Follows an animator from the late update and moves a UI element towards the pose listed for the
 * animator's current state. Awake records the layout position, LateUpdate notices a state change
 * and freezes the present look as the start, and each later frame blends from that start to the
 * pose. Offsets are kept relative to the recorded position, and Current and Apply convert in
 * opposite directions.
 */
#include "presentation/AnimatorPose.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

namespace math = platform::math;

void UiPose::Describe(platform::FieldBuilder<UiPose>& f) {
  f.Field("state", &UiPose::state)
      .Field("offset", &UiPose::offset)
      .Field("alpha", &UiPose::alpha)
      .Field("seconds", &UiPose::seconds, platform::rules::AtLeast(0.0));
}

void AnimatorPose::Describe(platform::FieldBuilder<AnimatorPose>& f) {
  f.Field("animator", &AnimatorPose::animator)
      .Field("poses", &AnimatorPose::poses)
      .Field("ease", &AnimatorPose::ease);
}

void AnimatorPose::Awake() {
  if (auto* rect = GetObject().GetComponent<platform::RectTransform>()) {
    rect_ = rect->SelfRef<platform::RectTransform>();
    // Read once, before any pose is applied; every later offset is measured from here, so a layout
    // change made afterwards is not picked up.
    place_ = rect->anchoredPosition;
  }
  if (auto* group = GetObject().GetComponent<platform::CanvasGroup>())
    group_ = group->SelfRef<platform::CanvasGroup>();
  from_ = Current();
}

const UiPose* AnimatorPose::PoseOf(std::string_view state) const {
  auto found =
      std::find_if(poses.begin(), poses.end(), [state](const UiPose& p) { return p.state == state; });
  return found == poses.end() ? nullptr : &*found;
}

AnimatorPose::Look AnimatorPose::Current() const {
  Look look;
  // Without a RectTransform or a CanvasGroup that part keeps its default (offset 0, alpha 1), and
  // Apply skips it.
  if (const platform::RectTransform* rect = rect_.Get()) look.offset = rect->anchoredPosition - place_;
  if (const platform::CanvasGroup* group = group_.Get()) look.alpha = group->alpha;
  return look;
}

void AnimatorPose::Apply(const Look& look) {
  if (platform::RectTransform* rect = rect_.Get()) rect->anchoredPosition = place_ + look.offset;
  if (platform::CanvasGroup* group = group_.Get()) group->alpha = look.alpha;
}

void AnimatorPose::LateUpdate() {
  const platform::Animator* source = animator.Get();
  if (!source) return;
  const std::string_view state = source->CurrentState();
  // A new state, or the same one entered again (its clock went back): ease from here.
  if (state != state_ || source->StateTime() < stateTime_) {
    state_ = std::string(state);
    from_ = Current();
  }
  // Stored even for a state without a pose, since the re-entry test above compares against the
  // previous frame's clock.
  stateTime_ = source->StateTime();
  const UiPose* pose = PoseOf(state_);
  if (!pose) return;
  // Zero seconds means the pose is reached at once, and the test also avoids dividing by zero.
  // With 0.3 seconds and a state time of 0.15, t is 0.5; OutQuad turns that into 0.75, so an
  // offset going from 0 to -400 stands at -300.
  const float t = pose->seconds > 0.0f ? static_cast<float>(source->StateTime() / pose->seconds) : 1.0f;
  const float eased = platform::Evaluate(ease, std::clamp(t, 0.0f, 1.0f));
  Apply({math::LerpUnclamped(from_.offset, pose->offset, eased),
         math::LerpUnclamped(from_.alpha, pose->alpha, eased)});
}

}  // namespace game
