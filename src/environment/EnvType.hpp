/*
 * Pairs each environment kind with its name by position, so the array must follow the enum's
 * values, which run from 0 without gaps; a new kind needs its name at the matching place.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

// The kind of a field environment.
enum class EnvType { NonUnique = 0, Beach = 1, Snow = 2, Park = 3, Stadium = 4 };

inline std::span<const std::string_view> EnumNames(EnvType) {
  static constexpr std::array<std::string_view, 5> kNames = {"NonUnique", "Beach", "Snow", "Park", "Stadium"};
  return kNames;
}

inline std::string_view EnvTypeName(EnvType type) {
  auto names = EnumNames(type);
  auto index = static_cast<size_t>(type);
  // A number cast to the enum from outside the list, such as 7, reads "Unknown" instead of
  // indexing past the array.
  return index < names.size() ? names[index] : std::string_view("Unknown");
}

}  // namespace game
