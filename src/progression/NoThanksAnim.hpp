#pragma once

#include "platform/math/Color.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

// Keeps a decline button locked when it appears, so that the offer beside it is seen first: the
// button cannot be pressed for `animTuneActivationDelay` + the remote no-thanks delay (1 + 3 s by
// default), then its texts fade in from `startColor` to `finishColor` over `fadeTimer` seconds.
class NoThanksAnim : public platform::Component {
 public:
  static constexpr const char* kTypeName = "NoThanksAnim";
  static void Describe(platform::FieldBuilder<NoThanksAnim>& f);

  // The remote no-thanks delay when no remote configuration is found.
  static constexpr float kDefaultNoThanksDelay = 3.0f;

  void StartFade();
  void StopFade();
  // Seconds from the button's appearance until it can be pressed.
  float LockSeconds() const;

  platform::Ref<platform::Text> text;
  platform::Ref<platform::Text> textTmp;
  platform::Ref<platform::Button> noThanksButton;
  float animTuneActivationDelay = 1.0f;
  float fadeTimer = 0.5f;
  platform::Color startColor{1.0f, 1.0f, 1.0f, 0.25f};
  platform::Color finishColor{1.0f, 1.0f, 1.0f, 1.0f};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine FadeCoroutine();
  void ColourTexts(platform::Color color);

  platform::RoutineHandle fadeRoutine_;
};

}  // namespace game
