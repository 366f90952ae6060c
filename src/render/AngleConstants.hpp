#pragma once

#include <numbers>

namespace render {

// Half a turn and a whole turn, in radians.
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTau = 2.0f * kPi;

}  // namespace render
