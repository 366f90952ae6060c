/*
 * Stateless maths helpers for scalars, vectors and quaternions, taking and returning angles in
 * degrees. The linear interpolations share LerpRaw, and the clamped forms limit t before calling
 * it. Angle wrapping rests on Repeat, and the turns given by angle go through AngleAxis. Inputs
 * without a usable direction or range get a defined result instead of a division by zero.
 */
#include "platform/math/EngineMath.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform::math {
namespace {

constexpr float kTinyLength = 1e-6f;

template <class T>
T LerpRaw(const T& a, const T& b, float t) {
  if (t == 1.0f) return b;  // exact end point whatever the rounding of (b - a)
  return a + (b - a) * t;
}

// Any unit vector perpendicular to the unit vector v.
glm::vec3 Perpendicular(const glm::vec3& v) {
  // Crossing with an axis nearly parallel to v would give a vector too short to normalize well, so
  // y replaces x once v leans close to x.
  const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::normalize(glm::cross(v, other));
}

// Shortest rotation taking the unit vector from onto the unit vector to. The axis is made exactly
// perpendicular to from, so that nearly opposite vectors still land on each other.
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 cross = glm::cross(from, to);
  const float cosAngle = glm::dot(from, to);
  const glm::vec3 axis = cross - from * glm::dot(cross, from);
  // Parallel and opposite vectors both leave no axis. The cosine tells them apart: no turn for the
  // same direction, a half turn about any perpendicular for the opposite one.
  if (glm::length(axis) < 1e-7f) {
    if (cosAngle > 0.0f) return glm::identity<glm::quat>();
    return glm::angleAxis(glm::pi<float>(), Perpendicular(from));
  }
  return glm::angleAxis(std::atan2(glm::length(cross), cosAngle), glm::normalize(axis));
}

// Angle in degrees wrapped into [0, 360), with float rounding just below 360 sent to 0.
float WrapDegrees(float degrees) {
  const float wrapped = Repeat(degrees, 360.0f);
  return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}

}  // namespace

float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
float Sign(float v) {
  // Zero counts as positive, so the result is never 0.
  return v >= 0.0f ? 1.0f : -1.0f;
}

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Floor rather than truncation keeps negative input in range: Repeat(-30, 360) is -30 + 360 = 330.
float Repeat(float t, float length) {
  // Written as a negation so that a NaN length is caught along with zero and negative ones.
  if (!(length > 0.0f)) return 0.0f;
  const float r = t - std::floor(t / length) * length;
  // Rounding can land r on length itself or just below 0; both become 0 to keep the result in [0,
  // length).
  return (r >= length || r < 0.0f) ? 0.0f : r;
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  // The tolerance grows with the larger value, and the fixed floor keeps comparisons near zero
  // from demanding exact equality.
  return std::abs(b - a) < std::max(1e-6f * scale, FLT_EPSILON * 8.0f);
}

// Signed shortest turn in (-180, 180]: from 350 to 10, -340 wraps to 20; from 10 to 350, 340
// becomes -20.
float DeltaAngle(float current, float target) {
  const float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float Lerp(float a, float b, float t) {
  return LerpRaw(a, b, Clamp01(t));
}
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
  return LerpRaw(a, b, Clamp01(t));
}
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  return LerpRaw(a, b, Clamp01(t));
}
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
  return LerpRaw(a, b, Clamp01(t));
}
float LerpUnclamped(float a, float b, float t) {
  return LerpRaw(a, b, t);
}
glm::vec2 LerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t) {
  return LerpRaw(a, b, t);
}
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
  return LerpRaw(a, b, t);
}
glm::vec4 LerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t) {
  return LerpRaw(a, b, t);
}

float SmoothStep(float from, float to, float t) {
  const float c = Clamp01(t);
  // Eases in and out: t = 0.25 becomes 0.0625 * 2.5 = 0.15625.
  return LerpRaw(from, to, c * c * (3.0f - 2.0f * c));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  // q and -q are the same rotation; flipping the sign makes the blend take the shorter way round.
  const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
  const float c = Clamp01(t);
  return glm::normalize(a * (1.0f - c) + target * c);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

// Direction and length are interpolated separately: halfway from (2, 0, 0) to (0, 4, 0) points at
// 45 degrees with length 3. A near-zero vector has no direction, so that case falls back to a
// straight blend.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
  const float c = Clamp01(t);
  const float lengthA = glm::length(a);
  const float lengthB = glm::length(b);
  if (lengthA < kTinyLength || lengthB < kTinyLength) return LerpRaw(a, b, c);
  const glm::vec3 from = a / lengthA;
  const glm::quat turn = glm::slerp(glm::identity<glm::quat>(), FromTo(from, b / lengthB), c);
  return glm::normalize(turn * from) * LerpRaw(lengthA, lengthB, c);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 diff = target - current;
  const float distance = glm::length(diff);
  // The zero test still matters when maxDelta is negative, where the first test fails and the
  // division below would be by 0.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + diff / distance * maxDelta;
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  if (glm::length(axis) < kTinyLength) return glm::identity<glm::quat>();
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat Euler(const glm::vec3& degrees) {
  const glm::quat qx = AngleAxis(degrees.x, glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::quat qy = AngleAxis(degrees.y, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat qz = AngleAxis(degrees.z, glm::vec3(0.0f, 0.0f, 1.0f));
  // Applies z first, then x, then y. EulerAngles decomposes this same order, so the two must
  // change together.
  return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& q) {
  // R = Ry * Rx * Rz. GLM matrices are column-major: m[column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the element slightly past 1, where asin would return NaN.
  const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Near x = ±90 the y and z turns share one axis and only their combination is known: Euler(90,
  // 30, 10) reads back as about (90, 20, 0).
  if (std::abs(sinX) < 0.9999995f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);  // gimbal lock: all the turn about y, none about z
  }
  return glm::vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z)));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::length(forward) < kTinyLength) return glm::identity<glm::quat>();
  const glm::vec3 z = glm::normalize(forward);
  const glm::vec3 side = glm::cross(up, z);
  // With up parallel to forward, or zero, the roll is undetermined, so the shortest turn from +z
  // is used.
  if (glm::length(side) < kTinyLength) return FromTo(glm::vec3(0.0f, 0.0f, 1.0f), z);
  const glm::vec3 x = glm::normalize(side);
  // z and x are perpendicular unit vectors, so y needs no normalizing; up only settles the roll.
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const glm::vec3& a, const glm::vec3& b) {
  // Using atan2 needs no unit vectors and stays accurate near 0 and 180, where acos loses
  // precision.
  return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

glm::vec3 RotateAround(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& axis, float degrees) {
  return pivot + AngleAxis(degrees, axis) * (point - pivot);
}

glm::quat RotateAround(const glm::quat& rotation, const glm::vec3& axis, float degrees) {
  // Multiplying on the left turns about the axis in the outer space, not in the rotation's own
  // local space.
  return glm::normalize(AngleAxis(degrees, axis) * rotation);
}

}  // namespace platform::math
