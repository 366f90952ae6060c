/*
 * Converts a clock time to seconds through whole 100-nanosecond ticks.
 */
#include "core/save/SUtils.hpp"

namespace game {

double SUtils::GetSeconds(Clock::time_point date, double modifier) {
  using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
  // Floor rounds down before 1970 too, where the count is negative.
  const long long ticks =
      std::chrono::floor<Ticks>(date.time_since_epoch()).count() + kEpochOffsetSeconds * 10'000'000LL;
  return static_cast<double>(ticks) / 10'000'000.0 + modifier;
}

}  // namespace game
