#include "platform/random/Random.hpp"

#include <algorithm>

namespace platform {

std::uint64_t Random::Below(std::uint64_t bound) {
  // Draws below `threshold` would make the low residues more likely: 2^64 mod bound of them.
  const std::uint64_t threshold = (std::uint64_t{0} - bound) % bound;
  std::uint64_t draw = engine_();
  while (draw < threshold) draw = engine_();
  return draw % bound;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
  // 24 bits (a float's precision) spread over [0, 1] with both ends reachable.
  constexpr double kMaxDraw = static_cast<double>((1u << 24) - 1u);
  return static_cast<float>(static_cast<double>(engine_() >> 40) / kMaxDraw);
}

float Random::Range(float min, float max) {
  const double t = Value();
  const auto value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

bool Random::Chance(float p) {
  const float draw = Value();
  return p >= 1.0f || draw < p;
}

}  // namespace platform
