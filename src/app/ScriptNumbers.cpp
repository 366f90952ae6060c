#include "app/ScriptNumbers.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace app {
namespace {

// Shares next to the quotient tried when it misses the pixel (it never has, but rounding is subtle).
constexpr int kNeighbours = 4;

std::string Text(double share) {
  std::array<char, 64> buffer{};
  auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), share, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

}  // namespace

std::string ScriptTime(int64_t frame) {
  constexpr int64_t kMicro = 1000000, kFrames = 60;
  const int64_t seconds = frame / kFrames;
  const int64_t micro = (frame % kFrames) * kMicro / kFrames;
  std::string text = std::to_string(seconds);
  if (micro == 0) return text;
  std::string fraction = std::to_string(micro);
  fraction.insert(0, 6 - fraction.size(), '0');
  while (fraction.back() == '0') fraction.pop_back();
  return text + "." + fraction;
}

float SharePixel(double share, int side) {
  return static_cast<float>(share * side);
}

ScreenShare ScriptScreenShare(float pixels, int side) {
  // The shortest text of a double reads back as that double, so only the product needs checking.
  const double guess = std::clamp(static_cast<double>(pixels) / side, 0.0, 1.0);
  double below = guess, above = guess;
  for (int step = 0; step <= kNeighbours; ++step) {
    for (double share : {above, below}) {
      if (share >= 0.0 && share <= 1.0 && SharePixel(share, side) == pixels) return {Text(share), true};
    }
    below = std::nextafter(below, -1.0);
    above = std::nextafter(above, 2.0);
  }
  return {Text(guess), false};
}

}  // namespace app
