#pragma once

#include <string>
#include <string_view>

namespace game {

// Money as the player reads it everywhere: the prefix ("$" in every layout) followed by the whole
// amount in decimal, without separators ("$1250", "$0", "$-5").
inline std::string MoneyText(std::string_view prefix, int amount) {
  return std::string(prefix) + std::to_string(amount);
}

}  // namespace game
