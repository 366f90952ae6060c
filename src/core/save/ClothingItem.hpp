#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/SecureData.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// One clothing slot of a team: whether it is worn, the chosen colour or item, and which items of the
// slot are unlocked. Stored in its own file.
struct ClothingItem : SecureData {
  static constexpr size_t kItemCount = 1000;

  ClothingItem();

  bool UnlockedState = false;           // the slot is worn / its section is on
  int ItemIndex = 0;                    // the chosen item or colour
  std::vector<bool> UnlockedItemIndex;  // kItemCount entries; entry 0 is unlocked from the start

  // Designers may set the slot state and index (the developer cheats do); the unlock list is progress.
  static void Describe(platform::FieldBuilder<ClothingItem>& f) {
    f.Field("UnlockedState", &ClothingItem::UnlockedState).Field("ItemIndex", &ClothingItem::ItemIndex);
  }

  bool IsUnlocked(int index) const;
  void Unlock(int index);

  // dataVersion, UnlockedState, ItemIndex, UnlockedItemIndex, in this order.
  nlohmann::ordered_json ToJson() const;
  // The same as compact text, as the item's file holds it (ToJson().dump(), made directly).
  std::string ToText() const;
  // Takes every stored member that is present and valid; each one that is not keeps this item's value
  // and is described in `problems`.
  void ReadJson(const nlohmann::json& stored, std::vector<std::string>& problems);

  bool operator==(const ClothingItem&) const = default;

 private:
  static constexpr size_t kTextSize = 6 << 10;  // an item's text is about 5.9 kB
  template <class Writer>
  void WriteMembers(Writer& out) const;
};

}  // namespace game
