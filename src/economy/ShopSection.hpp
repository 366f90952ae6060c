#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/save/ClothingSlot.hpp"

namespace game {

// The shop's sections: the six clothing sections, in the order they unlock, and the disc shop.
// Item i of a clothing section is colour set i; item i of `Disk` is disc skin i.
enum class ShopSection { Body = 0, Shorts = 1, TShirt = 2, Boots = 3, Cap = 4, Gloves = 5, Disk = 6 };

// An item button: not owned, owned, worn (or the disc in use), or highlighted by a running random
// unlock.
enum class ShopItemState { Locked = 0, Unlocked = 1, Picked = 2, PickedForUnlock = 3 };

// A section tab: cannot be opened; being unlocked by progress (not shown, or shown); open (not shown,
// or shown).
enum class ShopSectionState { Locked = 0, Pending = 1, PendingPicked = 2, Unlocked = 3, Picked = 4 };

inline std::span<const std::string_view> EnumNames(ShopSection) {
  static constexpr std::array<std::string_view, 7> kNames = {"Body", "Shorts", "TShirt", "Boots",
                                                             "Cap",  "Gloves", "Disk"};
  return kNames;
}

inline std::span<const std::string_view> EnumNames(ShopItemState) {
  static constexpr std::array<std::string_view, 4> kNames = {"Locked", "Unlocked", "Picked",
                                                             "PickedForUnlock"};
  return kNames;
}

inline std::span<const std::string_view> EnumNames(ShopSectionState) {
  static constexpr std::array<std::string_view, 5> kNames = {"Locked", "Pending", "PendingPicked", "Unlocked",
                                                             "Picked"};
  return kNames;
}

template <class E>
std::string_view NameOf(E value) {
  auto names = EnumNames(value);
  auto index = static_cast<size_t>(value);
  return index < names.size() ? names[index] : std::string_view("Unknown");
}

// The clothing sections in unlock order; a section's position here is its value.
inline constexpr std::array<ShopSection, 6> kClothingSections = {ShopSection::Body,   ShopSection::Shorts,
                                                                 ShopSection::TShirt, ShopSection::Boots,
                                                                 ShopSection::Cap,    ShopSection::Gloves};

// The clothing slot a section dresses; none for the disc shop.
inline std::optional<ClothingSlot> SlotOf(ShopSection section) {
  if (section == ShopSection::Disk) return std::nullopt;
  return kClothingSlots[static_cast<size_t>(section)];
}

}  // namespace game
