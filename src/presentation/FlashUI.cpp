/*
 * Replays one of three flash objects by switching it off and on again. The operations differ only
 * in the reference they hand to the shared Restart, and a reference that finds no object makes the
 * call do nothing.
 */
#include "presentation/FlashUI.hpp"

#include "platform/scene/Object.hpp"

namespace game {

void FlashUI::Describe(platform::FieldBuilder<FlashUI>& f) {
  f.Field("flash", &FlashUI::flash)
      .Field("blackFlash", &FlashUI::blackFlash)
      .Field("fastBlackFlash", &FlashUI::fastBlackFlash)
      .Operation("Flash", &FlashUI::Flash)
      .Operation("BlackFlash", &FlashUI::BlackFlash)
      .Operation("FastBlackFlash", &FlashUI::FastBlackFlash);
}

void FlashUI::Restart(platform::Ref<platform::Object>& object) {
  platform::Object* found = object.Get();
  if (!found) return;
  // A flash asked for again starts over rather than running on.
  found->SetActive(false);
  found->SetActive(true);
}

void FlashUI::Flash() {
  Restart(flash);
}
void FlashUI::BlackFlash() {
  Restart(blackFlash);
}
void FlashUI::FastBlackFlash() {
  Restart(fastBlackFlash);
}

}  // namespace game
