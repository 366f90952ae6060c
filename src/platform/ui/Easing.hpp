#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

enum class Ease : std::uint8_t { Linear, InQuad, OutQuad, InOutQuad, OutBack };
std::span<const std::string_view> EnumNames(Ease);

// The eased progress for a linear progress `t` in [0, 1] (clamped): 0 at 0 and 1 at 1. OutBack
// overshoots past 1 (by about 10 %) before settling.
float Evaluate(Ease ease, float t);

}  // namespace platform
