#pragma once

#include <glm/vec3.hpp>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// The scale "pop" of a panel: when enabled (and on AppearAnim) it grows from `startScale` × stage 0
// to × stage 1 over `appearTimerStage1`, then settles to × stage 2 over `appearTimerStage2`, counted
// in physics steps (so it holds still while time is stopped). `startScale` is the scale it had the
// first time it was enabled.
class AppearAnimScript : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AppearAnimScript";
  static void Describe(platform::FieldBuilder<AppearAnimScript>& f);

  void AppearAnim();

  float appearPause = 0.0f;
  float appearPauseStage1 = 0.0f;
  float appearTimerStage1 = 1.0f;
  float appearTimerStage2 = 0.5f;
  float appearScaleModifierStage0 = 0.0f;
  float appearScaleModifierStage1 = 1.2f;
  float appearScaleModifierStage2 = 1.0f;
  glm::vec3 startScale{1.0f};
  bool inited = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine AppearRoutine();
  platform::Routine Grow(float from, float to, float seconds);

  platform::RoutineHandle appearRoutine_;
};

}  // namespace game
