#pragma once

#include "platform/scene/ComponentType.hpp"

namespace platform {
class Random;
}

namespace game {

// The designers' timing of the random unlock's highlight (fields of the shop screen).
struct UnlockHighlightTuning {
  static void Describe(platform::FieldBuilder<UnlockHighlightTuning>& f);

  // Switch intervals, in seconds, at the start and at the end of the interpolation, in the first and
  // in the second half of the run.
  float unlockShopAnimSwitchSpeedMaxSt1 = 0.4f;
  float unlockShopAnimSwitchSpeedMinSt1 = 1.0f;
  float unlockShopAnimSwitchSpeedMaxSt2 = 0.4f;
  float unlockShopAnimSwitchSpeedMinSt2 = 1.0f;
  // Growth of the interpolation fraction per switch.
  float unlockShopAnimSwitchSpeedModifier = 0.1f;
  // Mean run time and its spread, in seconds.
  float unlockShopSpeedAnimTimer = 4.0f;
  float unlockShopSpeedAnimTimerRandomizer = 1.0f;
};

// The highlight of a random unlock as it runs over the locked items: it moves from one item to the
// next (wrapping after the last) at intervals that grow with every switch, so it slows down, until
// the run time is over; the item it then rests on is the one unlocked.
//
// With the default tuning the intervals are 0.58 s, then 0.64, 0.70, 0.76, 0.82, 0.88, 0.94 and 1 s
// from the seventh switch on, and the run lasts 3 to 5 s.
class UnlockHighlight {
 public:
  // The run time: the mean plus a uniform draw from [0, spread] times a random sign (the draw first).
  static float DrawRunTime(const UnlockHighlightTuning& tuning, platform::Random& random);

  UnlockHighlight(const UnlockHighlightTuning& tuning, int items, float runTime);

  // Adds one frame of `seconds`; true when the highlight moved on to the next item.
  bool Advance(float seconds);
  bool Finished() const { return elapsed_ >= runTime_; }

  int Current() const { return current_; }
  float Interval() const { return interval_; }
  float Elapsed() const { return elapsed_; }
  float RunTime() const { return runTime_; }

 private:
  float IntervalAt(float fraction) const;

  UnlockHighlightTuning tuning_;
  int items_;
  float runTime_;
  float elapsed_ = 0.0f;
  float sinceSwitch_ = 0.0f;
  float fraction_;
  float interval_;
  int current_ = 0;
};

}  // namespace game
