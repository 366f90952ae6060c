#pragma once

#include <glm/vec3.hpp>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Image;
}

namespace game {

// One key slot of a key bar: the key picture shown solid, popped (from `popAnimScaleModifier` times
// its size back to it over `popAnimTimer`) or faded in and out over `transparentAnimTimer`. A new pop
// or fade replaces the one running.
class Key : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Key";
  static void Describe(platform::FieldBuilder<Key>& f);

  void ShowSolid();
  // Shown, solid, at rest, nothing running.
  void ResetKey();
  // Hidden, solid, at rest, nothing running.
  void DeactivateKey();
  void ShowPop();
  void ShowTransparent();
  // Fades out from where it is; the picture stays, fully transparent.
  void HideTransparent();
  void Hide();
  void ChangeTransparencyTo(float modifier);

  bool Shown() const;
  float Alpha() const;

  platform::Ref<platform::Image> key;
  float popAnimTimer = 0.3f;
  float popAnimScaleModifier = 1.1f;
  float transparentAnimTimer = 1.0f;
  glm::vec3 startScale{1.0f};

 protected:
  void OnDisable() override { StopAnimations(); }

 private:
  void ShowPicture(bool show);
  void SetScale(glm::vec3 scale);
  void StopAnimations();
  void Fade(float from, float to);
  platform::Routine PopRoutine();
  platform::Routine FadeRoutine(float from, float to);

  platform::RoutineHandle popRoutine_;
  platform::RoutineHandle fadeRoutine_;
};

}  // namespace game
