#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

// The six clothing slots of a team, in the order their files are written and read.
enum class ClothingSlot { Body, Shorts, TShirt, Boots, Cap, Gloves };

inline constexpr std::array<ClothingSlot, 6> kClothingSlots = {ClothingSlot::Body,   ClothingSlot::Shorts,
                                                               ClothingSlot::TShirt, ClothingSlot::Boots,
                                                               ClothingSlot::Cap,    ClothingSlot::Gloves};

std::span<const std::string_view> EnumNames(ClothingSlot);

}  // namespace game
