#pragma once

#include <cstdint>
#include <string>

namespace app {

// The time of frame `frame` (of 1/60 s) as a script writes it: seconds, rounded down to the
// microsecond and without trailing zeros ("0.016666", "1.5", "3"). A script player due at a command
// within a nanosecond of its time runs it on exactly that frame.
std::string ScriptTime(int64_t frame);

// A pointer coordinate as a script writes it: the share of `side` pixels, the shortest text that reads
// back as a share whose product with the side, as the script player feeds it, is `pixels` exactly.
struct ScreenShare {
  std::string text;
  bool exact = true;  // false: no share in 0..1 gives `pixels` back (off the screen); the nearest is written
};
ScreenShare ScriptScreenShare(float pixels, int side);

// The pixel that the script player feeds for a share of `side` pixels.
float SharePixel(double share, int side);

}  // namespace app
