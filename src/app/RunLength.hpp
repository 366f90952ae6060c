#pragma once

#include <cstdint>

namespace app {

// Headless frames per second (--seconds S runs S × this many frames).
inline constexpr int kFramesPerSecond = 60;
// The longest run, in frames: up to here a frame's number is exact as a double, which the script's and
// the trace's clocks are computed from.
inline constexpr int64_t kMaxFrames = int64_t{1} << 53;
// The same in seconds: the latest time --seconds or a script line may name.
inline constexpr double kMaxSeconds = static_cast<double>(kMaxFrames) / kFramesPerSecond;

}  // namespace app
