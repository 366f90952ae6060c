#pragma once

#include <string>
#include <string_view>

namespace game {

// A team's name as the score flags show it, in capitals: the Latin letters (with the accented ones
// of Latin-1) and the basic Cyrillic ones; every other character, Chinese included, as it is.
std::string TeamNameInCapitals(std::string_view name);

}  // namespace game
