/*
 * Checks the scalar, vector and colour helpers of EngineMath.hpp against worked values. Each test
 * stands alone and shares no state; the larger ones walk a table of inputs and expected results,
 * with a trace or streamed value naming the failing row. Exact comparison is used where a result
 * must be hit bit for bit, such as an end point, and a tolerance where rounding is allowed. Much
 * of the weight is on edges: t outside 0 to 1, reversed or empty ranges, negative zero and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/math/EngineMath.hpp"

namespace platform::math {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct LerpCase {
  float a, b, t, clamped, unclamped;
};

TEST(MathLerp, FloatClampsTAndHitsEndsExactly) {
  // The 1e8 to 0.1 row rules out computing a + (b - a) * t at t = 1: in float, 0.1 - 1e8 rounds to
  // -1e8, so the sum would be 0 instead of 0.1.
  const LerpCase cases[] = {
      {0.0f, 10.0f, 0.0f, 0.0f, 0.0f},   {0.0f, 10.0f, 0.25f, 2.5f, 2.5f},  {0.0f, 10.0f, 1.0f, 10.0f, 10.0f},
      {0.0f, 10.0f, -0.5f, 0.0f, -5.0f}, {0.0f, 10.0f, 1.5f, 10.0f, 15.0f}, {10.0f, 0.0f, 0.25f, 7.5f, 7.5f},
      {-4.0f, 4.0f, 0.5f, 0.0f, 0.0f},   {3.0f, 3.0f, 0.7f, 3.0f, 3.0f},    {0.1f, 1e8f, 1.0f, 1e8f, 1e8f},
      {1e8f, 0.1f, 1.0f, 0.1f, 0.1f},    {0.1f, 0.7f, 1.0f, 0.7f, 0.7f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " -> " + std::to_string(c.b) + " at " + std::to_string(c.t));
    EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.clamped);
    EXPECT_FLOAT_EQ(LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    // EXPECT_FLOAT_EQ lets a few units in the last place through, so the ends are compared again
    // with no tolerance. Rows with t beyond the range count as ends too.
    if (c.t >= 1.0f) {
      EXPECT_EQ(Lerp(c.a, c.b, c.t), c.b) << "the end point must be exact";
    }
    if (c.t <= 0.0f) {
      EXPECT_EQ(Lerp(c.a, c.b, c.t), c.a) << "the start point must be exact";
    }
  }
}

TEST(MathLerp, VectorsAndColoursClampPerCall) {
  EXPECT_EQ(Lerp(glm::vec2(0, 0), glm::vec2(2, 4), 0.5f), glm::vec2(1, 2));
  EXPECT_EQ(Lerp(glm::vec2(0, 0), glm::vec2(2, 4), 3.0f), glm::vec2(2, 4));
  EXPECT_EQ(Lerp(glm::vec3(1, 2, 3), glm::vec3(3, 2, 1), -1.0f), glm::vec3(1, 2, 3));
  EXPECT_EQ(Lerp(glm::vec3(1, 2, 3), glm::vec3(3, 2, 1), 0.5f), glm::vec3(2, 2, 2));
  EXPECT_EQ(LerpUnclamped(glm::vec3(0, 0, 0), glm::vec3(1, 2, 3), 2.0f), glm::vec3(2, 4, 6));
  EXPECT_EQ(LerpUnclamped(glm::vec2(0, 0), glm::vec2(1, -1), -1.0f), glm::vec2(-1, 1));
  const Color black(0, 0, 0, 1), white(1, 1, 1, 0);
  EXPECT_EQ(Lerp(black, white, 0.25f), Color(0.25f, 0.25f, 0.25f, 0.75f));
  EXPECT_EQ(Lerp(black, white, 7.0f), white);
  // Colours are not saturated when extrapolating: alpha runs from 1 to 0, so at t = 2 it is 1 + (0
  // - 1) * 2 = -1.
  EXPECT_EQ(LerpUnclamped(black, white, 2.0f), Color(2, 2, 2, -1));
}

TEST(MathSmoothStep, UsesTheCubicOnClampedT) {
  struct Case {
    float from, to, t, expected;
  };
  // The cubic is t * t * (3 - 2t): at 0.25 it gives 0.0625 * 2.5 = 0.15625, so 10 to 20 yields
  // 11.5625. Here t is the fraction of the way, not a value lying between from and to.
  const Case cases[] = {
      {0, 1, 0.0f, 0.0f},        {0, 1, 0.25f, 0.15625f}, {0, 1, 0.5f, 0.5f}, {0, 1, 0.75f, 0.84375f},
      {0, 1, 1.0f, 1.0f},        {0, 1, -2.0f, 0.0f},     {0, 1, 9.0f, 1.0f}, {10, 20, 0.25f, 11.5625f},
      {20, 10, 0.25f, 18.4375f}, {-1, 1, 0.5f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " at " + std::to_string(c.t));
    EXPECT_FLOAT_EQ(SmoothStep(c.from, c.to, c.t), c.expected);
  }
}

TEST(MathScalar, SignTreatsBothZerosAsPositive) {
  // Negative zero compares equal to zero, so it lands on the positive side. NaN fails every
  // ordered comparison, and the table fixes its answer as -1.
  const std::pair<float, float> cases[] = {
      {5.0f, 1.0f},
      {0.0f, 1.0f},
      {-0.0f, 1.0f},
      {1e-30f, 1.0f},
      {-1e-30f, -1.0f},
      {-7.0f, -1.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
      {-std::numeric_limits<float>::infinity(), -1.0f},
      {kNaN, -1.0f},
  };
  for (const auto& [v, sign] : cases) EXPECT_EQ(Sign(v), sign) << v;
}

TEST(MathScalar, ClampAndInverseLerp) {
  EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Clamp(2.0f, 0.0f, 3.0f), 2.0f);
  EXPECT_EQ(Clamp(7, 1, 4), 4);
  EXPECT_EQ(Clamp(-7, 1, 4), 1);
  // Testing the upper bound first and returning at once would give 1 here. std::clamp leaves a
  // reversed range undefined, so it can't simply stand in for Clamp.
  EXPECT_EQ(Clamp(2, 5, 1), 5) << "a reversed range is defined: the lower bound wins";
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Clamp01(0.3f), 0.3f);

  EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(20, 10, 15), 0.5f);
  // Both differences are negative on a reversed range: (12 - 20) / (10 - 20) = 0.8.
  EXPECT_FLOAT_EQ(InverseLerp(20, 10, 12), 0.8f);
  EXPECT_EQ(InverseLerp(10, 20, 30), 1.0f);
  EXPECT_EQ(InverseLerp(10, 20, 0), 0.0f);
  EXPECT_EQ(InverseLerp(4, 4, 4), 0.0f) << "an empty range must not divide by zero";
}

TEST(MathScalar, MoveTowardsStopsAtTheTarget) {
  EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(MoveTowards(10.0f, 10.0f, 3.0f), 10.0f);

  // The target is 5 units away, so a step of 1 covers a fifth of each component: 0.6 and 0.8.
  const glm::vec3 from(0, 0, 0), to(3, 4, 0);
  const glm::vec3 step = MoveTowards(from, to, 1.0f);
  EXPECT_NEAR(step.x, 0.6f, 1e-6f);
  EXPECT_NEAR(step.y, 0.8f, 1e-6f);
  EXPECT_EQ(MoveTowards(from, to, 5.0f), to);
  EXPECT_EQ(MoveTowards(from, to, 50.0f), to);
  // With no distance left, normalising the direction would divide zero by zero, and the NaN result
  // would compare unequal.
  EXPECT_EQ(MoveTowards(to, to, 1.0f), to);
}

TEST(MathScalar, RepeatWrapsIntoHalfOpenRange) {
  struct Case {
    float t, length, expected;
  };
  // Negative input wraps upward, so -1 in a length of 3 gives 2. For -1e-9 in 360, adding the
  // length rounds to 360 itself, which lies outside the half-open range, so 0 is expected. A zero
  // or negative length gives 0.
  const Case cases[] = {
      {0.0f, 3.0f, 0.0f},  {2.5f, 3.0f, 2.5f},  {3.0f, 3.0f, 0.0f},     {7.0f, 3.0f, 1.0f},
      {-1.0f, 3.0f, 2.0f}, {-3.0f, 3.0f, 0.0f}, {-1e-9f, 360.0f, 0.0f}, {725.0f, 360.0f, 5.0f},
      {5.0f, 0.0f, 0.0f},  {5.0f, -2.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.t) + " mod " + std::to_string(c.length));
    const float r = Repeat(c.t, c.length);
    EXPECT_NEAR(r, c.expected, 1e-4f);
    if (c.length > 0.0f) {
      EXPECT_GE(r, 0.0f);
      EXPECT_LT(r, c.length);
    }
  }
}

TEST(MathScalar, DeltaAngleIsTheShortWay) {
  struct Case {
    float current, target, expected;
  };
  // The difference is wrapped by whole turns: 10 - 350 = -340 becomes 20, and 181 becomes -179.
  // Exactly half a turn stays +180.
  const Case cases[] = {
      {0, 90, 90},   {90, 0, -90}, {350, 10, 20}, {10, 350, -20},
      {0, 180, 180}, {0, 720, 0},  {-30, 30, 60}, {0, 181, -179},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " " << c.target;
}

TEST(MathScalar, ApproximatelyIsRelativeWithAnAbsoluteFloor) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Approximately(0.0f, 1e-7f));
  EXPECT_FALSE(Approximately(0.0f, 1e-5f));
  // At 1e6 the tolerance must lie between 0.5 and 2, while near zero it must lie between 1e-7 and
  // 1e-5; neither a fixed nor a purely relative bound meets both.
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Approximately(kNaN, kNaN));
}

}  // namespace
}  // namespace platform::math
