#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

class Key;

// How a key bar shows the keys held when it comes up.
enum class KeyStartActivateAnim : std::uint8_t { Solid = 0, Pop = 1, Transparent = 2 };
std::span<const std::string_view> EnumNames(KeyStartActivateAnim);

// The three key slots, left to right, showing the keys held (GameData::KeysCount). When the bar comes
// up it shows them at once, or pops or fades them in one after the other, `popUpInterval` or
// `transparentInterval` apart (with three keys popping: at 0, about 0.1 and about 0.2 s). The flying
// key lands on NextKey; a spent key fades out of its slot.
class KeysBar : public platform::Component {
 public:
  static constexpr const char* kTypeName = "KeysBar";
  static void Describe(platform::FieldBuilder<KeysBar>& f);
  static constexpr int kSlots = 3;

  void Activate();
  void Deactivate();
  // Every slot solid and at rest: those of the keys held shown, the others hidden.
  void ResetKeys();
  void AnimateActivation();
  // Pops the slot of the last key held.
  void AddNewKey();
  // The slot of the last key held, or the first slot when none is held; null without slots.
  Key* NextKey() const;
  Key* Slot(int index) const;
  const std::vector<platform::Ref<Key>>& Keys() const { return keys; }

  platform::Ref<platform::Object> keysTab;
  std::vector<platform::Ref<Key>> keys;
  KeyStartActivateAnim keyAnim = KeyStartActivateAnim::Solid;
  float popUpInterval = 0.1f;
  float transparentInterval = 0.3f;

 protected:
  void OnEnable() override { Activate(); }
  void OnDisable() override { Deactivate(); }

 private:
  int KeysHeld() const;
  // Shows the slots of the keys held one after the other, `interval` apart, by `show`.
  platform::Routine ShowRoutine(float interval, void (Key::*show)());

  platform::RoutineHandle showRoutine_;
};

}  // namespace game
