#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

// Why an interstitial was shown. Kept for the ads manager's bookkeeping; no rule reads it.
enum class InterstitialFor {
  NextLevel = 0,
  NextLevelInstantStart = 1,
  Restart = 2,
  OutOfShop = 3,
  OutOfDiscShop = 4,
  RestartInstantStart = 5
};

inline std::span<const std::string_view> EnumNames(InterstitialFor) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "NextLevel", "NextLevelInstantStart", "Restart", "OutOfShop", "OutOfDiscShop", "RestartInstantStart"};
  return kNames;
}

}  // namespace game
