/*
 * Locks the decline button on enable, waits, then unlocks it and fades its texts in. One routine
 * does the waiting and the fading, and fadeRoutine_ holds it so that a restart or a disable can
 * stop it. Each enable begins again from the locked look.
 */
#include "progression/NoThanksAnim.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "services/BrellowManager.hpp"

namespace game {

void NoThanksAnim::Describe(platform::FieldBuilder<NoThanksAnim>& f) {
  f.Field("text", &NoThanksAnim::text)
      .Field("textTmp", &NoThanksAnim::textTmp)
      .Field("noThanksButton", &NoThanksAnim::noThanksButton)
      .Field("animTuneActivationDelay", &NoThanksAnim::animTuneActivationDelay)
      .Field("fadeTimer", &NoThanksAnim::fadeTimer)
      .Field("startColor", &NoThanksAnim::startColor)
      .Field("finishColor", &NoThanksAnim::finishColor)
      .Operation("StartFade", &NoThanksAnim::StartFade)
      .Operation("StopFade", &NoThanksAnim::StopFade);
}

float NoThanksAnim::LockSeconds() const {
  float remoteDelay = kDefaultNoThanksDelay;
  GameData* data = GetScene().Instance<GameData>();
  // Without game data the manager is only looked up, and the default of 3 s holds if there is
  // none.
  if (BrellowManager* remote = data ? &Single<BrellowManager>() : GetScene().Instance<BrellowManager>())
    remoteDelay = remote->CurrentNoThanksDelay();
  // A negative remote delay counts as 0: with -2 the lock lasts 1 + 0 = 1 s.
  return animTuneActivationDelay + std::max(remoteDelay, 0.0f);
}

void NoThanksAnim::ColourTexts(platform::Color color) {
  if (platform::Text* first = text.Get()) first->color = color;
  if (platform::Text* second = textTmp.Get(); second && second != text.Get()) second->color = color;
}

void NoThanksAnim::OnEnable() {
  platform::Object& self = GetObject();
  // References set in the data win; only empty ones are taken from this object.
  if (!text) {
    if (auto* found = self.GetComponent<platform::Text>()) text = found->SelfRef<platform::Text>();
  }
  if (!noThanksButton) {
    if (auto* found = self.GetComponent<platform::Button>())
      noThanksButton = found->SelfRef<platform::Button>();
  }
  if (platform::Button* button = noThanksButton.Get()) button->interactable = false;
  ColourTexts(startColor);
  StopRoutine(fadeRoutine_);
  fadeRoutine_ = StartRoutine(FadeCoroutine());
}

void NoThanksAnim::OnDisable() {
  StopFade();
}

// Runs the waits and the fade again without locking the button or resetting the colours, which
// OnEnable does.
void NoThanksAnim::StartFade() {
  StopRoutine(fadeRoutine_);
  fadeRoutine_ = StartRoutine(FadeCoroutine());
}

void NoThanksAnim::StopFade() {
  StopRoutine(fadeRoutine_);
}

platform::Routine NoThanksAnim::FadeCoroutine() {
  co_await platform::WaitSeconds{animTuneActivationDelay};
  // The remote delay is read only after the first wait; by default the rest is 4 - 1 = 3 s.
  co_await platform::WaitSeconds{LockSeconds() - animTuneActivationDelay};
  // Unlocked before the fade, so the button can be pressed while its texts are still faint.
  if (platform::Button* button = noThanksButton.Get()) button->interactable = true;
  double t = 0.0;
  while (t < fadeTimer) {
    t += GetEngine().GetTime().DeltaTime();
    const float u = fadeTimer > 0.0f ? std::min(static_cast<float>(t / fadeTimer), 1.0f) : 1.0f;
    ColourTexts(platform::math::Lerp(startColor, finishColor, u));
    co_await platform::NextFrame{};
  }
  ColourTexts(finishColor);
}

}  // namespace game
