/*
 * Keeps a row of key slots in step with the number of keys held, which it reads from GameData and
 * does not store. Enabling the bar shows its tab, resets the slots to the current count and may
 * then start a routine that reveals them in turn; disabling hides the tab and resets the slots
 * again. The slots do their own drawing and animation through Key, and the bar decides which of
 * them to call and when.
 */
#include "economy/KeysBar.hpp"

#include <algorithm>
#include <array>

#include "core/GameData.hpp"
#include "economy/Key.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"

namespace game {

std::span<const std::string_view> EnumNames(KeyStartActivateAnim) {
  // The names follow the enum's values from 0 to 2, so a new value goes at the same place in both.
  // The array is static because the returned span points into it.
  static constexpr std::array<std::string_view, 3> kNames = {"Solid", "Pop", "Transparent"};
  return kNames;
}

void KeysBar::Describe(platform::FieldBuilder<KeysBar>& f) {
  using platform::rules::AtLeast;
  f.Field("keysTab", &KeysBar::keysTab)
      .Field("keys", &KeysBar::keys)
      .Field("keyAnim", &KeysBar::keyAnim)
      .Field("popUpInterval", &KeysBar::popUpInterval, AtLeast(0))
      .Field("transparentInterval", &KeysBar::transparentInterval, AtLeast(0))
      .Check("keys",
             [](const KeysBar& bar) {
               // The loops below run to kSlots, so data with more or fewer slots is refused here.
               if (bar.keys.size() != kSlots)
                 throw platform::FieldError("a key bar has exactly " + std::to_string(kSlots) +
                                            " slots, got " + std::to_string(bar.keys.size()));
             })
      .Operation("AddNewKey", &KeysBar::AddNewKey)
      .Operation("ResetKeys", &KeysBar::ResetKeys);
}

int KeysBar::KeysHeld() const {
  // The record may already be gone when the bar is disabled as the scene is torn down.
  const GameData* data = FindSingle<GameData>();
  return data ? data->KeysCount() : 0;
}

Key* KeysBar::Slot(int index) const {
  if (index < 0 || index >= static_cast<int>(keys.size())) return nullptr;
  return keys[static_cast<size_t>(index)].Get();
}

Key* KeysBar::NextKey() const {
  // With 0 keys held this gives slot 0, with 2 slot 1, and with more than 3 the last slot.
  return Slot(std::clamp(KeysHeld(), 1, kSlots) - 1);
}

void KeysBar::Activate() {
  if (platform::Object* tab = keysTab.Get()) tab->SetActive(true);
  AnimateActivation();
}

void KeysBar::Deactivate() {
  if (platform::Object* tab = keysTab.Get()) tab->SetActive(false);
  ResetKeys();
}

void KeysBar::ResetKeys() {
  // A reveal still running would go on showing slots after the reset.
  StopRoutine(showRoutine_);
  const int held = KeysHeld();
  for (int i = 0; i < kSlots; ++i) {
    if (Key* slot = Slot(i)) {
      if (i < held) {
        slot->ResetKey();
      } else {
        slot->DeactivateKey();
      }
    }
  }
}

void KeysBar::AnimateActivation() {
  ResetKeys();
  switch (keyAnim) {
    case KeyStartActivateAnim::Solid:
      break;
    // The reset has already made the held keys visible and solid, so this reveal only adds the
    // pops.
    case KeyStartActivateAnim::Pop:
      showRoutine_ = StartRoutine(ShowRoutine(popUpInterval, &Key::ShowPop));
      break;
    case KeyStartActivateAnim::Transparent:
      // Without this the slots waiting for their turn would stand solid until their fade began.
      // Empty slots are cleared too; ShowSolid brings their alpha back when a key arrives.
      for (int i = 0; i < kSlots; ++i) {
        if (Key* slot = Slot(i)) slot->ChangeTransparencyTo(0.0f);
      }
      showRoutine_ = StartRoutine(ShowRoutine(transparentInterval, &Key::ShowTransparent));
      break;
  }
}

void KeysBar::AddNewKey() {
  // The count has to include the new key before this is called. With none held the index is -1,
  // Slot returns null and nothing pops.
  if (Key* slot = Slot(KeysHeld() - 1)) slot->ShowPop();
}

platform::Routine KeysBar::ShowRoutine(float interval, void (Key::*show)()) {
  // The count is read once, so a key gained during the reveal is not part of it.
  const int last = KeysHeld() - 1;
  int next = 0;
  float clock = interval;  // the first slot at once
  while (next <= last) {
    if (clock >= interval) {
      // The clock restarts from zero and drops the excess, so gaps round up to whole frames: an
      // interval of 0.1 s with frames of 0.04 s gives 0.12 s. At most one slot is shown a frame,
      // even at interval 0.
      clock = 0.0f;
      if (Key* slot = Slot(next)) (slot->*show)();
      ++next;
    }
    co_await platform::NextFrame{};
    clock += GetEngine().GetTime().DeltaTime();
  }
}

}  // namespace game
