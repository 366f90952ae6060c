/*
 * Shows the flag read from FlagOn() as colours and a picture, either at once through ShowState()
 * or by a fade run as a routine. The fade reads the flag and its starting colours once, so the
 * flag must be flipped before UpdateButton() is called. It ends in ShowState(), which gives both
 * paths the same final look.
 */
#include "ui/ColourToggle.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void ColourToggle::OnEnable() {
  UpdateButtonOnStart();
}

void ColourToggle::UpdateButtonOnStart() {
  ShowState(FlagOn());
}

void ColourToggle::ShowState(bool on) {
  if (platform::Image* back = imageBack.Get()) back->color = on ? backOnColor : backOffColor;
  if (platform::Image* icon = imageForw.Get()) {
    icon->color = on ? forwOnColor : forwOffColor;
    icon->sprite = on ? onSprite : offSprite;
  }
}

void ColourToggle::UpdateButton() {
  // The running fade stops first, or two routines would write the same colours each frame.
  StopRoutine(colourRoutine);
  if (!IsActiveAndEnabled()) {
    // Not shown: nothing to fade; it shows the flag when it is enabled again.
    return;
  }
  colourRoutine = StartRoutine(ColourRoutine());
}

platform::Routine ColourToggle::ColourRoutine() {
  const bool on = FlagOn();
  const platform::Image* back = imageBack.Get();
  const platform::Image* icon = imageForw.Get();
  const platform::Color backFrom = back ? back->color : platform::Color(1.0f);
  const platform::Color iconFrom = icon ? icon->color : platform::Color(1.0f);
  const platform::Color backTo = on ? backOnColor : backOffColor;
  const platform::Color iconTo = on ? forwOnColor : forwOffColor;
  if (platform::Image* image = imageForw.Get()) image->sprite = on ? onSprite : offSprite;
  float t = 0.0f;
  while (true) {
    t += GetEngine().GetTime().DeltaTime();
    // A timer of zero or less gives 1 instead of a division by zero; with 0.5 s, t = 0.2 gives
    // 0.4.
    const float u = animTimer > 0.0f ? t / animTimer : 1.0f;
    if (platform::Image* image = imageBack.Get()) image->color = platform::math::Lerp(backFrom, backTo, u);
    if (platform::Image* image = imageForw.Get()) image->color = platform::math::Lerp(iconFrom, iconTo, u);
    co_await platform::NextFrame{};
    // Tested after the wait, so the last blend stays for a frame before ShowState() sets the exact
    // end colours.
    if (t >= animTimer) break;
  }
  ShowState(on);
}

}  // namespace game
