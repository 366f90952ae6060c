#pragma once

#include <string_view>

#include "platform/animation/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// Forwards a trigger to an animator (for buttons and animation events of other objects).
class AnimationStateSetter : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AnimationStateSetter";
  static void Describe(platform::FieldBuilder<AnimationStateSetter>& f) {
    f.Field("animator", &AnimationStateSetter::animator);
  }

  // Sets `trigger` on the animator; without one, a warning ("animator not set up").
  void SetTrigger(std::string_view trigger);

  platform::Ref<platform::Animator> animator;
};

}  // namespace game
