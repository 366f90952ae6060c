/*
 * Checks the rotation helpers, which take degrees in a space with x right, y up and z forward,
 * mostly by turning known axes and looking at where they land. Rotations are compared by their
 * effect or through SameRotation, since one turn has two quaternions and many Euler triples. Near
 * and SameRotation return an AssertionResult, so a failure prints both values. The define must
 * stand before the first glm header, or the experimental string_cast header refuses to compile.
 */
#define GLM_ENABLE_EXPERIMENTAL  // glm::to_string for failure messages

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtx/string_cast.hpp>

#include "platform/math/EngineMath.hpp"

namespace platform::math {
namespace {

const glm::vec3 kRight(1, 0, 0), kUp(0, 1, 0), kForward(0, 0, 1);

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
  // A NaN length already compares false with the tolerance; the second test states outright that
  // NaN is a failure.
  if (glm::length(actual - expected) <= tolerance && !glm::any(glm::isnan(actual))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << glm::to_string(actual) << " != " << glm::to_string(expected);
}

// Same rotation: q and -q are the same turn.
::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected) {
  // For unit quaternions the dot product is the cosine of half the angle between the two turns,
  // and abs makes q and -q equal. The limit of 1 - 1e-5 lets through a difference of about half a
  // degree.
  const float d = std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
  if (d > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << glm::to_string(actual) << " != " << glm::to_string(expected);
}

float TurnDegrees(const glm::quat& q) {
  // w is the cosine of half the turn: 0.7071 gives 45 and so 90 degrees. abs picks the shorter way
  // round, and min keeps a w rounded slightly above 1 from making acos return NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
}

TEST(MathRotation, PositiveAnglesFollowTheLeftHandedConvention) {
  struct Case {
    glm::vec3 axis, in, out;
  };
  const Case cases[] = {
      {kUp, kForward, kRight},                 // about +y: +z turns toward +x (clockwise from above)
      {kUp, kRight, -kForward},                //
      {kRight, kForward, -kUp},                // about +x: forward pitches down
      {kRight, kUp, kForward},                 //
      {kForward, kRight, kUp},                 // about +z: right rolls up
      {glm::vec3(0, 5, 0), kForward, kRight},  // the axis need not be unit
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(AngleAxis(90.0f, c.axis) * c.in, c.out)) << glm::to_string(c.axis);
  }
  EXPECT_TRUE(Near(AngleAxis(-90.0f, kUp) * kForward, -kRight));
  // A zero axis has no direction, so the result is no turn at all rather than NaN.
  EXPECT_TRUE(SameRotation(AngleAxis(30.0f, glm::vec3(0)), glm::identity<glm::quat>()));
}

TEST(MathRotation, EulerAppliesZThenXThenY) {
  struct Case {
    glm::vec3 degrees, in, out;
  };
  // Vectors are picked so that a wrong order shows. In the first row, turning Y before X would
  // take forward to right, which X then leaves alone, and the result would be right instead of
  // down.
  const Case cases[] = {
      {{90, 90, 0}, kForward, -kUp},    // X takes forward down, Y leaves down alone
      {{0, 90, 90}, kRight, kUp},       // Z takes right up, Y leaves up alone
      {{90, 0, 90}, kRight, kForward},  // Z takes right up, X takes up forward
      {{0, 90, 0}, kForward, kRight},  {{0, 0, 0}, kForward, kForward},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Euler(c.degrees) * c.in, c.out)) << glm::to_string(c.degrees);
  }
}

TEST(MathRotation, EulerAnglesRoundTripsOrdinaryAngles) {
  // The X angles stay below 90 or above 270, up to 89 and 271. Past those poles the same turn
  // comes back as a different triple, which the next test covers.
  const glm::vec3 cases[] = {
      {0, 0, 0},      {30, 45, 60}, {10, 200, 350}, {300, 10, 20}, {89, 10, 10},   {271, 359, 1},
      {0, 359.5f, 0}, {45, 0, 0},   {0, 0, 270},    {5, 180, 180}, {60, 300, 120},
  };
  for (const auto& degrees : cases) {
    const glm::vec3 back = EulerAngles(Euler(degrees));
    EXPECT_TRUE(Near(back, degrees, 2e-3f)) << glm::to_string(degrees);
  }
  EXPECT_TRUE(Near(EulerAngles(Euler({-10, -20, -30})), {350, 340, 330}, 2e-3f))
      << "negatives wrap to [0, 360)";
  // 735 degrees is two full turns and 15 more, and only the 15 come back.
  EXPECT_TRUE(Near(EulerAngles(Euler({0, 720 + 15, 0})), {0, 15, 0}, 2e-3f));
}

TEST(MathRotation, EulerAnglesOfAnyRotationRebuildsIt) {
  // Angles past the poles and at the gimbal lock come back as another triple for the same turn.
  const glm::vec3 cases[] = {{120, 0, 0}, {90, 30, 0},   {270, 30, 40},
                             {90, 0, 45}, {180, 90, 90}, {200, 100, 300}};
  for (const auto& degrees : cases) {
    // The numbers may differ from the input: {120, 0, 0} is the same turn as {60, 180, 180}. So
    // the range is checked, with 360 itself excluded, and then the rebuilt rotation, but not the
    // triple.
    const glm::vec3 angles = EulerAngles(Euler(degrees));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(angles[i], 0.0f) << glm::to_string(degrees);
      EXPECT_LT(angles[i], 360.0f) << glm::to_string(degrees);
    }
    EXPECT_TRUE(SameRotation(Euler(angles), Euler(degrees))) << glm::to_string(degrees);
  }
  for (int i = 0; i < 200; ++i) {  // a spread of rotations from all around the sphere
    // A different step on each axis keeps the three angles from moving together, and the large
    // values also cover many full turns.
    const glm::vec3 degrees(i * 37.0f, i * 71.0f, i * 113.0f);
    EXPECT_TRUE(SameRotation(Euler(EulerAngles(Euler(degrees))), Euler(degrees))) << glm::to_string(degrees);
  }
}

TEST(MathRotation, LookRotationPointsForwardAndKeepsUpright) {
  // Several directions are not unit length, so the function must normalize them itself.
  const glm::vec3 cases[] = {kForward, kRight, -kRight, -kForward, {1, 0, 1}, {0, 2, 5}, {-3, -1, 0.5f}};
  for (const auto& forward : cases) {
    const glm::quat q = LookRotation(forward);
    EXPECT_TRUE(Near(q * kForward, glm::normalize(forward))) << glm::to_string(forward);
    // A right axis that stays level means no roll, but a view turned upside down has one too, so
    // the next check on the up axis is needed.
    EXPECT_NEAR((q * kRight).y, 0.0f, 1e-5f) << "no roll: " << glm::to_string(forward);
    EXPECT_GT((q * kUp).y, 0.0f) << "stays upright: " << glm::to_string(forward);
  }
  EXPECT_TRUE(SameRotation(LookRotation(kForward), glm::identity<glm::quat>()));
  EXPECT_TRUE(SameRotation(LookRotation(kRight), AngleAxis(90.0f, kUp)));
  EXPECT_TRUE(SameRotation(LookRotation(-kForward), AngleAxis(180.0f, kUp)));
  EXPECT_TRUE(Near(LookRotation(kForward, kRight) * kUp, kRight)) << "a custom up rolls the view";
}

TEST(MathRotation, LookRotationDegenerateInputsGiveNoNaN) {
  EXPECT_TRUE(SameRotation(LookRotation(glm::vec3(0)), glm::identity<glm::quat>()));
  // Forward along the up vector leaves the right axis undetermined, so these lines ask only that
  // forward ends up where it should.
  EXPECT_TRUE(Near(LookRotation(kUp) * kForward, kUp));
  EXPECT_TRUE(Near(LookRotation(-kUp) * kForward, -kUp));
  EXPECT_TRUE(Near(LookRotation(kForward, glm::vec3(0)) * kForward, kForward));
  EXPECT_TRUE(Near(EulerAngles(LookRotation(kUp)), {270, 0, 0}, 1e-3f)) << "looking up is a pitch of -90";
}

TEST(MathRotation, AngleBetweenVectors) {
  struct Case {
    glm::vec3 a, b;
    float degrees;
  };
  // Length must not matter, and a zero vector gives 0. The last row is an angle of 1e-4 radians,
  // whose cosine rounds to 1 in a float, so a plain acos of the dot product would return 0 and
  // miss the tolerance.
  const Case cases[] = {
      {kRight, kUp, 90},
      {kRight, kRight * 3.0f, 0},
      {kRight, -kRight, 180},
      {kRight, {1, 1, 0}, 45},
      {kRight, glm::vec3(0), 0},
      {glm::vec3(0), glm::vec3(0), 0},
      {{1, 0, 0}, {1, 1e-4f, 0}, 0.005729578f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Angle(c.a, c.b), c.degrees, 1e-4f) << glm::to_string(c.a) << " " << glm::to_string(c.b);
  }
}

TEST(MathRotation, RotateAroundMovesThePointAndTurnsAboutTheWorldAxis) {
  EXPECT_TRUE(Near(RotateAround(kRight, glm::vec3(0), kUp, 90.0f), -kForward));
  // The offset from the pivot, (0, 0, 1), turns to (1, 0, 0); adding the pivot back gives (2, 0,
  // 1).
  EXPECT_TRUE(Near(RotateAround({1, 0, 2}, {1, 0, 1}, kUp, 90.0f), {2, 0, 1}));
  // The part of the offset along the axis is kept: the height of 5 stays while z goes from 1 in
  // front of the pivot to 1 behind it.
  EXPECT_TRUE(Near(RotateAround({1, 5, 2}, {1, 0, 1}, kUp, 180.0f), {1, 5, 0}));
  EXPECT_TRUE(Near(RotateAround({3, 3, 3}, {3, 3, 3}, kRight, 77.0f), {3, 3, 3}));

  const glm::quat rolled = Euler({0, 0, 90});  // right now points up
  // The object's right axis points up after the roll, and a turn about the world's x takes up to
  // forward. A turn about the object's own right axis would have left it pointing up.
  const glm::quat turned = RotateAround(rolled, kRight, 90.0f);
  EXPECT_TRUE(Near(turned * kRight, kForward)) << "the axis is the world's, not the object's";
  EXPECT_NEAR(glm::length(turned), 1.0f, 1e-6f);
}

TEST(MathRotation, QuaternionLerpIsComponentWiseTheShortWay) {
  const glm::quat identity = glm::identity<glm::quat>();
  const glm::quat quarter = AngleAxis(90.0f, kUp);
  // Component-wise interpolation lags behind slerp in the first half: 21.598 degrees, not 22.5.
  EXPECT_NEAR(TurnDegrees(Lerp(identity, quarter, 0.25f)), 21.5982f, 1e-3f);
  // Slerp turns at a constant rate, so a quarter of the way through 90 degrees is 22.5.
  EXPECT_NEAR(TurnDegrees(Slerp(identity, quarter, 0.25f)), 22.5f, 1e-3f);
  // Blending the components alone would give a length of about 0.943 here, so Lerp has to
  // normalize its result.
  EXPECT_NEAR(glm::length(Lerp(identity, quarter, 0.25f)), 1.0f, 1e-6f);

  // -quarter is the same turn; both must go the 45-degree way round, not the 315-degree way.
  EXPECT_TRUE(SameRotation(Lerp(identity, -quarter, 0.5f), AngleAxis(45.0f, kUp)));
  EXPECT_TRUE(SameRotation(Slerp(identity, -quarter, 0.5f), AngleAxis(45.0f, kUp)));

  // Values of t outside 0 to 1 are clamped, so both functions stop at the ends instead of turning
  // further.
  for (float t : {-1.0f, 0.0f}) {
    EXPECT_TRUE(SameRotation(Lerp(identity, quarter, t), identity)) << t;
    EXPECT_TRUE(SameRotation(Slerp(identity, quarter, t), identity)) << t;
  }
  for (float t : {1.0f, 4.0f}) {
    EXPECT_TRUE(SameRotation(Lerp(identity, quarter, t), quarter)) << t;
    EXPECT_TRUE(SameRotation(Slerp(identity, quarter, t), quarter)) << t;
  }
  // The usual slerp formula divides by the sine of the angle between the inputs, which is 0 for
  // equal ones, so they need a path of their own.
  EXPECT_TRUE(SameRotation(Slerp(quarter, quarter, 0.3f), quarter));
}

TEST(MathRotation, VectorSlerpTurnsDirectionAndLerpsLength) {
  struct Case {
    glm::vec3 a, b;
    float t;
    glm::vec3 expected;
  };
  const float h = std::sqrt(0.5f);
  // Direction and length are interpolated apart. In the first row the direction is halfway through
  // 90 degrees, (h, 0, h), and the length is halfway from 1 to 2, so 1.5.
  const Case cases[] = {
      {kRight, kForward * 2.0f, 0.5f, glm::vec3(h, 0, h) * 1.5f},
      {kRight, kForward, 0.0f, kRight},
      {kRight, kForward * 3.0f, 1.0f, kForward * 3.0f},
      {kRight, kForward * 3.0f, 2.0f, kForward * 3.0f},  // clamped
      {kRight, kForward * 3.0f, -1.0f, kRight},          // clamped
      {kRight, kRight * 3.0f, 0.5f, kRight * 2.0f},      // same direction
      {glm::vec3(0), kForward * 4.0f, 0.25f, kForward},  // zero length: linear
      {kUp * 4.0f, glm::vec3(0), 0.25f, kUp * 3.0f},
      {glm::vec3(0), glm::vec3(0), 0.5f, glm::vec3(0)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Slerp(c.a, c.b, c.t), c.expected))
        << glm::to_string(c.a) << " " << glm::to_string(c.b) << " " << c.t;
  }
  // A straight lerp would be at about 18.4 degrees here, so this tells the two apart.
  EXPECT_NEAR(Angle(kRight, Slerp(kRight, kForward, 0.25f)), 22.5f, 1e-3f);
}

TEST(MathRotation, VectorSlerpOfOppositeVectorsTurnsThroughAPerpendicular) {
  // Opposite vectors have no single plane to turn in. The pairs differ in length and lie on and
  // off the axes, so one fixed perpendicular would not do for all three.
  const glm::vec3 pairs[][2] = {{kRight, -kRight * 3.0f}, {kUp, -kUp}, {{1, 2, 3}, {-2, -4, -6}}};
  for (const auto& pair : pairs) {
    const glm::vec3 a = pair[0], b = pair[1];
    const glm::vec3 half = Slerp(a, b, 0.5f);
    ASSERT_FALSE(glm::any(glm::isnan(half))) << glm::to_string(a);
    // Which perpendicular is taken is left open; the test asks only for a right angle to the
    // start.
    EXPECT_NEAR(glm::dot(glm::normalize(half), glm::normalize(a)), 0.0f, 1e-5f) << glm::to_string(a);
    // The length is still interpolated evenly: for lengths 1 and 3 it is 2 at the halfway point.
    EXPECT_NEAR(glm::length(half), (glm::length(a) + glm::length(b)) / 2.0f, 1e-4f);
    EXPECT_TRUE(Near(Slerp(a, b, 1.0f), b, 1e-4f));
  }
}

}  // namespace
}  // namespace platform::math
