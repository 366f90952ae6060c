/*
 * Lists the rewards of rewarded videos and gives their names as text.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

// What a watched rewarded video grants.
enum class RewardFor { Revive = 0, Money = 1, SectionProgress = 2, MoneyMult = 3, Keys = 4 };

inline std::span<const std::string_view> EnumNames(RewardFor) {
  // Names stand at the index of their enum value, so "MoneyMult" is at 3. A new reward needs its
  // name at the matching place and a larger array size.
  static constexpr std::array<std::string_view, 5> kNames = {"Revive", "Money", "SectionProgress",
                                                             "MoneyMult", "Keys"};
  return kNames;
}

}  // namespace game
