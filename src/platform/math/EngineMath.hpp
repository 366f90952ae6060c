#pragma once

// Scalar, vector and rotation helpers on GLM with the engine's exact semantics.
// Axes are left-handed: +x right, +y up, +z forward. Angles are in degrees unless a name says
// otherwise. A positive angle about +y turns +z toward +x (clockwise seen from above).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/math/Color.hpp"

namespace platform::math {

// --- Scalars -------------------------------------------------------------------------------------

// v limited to [lo, hi]; lo wins when lo > hi.
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
// v limited to [0, 1].
float Clamp01(float v);
// +1 for v >= 0 (both zeros included), -1 otherwise (NaN included).
float Sign(float v);
// The t in [0, 1] for which Lerp(a, b, t) == v; 0 when a == b.
float InverseLerp(float a, float b, float v);
// current moved toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// t wrapped into [0, length); 0 when length <= 0.
float Repeat(float t, float length);
// True when a and b differ by less than a millionth of the larger magnitude (or 8 float epsilons).
bool Approximately(float a, float b);
// Shortest signed difference target - current in degrees, in [-180, 180].
float DeltaAngle(float current, float target);

// --- Interpolation -------------------------------------------------------------------------------

// a + (b - a) * t with t clamped to [0, 1]; exactly a at t = 0 and exactly b at t = 1.
float Lerp(float a, float b, float t);
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t);  // also Color
// As Lerp, without clamping t.
float LerpUnclamped(float a, float b, float t);
glm::vec2 LerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 LerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t);
// from + (to - from) * u with u = 3t^2 - 2t^3 on t clamped to [0, 1].
float SmoothStep(float from, float to, float t);

// Component-wise lerp of the four components the short way (b negated when dot < 0), clamped t,
// normalised.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
// Spherical interpolation the short way, clamped t, normalised.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Turns the direction of a toward b and interpolates the length linearly (clamped t). Zero-length
// inputs fall back to Lerp; opposite vectors turn about an axis perpendicular to a.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);
// a moved toward b by at most maxDelta in distance, never past it.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// --- Rotations -----------------------------------------------------------------------------------

// Rotation of `degrees` about `axis` (need not be unit); identity for a zero axis.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Rotation from Euler angles in degrees, applied Z, then X, then Y: q = qY * qX * qZ.
glm::quat Euler(const glm::vec3& degrees);
// The Euler angles (degrees, each in [0, 360)) of a rotation, so that Euler(EulerAngles(q)) == q
// up to sign. x comes out in [0, 90] or [270, 360).
glm::vec3 EulerAngles(const glm::quat& q);
// Rotation whose +z points along forward and whose +y is as close to up as possible. Identity for
// a zero forward; when forward is parallel to up, the shortest turn from +z to forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
// Unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
float Angle(const glm::vec3& a, const glm::vec3& b);
// point turned by `degrees` about the line through pivot along axis.
glm::vec3 RotateAround(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& axis, float degrees);
// An object's rotation after turning it by `degrees` about the world axis (pair with the point form).
glm::quat RotateAround(const glm::quat& rotation, const glm::vec3& axis, float degrees);

}  // namespace platform::math
