/*
 * Pure arithmetic for steering the disc: nothing here keeps state or touches the scene, so a
 * result depends on the arguments alone and the calls need no order.
 */
#include "field/FrisbeeSteering.hpp"

#include <cmath>

#include "platform/math/EngineMath.hpp"

namespace game {

float FrisbeeSteering::LocalInfelicity(float infelicity, float c) {
  return platform::math::Lerp(10.0f * infelicity, infelicity, platform::math::Clamp01(c));
}

float FrisbeeSteering::LocalSpeedModifier(float c) {
  // The pieces do not join up: just under 0.5 the result is about 0.7, and from 0.5 it is 1.
  if (c >= 0.5f) return 1.0f;
  if (c >= 0.3f) return 1.0f + (c - 1.0f) * 0.6f;
  return c;
}

glm::vec3 FrisbeeSteering::Step(glm::vec3 position, glm::vec3 target, float travel, float tolerance) {
  const glm::vec3 toTarget = target - position;
  const float distance = glm::length(toTarget);
  // Written as a negated test so that NaN also ends here; it keeps the division below away from
  // zero.
  if (!(distance > 1e-6f)) return position;
  // With distance 1, travel 3 and tolerance 0.5 the overshoot is 2, so the step ends on the
  // target.
  if (travel > distance && travel - distance > tolerance) return target;
  return position + toTarget / distance * travel;
}

float FrisbeeSteering::BentTargetX(float pathX, float handX, float distanceToHand, float bendDistance) {
  const float share = bendDistance > 0.0f ? distanceToHand / bendDistance : 1.0f;
  return platform::math::Lerp(handX, pathX, share);
}

FrisbeeSteering::FinalDive FrisbeeSteering::ChooseFinalDive(float discX, float figureX, float distance,
                                                            float jumpDistance, float minX, float maxX) {
  if (distance > jumpDistance) return FinalDive::None;
  const float n = std::abs(std::abs(discX) - std::abs(figureX));
  if (n > maxX) return FinalDive::Far;
  if (n > minX) return FinalDive::Near;
  return FinalDive::None;
}

}  // namespace game
