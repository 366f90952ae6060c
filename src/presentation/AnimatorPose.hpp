#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Easing.hpp"

namespace platform {
class Animator;
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace game {

// How a UI element looks in one state of an animator: shifted by `offset` from its place in the
// layout, at `alpha`, reached over `seconds` of the state (0: at once).
//   { "state": "remove", "offset": [-400, 0], "alpha": 0, "seconds": 0.3 }
struct UiPose {
  static void Describe(platform::FieldBuilder<UiPose>& f);

  std::string state;
  glm::vec2 offset{0.0f};
  float alpha = 1.0f;
  float seconds = 0.0f;
};

// Shows an animator's state on a UI element: when the animator enters a state that has a pose, the
// element eases from where it is to that pose, by the state's own clock (so it slows with the time
// scale, as the animator does). The anchored position of the element's RectTransform is its place in
// the layout plus the pose's offset; the alpha is its CanvasGroup's. A state without a pose leaves
// the element as it is.
class AnimatorPose : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AnimatorPose";
  static void Describe(platform::FieldBuilder<AnimatorPose>& f);

  platform::Ref<platform::Animator> animator;
  std::vector<UiPose> poses;
  platform::Ease ease = platform::Ease::OutQuad;

  // The pose of `state`; null when it has none.
  const UiPose* PoseOf(std::string_view state) const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Look {
    glm::vec2 offset{0.0f};
    float alpha = 1.0f;
  };
  Look Current() const;
  void Apply(const Look& look);

  platform::Ref<platform::RectTransform> rect_;
  platform::Ref<platform::CanvasGroup> group_;
  glm::vec2 place_{0.0f};
  std::string state_;
  double stateTime_ = 0.0;
  Look from_;
};

}  // namespace game
