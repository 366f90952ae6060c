#pragma once

#include <glm/vec3.hpp>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Image;
class Object;
}  // namespace platform

namespace game {

// One point of a match on a score flag: an empty dot with a filled one over it. A new point grows
// the filled dot past its size and back; during the revive offer the opponents' newest dot blinks.
class FlagDot : public platform::Component {
 public:
  static constexpr const char* kTypeName = "FlagDot";
  static void Describe(platform::FieldBuilder<FlagDot>& f);

  void SetStateEnabled(bool enabled);
  // Shows the filled dot and grows it: from nothing past its size and back, in `animTimer` seconds.
  void EnableAnimated();
  // Starts the blinking; a blinking dot starts again rather than blinking twice over.
  void StartBlinking();
  // Stops it and gives the filled dot its full alpha back.
  void StopBlinking();
  bool IsBlinking() const { return blinkRoutine_.Running(); }

  platform::Ref<platform::Object> passiveDot;
  platform::Ref<platform::Object> activeDot;
  float animTimer = 0.5f;
  float scaleModifierAnim = 1.1f;
  platform::Ref<platform::Image> activeDotImage;
  float blinkingTimer = 0.5f;
  float blinkingMinCoeff = 0.5f;
  glm::vec3 startScale{1.0f};  // the filled dot's resting scale, read from it on creation

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  platform::Routine Fill();
  platform::Routine Blink();
  void ScaleActive(glm::vec3 scale);

  platform::RoutineHandle fillRoutine_;
  platform::RoutineHandle blinkRoutine_;
};

}  // namespace game
