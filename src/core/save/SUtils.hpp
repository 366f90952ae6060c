#pragma once

#include <chrono>

namespace game {

// Time stamps as seconds counted from midnight of 1 January of the year 1 (the proleptic Gregorian
// calendar), at a resolution of 100 nanoseconds.
class SUtils {
 public:
  using Clock = std::chrono::system_clock;
  // Seconds from 0001-01-01 00:00:00 to 1970-01-01 00:00:00.
  static constexpr long long kEpochOffsetSeconds = 62'135'596'800LL;

  // `date` in seconds from the year 1, plus `modifier`.
  static double GetSeconds(Clock::time_point date, double modifier = 0.0);
  static double Now(double modifier = 0.0) { return GetSeconds(Clock::now(), modifier); }
};

}  // namespace game
