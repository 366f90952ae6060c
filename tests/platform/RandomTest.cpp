/*
 * Pins down the seeded random generator: repeatable sequences, exact values, range bounds, spread
 * and edge cases. The tests use fixed seeds, so even the statistical checks give the same result
 * on each run, and their tolerances only have to fit one known sequence. Several tests run two
 * generators from one seed side by side to show that two calls use up the same draws. Changing how
 * a method turns raw bits into a result breaks the exact-value tests first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/random/Random.hpp"

namespace platform {
namespace {

// Mixes the four kinds of draw, so a method that used a different number of raw values would shift
// everything after it. Each round adds four numbers, so 500 rounds compare 2000. Floats convert to
// double exactly, which makes plain equality valid.
std::vector<double> Draws(Random& random, int count) {
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) {
    draws.push_back(random.Range(-1000, 1000));
    draws.push_back(random.Range(-5.0f, 5.0f));
    draws.push_back(random.Value());
    draws.push_back(random.Chance(0.3f) ? 1 : 0);
  }
  return draws;
}

TEST(RandomSeed, SameSeedSameSequenceOtherSeedAnother) {
  Random a(42), b(42), c(43);
  const auto first = Draws(a, 500);
  EXPECT_EQ(first, Draws(b, 500));
  EXPECT_NE(first, Draws(c, 500));
  a.Seed(42);
  EXPECT_EQ(Draws(a, 500), first) << "Seed restarts the sequence";
}

TEST(RandomSeed, SequenceIsTheSameWithEveryStandardLibrary) {
  // Our distributions over the standard-defined mt19937_64: these values hold for any vendor.
  // (mt19937_64 seeded with 5489 gives 14514284786278117030 first.)
  Random random(5489);
  // The remainder is 30, so the first Range(0, 1000) from this seed must be 30.
  EXPECT_EQ(random.Range(0, 1000), static_cast<int>(14514284786278117030ull % 1000ull));
  Random value(5489);
  // Shifting by 40 leaves the top 24 bits, and dividing by 2^24 - 1 lets the result reach 1. A new
  // generator is needed because the other one has already used its first draw.
  EXPECT_FLOAT_EQ(value.Value(), static_cast<float>((14514284786278117030ull >> 40) / 16777215.0));
}

TEST(RandomRange, IntegersExcludeTheUpperBoundAndCoverTheRest) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 2}, {-3, 4}, {10, 11}, {-7, -2}, {0, 10}};
  Random random(7);
  for (const auto& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[v];
    }
    // For -3..4 this expects 7 different values, each about 571 times out of 4000, give or take
    // 143.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
    for (const auto& [v, count] : seen) {
      const double expected = 4000.0 / (c.max - c.min);
      EXPECT_NEAR(count, expected, expected * 0.25) << "value " << v << " in " << c.min << ".." << c.max;
    }
  }
}

TEST(RandomRange, EmptyOrReversedIntegerRangeGivesMin) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  // A reversed range gives the first argument, not the smaller one.
  EXPECT_EQ(random.Range(5, -3), 5);
  Random fresh(1);
  random.Range(5, 5);
  // Both generators started from seed 1, and only one of them was asked for empty ranges. Equal
  // results show that those calls did not advance it.
  EXPECT_EQ(random.Range(0, 1000000), fresh.Range(0, 1000000)) << "an empty range draws nothing";
}

TEST(RandomRange, ExtremeIntegerRangeStaysInside) {
  Random random(3);
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width here is 2^32 - 1, which does not fit in an int, so a width computed as int would
    // overflow.
    const int v = random.Range(lo, hi);
    ASSERT_LT(v, hi);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomRange, FloatsIncludeBothEnds) {
  struct Case {
    float min, max;
  };
  // The last two cases are a reversed range, which floats accept, and one of zero width.
  const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {100.0f, 100.5f}, {3.0f, -1.0f}, {7.0f, 7.0f}};
  Random random(11);
  for (const auto& c : cases) {
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // Each starts at the opposite end, so the first draw replaces both.
    float smallest = hi, largest = lo;
    double sum = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      smallest = std::min(smallest, v);
      largest = std::max(largest, v);
      sum += v;
    }
    const float width = hi - lo;
    // For 3..-1 the width is 4, so the extremes must come within about 0.004 of the ends and the
    // mean within 0.08 of 1. The small constant leaves room for rounding when the width is zero.
    EXPECT_LE(smallest - lo, width * 0.001f + 1e-6f);
    EXPECT_LE(hi - largest, width * 0.001f + 1e-6f);
    EXPECT_NEAR(sum / draws, (lo + hi) / 2.0, width * 0.02 + 1e-6);
  }
}

TEST(RandomValue, ReachesExactlyZeroAndOne) {
  // Value() has 2^24 equally likely outcomes from 0 to 1; find seeds that hit both ends.
  bool zero = false, one = false;
  Random random(0);
  // Each end comes up about once in 16.8 million draws, so 60 million should meet each about 3.6
  // times. The loop stops as soon as both are seen.
  for (int i = 0; i < 60'000'000 && !(zero && one); ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    zero |= v == 0.0f;
    one |= v == 1.0f;
  }
  EXPECT_TRUE(zero);
  EXPECT_TRUE(one);
}

TEST(RandomChance, MatchesProbabilityAndItsLimits) {
  Random random(5);
  int hits = 0;
  for (int i = 0; i < 20000; ++i) hits += random.Chance(0.25f) ? 1 : 0;
  EXPECT_NEAR(hits / 20000.0, 0.25, 0.02);
  // Probabilities outside 0 to 1 act like the nearest limit.
  for (int i = 0; i < 2000; ++i) {
    ASSERT_FALSE(random.Chance(0.0f));
    ASSERT_FALSE(random.Chance(-1.0f));
    ASSERT_TRUE(random.Chance(1.0f));
    ASSERT_TRUE(random.Chance(2.0f));
  }
}

TEST(RandomPick, UsesEveryIndexAndOnlyValidOnes) {
  const std::array<std::string, 3> names{"a", "b", "c"};
  Random random(9);
  std::map<std::string, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[random.Pick(std::span<const std::string>(names))];
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [name, count] : seen) EXPECT_NEAR(count, 1000, 200) << name;

  const std::vector<int> one{42};
  EXPECT_EQ(random.Pick(one), 42);
  const std::vector<int> none;
  // An empty list has no element to give back, so Pick throws where an empty Range returns min.
  EXPECT_THROW(random.Pick(none), std::invalid_argument);
}

TEST(RandomPick, DrawsTheSameIndexAsIntegerRange) {
  const std::vector<int> items{0, 1, 2, 3, 4, 5, 6};
  Random a(77), b(77);
  // Each item equals its index, so the picked value shows the index drawn. Equal results all the
  // way also mean both calls use up the same draws.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Pick(items), b.Range(0, 7));
}

}  // namespace
}  // namespace platform
