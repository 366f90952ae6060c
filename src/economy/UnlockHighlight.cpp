/*
 * Times a highlight that steps around a ring of items with growing pauses. The caller draws a run
 * time, passes it to the constructor, then calls Advance once per frame until Finished. No random
 * number is used after that draw, so the final item follows from the run time, the item count and
 * the frame lengths.
 */
#include "economy/UnlockHighlight.hpp"

#include <algorithm>

#include "platform/data/FieldRules.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/random/Random.hpp"

namespace game {

void UnlockHighlightTuning::Describe(platform::FieldBuilder<UnlockHighlightTuning>& f) {
  using T = UnlockHighlightTuning;
  using platform::rules::Above;
  using platform::rules::AtLeast;
  // An interval of zero would switch every frame for the whole run.
  f.Field("unlockShopAnimSwitchSpeedMaxSt1", &T::unlockShopAnimSwitchSpeedMaxSt1, Above(0))
      .Field("unlockShopAnimSwitchSpeedMinSt1", &T::unlockShopAnimSwitchSpeedMinSt1, Above(0))
      .Field("unlockShopAnimSwitchSpeedMaxSt2", &T::unlockShopAnimSwitchSpeedMaxSt2, Above(0))
      .Field("unlockShopAnimSwitchSpeedMinSt2", &T::unlockShopAnimSwitchSpeedMinSt2, Above(0))
      .Field("unlockShopAnimSwitchSpeedModifier", &T::unlockShopAnimSwitchSpeedModifier, AtLeast(0))
      .Field("unlockShopSpeedAnimTimer", &T::unlockShopSpeedAnimTimer, AtLeast(0))
      .Field("unlockShopSpeedAnimTimerRandomizer", &T::unlockShopSpeedAnimTimerRandomizer, AtLeast(0));
}

float UnlockHighlight::DrawRunTime(const UnlockHighlightTuning& tuning, platform::Random& random) {
  const float spread = random.Range(0.0f, tuning.unlockShopSpeedAnimTimerRandomizer);
  // With a mean of 4 and a spread of 1, a draw of 0.6 gives 4.6 s or 3.4 s.
  const float sign = random.Value() > 0.5f ? 1.0f : -1.0f;
  return tuning.unlockShopSpeedAnimTimer + spread * sign;
}

// The item count is raised to at least 1, so the modulo in Advance cannot divide by zero. The
// fraction starts three steps in, and interval_ is computed from it, so fraction_ must stay
// declared first.
UnlockHighlight::UnlockHighlight(const UnlockHighlightTuning& tuning, int items, float runTime)
    : tuning_(tuning),
      items_(std::max(items, 1)),
      runTime_(runTime),
      fraction_(tuning.unlockShopAnimSwitchSpeedModifier * 3.0f),
      interval_(platform::math::Lerp(tuning.unlockShopAnimSwitchSpeedMaxSt1,
                                     tuning.unlockShopAnimSwitchSpeedMinSt1, fraction_)) {}

float UnlockHighlight::IntervalAt(float fraction) const {
  // Exactly half the run time still belongs to the first half.
  const bool secondHalf = elapsed_ > runTime_ / 2.0f;
  const float from =
      secondHalf ? tuning_.unlockShopAnimSwitchSpeedMaxSt2 : tuning_.unlockShopAnimSwitchSpeedMaxSt1;
  const float to =
      secondHalf ? tuning_.unlockShopAnimSwitchSpeedMinSt2 : tuning_.unlockShopAnimSwitchSpeedMinSt1;
  return platform::math::Lerp(from, to, fraction);
}

bool UnlockHighlight::Advance(float seconds) {
  elapsed_ += seconds;
  sinceSwitch_ += seconds;
  // At most one switch per call: a long frame moves one item, and the time left over is dropped by
  // the reset below.
  if (sinceSwitch_ < interval_) return false;
  fraction_ += tuning_.unlockShopAnimSwitchSpeedModifier;
  interval_ = IntervalAt(fraction_);
  current_ = (current_ + 1) % items_;
  sinceSwitch_ = 0.0f;
  return true;
}

}  // namespace game
