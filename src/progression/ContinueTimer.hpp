#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Animator;
class Image;
class Object;
class Text;
}  // namespace platform

namespace game {

class GameData;

// The continue experiment's countdown beside the revive offer: once the panel has appeared, it waits
// a second and counts five seconds down (the number shrinks through each second, the ring empties),
// then plays the panel's removal and hands the screen back to its updater.
//
// The panel's animator calls StartAnimation when the panel has appeared and DeactivateTab when its
// removal ("RemoveTimer") has played; without an animator both follow at once.
class ContinueTimer : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ContinueTimer";
  static void Describe(platform::FieldBuilder<ContinueTimer>& f);

  void StartAnimation();
  void StopAnim();
  void RemoveTimer();
  void DeactivateTab();

  platform::Ref<platform::Image> continueTimerImage;
  platform::Ref<platform::Text> continueTimerCounter;
  platform::Ref<platform::Object> dontLoseNotice;
  platform::Ref<platform::Animator> continueTimerAnimator;
  std::string fadeTimerAway = "RemoveTimer";
  float timeAmountForTimer = 5.0f;
  float startAnimDelay = 1.0f;
  float counterScaleMax = 1.1f;
  float counterScaleMin = 0.8f;
  // Fixed: the counter's scale at rest and the seconds per counter step.
  static constexpr glm::vec3 defaultScale{1.0f, 1.0f, 1.0f};
  static constexpr float switchScaleTimerCounter = 1.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine TimerAnim();
  void ShowSeconds(int seconds);
  void ScaleCounter(float scale);

  platform::RoutineHandle timerRoutine_;
};

}  // namespace game
