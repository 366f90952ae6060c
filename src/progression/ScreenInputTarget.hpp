#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

// Points the buttons of a screen at the object whose operations they call. A screen is a template of
// its own, whose object references cannot reach outside it; the scene puts this component on the
// screen's root with `target` set (the input object, "GameInput"), and when it wakes every button
// below it that names a handler but no target of its own gets `target`.
class ScreenInputTarget : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ScreenInputTarget";
  static void Describe(platform::FieldBuilder<ScreenInputTarget>& f) {
    f.Field("target", &ScreenInputTarget::target);
  }

  // Binds the buttons now (also done when the component wakes); returns how many were bound.
  int BindButtons();

  platform::Ref<platform::Object> target;

 protected:
  void Awake() override { BindButtons(); }
};

}  // namespace game
