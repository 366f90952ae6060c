#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Image;
class Object;
}  // namespace platform

namespace game {

class AddKeyAnimationU;
class Key;

// The big key with its light beams that brings a new key to the key bar: shown, it grows from nothing
// (`animTimer1`), waits (`animTimer2`, real time), then flies from `startPosition` into the slot
// StartFlying named while shrinking to `targetScaleModifier` (`animTimer3`); there it hides itself
// and pops the slot's key. The start and the slot may lie on different canvases: the flight follows
// where they are on the screen.
class FlyingKeyAnimation : public platform::Component {
 public:
  static constexpr const char* kTypeName = "FlyingKeyAnimation";
  static void Describe(platform::FieldBuilder<FlyingKeyAnimation>& f);

  void StartFlying(Key& nextKey);
  void ResetFlyingKey();
  void Fly();
  bool Flying() const { return flyRoutine_.Running(); }

  platform::Ref<AddKeyAnimationU> addKeyAnimationController;
  float startScaleModifier = 1.0f;
  float targetScaleModifier = 0.1f;
  platform::Ref<platform::Image> beams;
  platform::Ref<platform::Image> key;
  platform::Ref<platform::Object> startPosition;
  platform::Ref<platform::Object> flyingKeyTransform;
  platform::Ref<platform::Object> beamsTransform;
  platform::Ref<platform::Object> targetKeyTransform;
  glm::vec3 vector{1.0f};
  float animTimer1 = 1.0f;
  float animTimer2 = 1.0f;
  float animTimer3 = 1.0f;
  platform::Ref<Key> currentKey;

 protected:
  void OnEnable() override;

 private:
  platform::Routine FlyRoutine();
  void SetScales(glm::vec3 key, glm::vec3 beams);
  void PlaceAt(glm::vec2 screenPoint);

  platform::RoutineHandle flyRoutine_;
};

}  // namespace game
