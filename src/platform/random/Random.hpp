#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

namespace platform {

// The one seeded random source. The distributions are our own over std::mt19937_64, so a seed gives
// the same sequence with every compiler and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  // Restarts the sequence of `seed`.
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // Uniform integer in [min, max); min when max <= min (and then draws nothing).
  int Range(int min, int max);
  // Uniform float between min and max, both ends included (either order).
  float Range(float min, float max);
  // Uniform float in [0, 1], both ends included.
  float Value();
  // True with probability p (never for p <= 0, always for p >= 1). Always draws once.
  bool Chance(float p);
  // An entry chosen with an index from [0, size). Throws std::invalid_argument when empty.
  template <class T>
  const T& Pick(std::span<const T> items) {
    if (items.empty()) throw std::invalid_argument("Random::Pick on an empty list");
    return items[Below(items.size())];
  }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return Pick(std::span<const T>(items));
  }

 private:
  // Uniform integer in [0, bound) for bound > 0, without modulo bias.
  std::uint64_t Below(std::uint64_t bound);

  std::mt19937_64 engine_;
};

}  // namespace platform
