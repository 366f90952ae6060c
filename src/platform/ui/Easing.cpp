/*
 * Maps linear progress to eased progress with one polynomial per curve, after forcing the input
 * into range.
 */
#include "platform/ui/Easing.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

std::span<const std::string_view> EnumNames(Ease) {
  static constexpr std::array<std::string_view, 5> kNames = {"Linear", "InQuad", "OutQuad", "InOutQuad",
                                                             "OutBack"};
  return kNames;
}

float Evaluate(Ease ease, float t) {
  // NaN needs its own test because clamp would pass it through.
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      // The halves meet at t = 0.5, where both give 0.5.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutBack: {
      constexpr float kOvershoot = 1.70158f;
      float u = t - 1.0f;
      // At t = 0, u is -1 and the sum is 1 - 2.70158 + 1.70158 = 0.
      return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
    }
    case Ease::Linear:
    default:
      return t;
  }
}

}  // namespace platform
