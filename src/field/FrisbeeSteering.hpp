#pragma once

#include <glm/glm.hpp>

namespace game {

// The arithmetic of the disc's flight, apart from the scene: how fast it goes and how close it must
// pass each point for a camera spread, one steering step, the bend onto a diving receiver's hand and
// the receiver's choice of dive on the finish throw.
struct FrisbeeSteering {
  // The camera's spread c (thrower-to-receiver distance over its reference distance) slows wide
  // throws down, and lets them pass their points less closely so they still flow.
  // ε = Lerp(10 × infelicity, infelicity, c): 3.5 at c = 0 and 0.35 from c = 1 with the default 0.35.
  static float LocalInfelicity(float infelicity, float c);
  // k = 1 from c = 0.5, 1 + (c − 1) × 0.6 from 0.3 up to 0.5, c below 0.3.
  static float LocalSpeedModifier(float c);

  // One steering step: from `position` straight at `target`, `travel` units. When the step would
  // carry the disc past the target and out of `tolerance` on the far side (a tolerance smaller than
  // half a step), it stops on the target instead, so that a flight can never circle a point forever.
  static glm::vec3 Step(glm::vec3 position, glm::vec3 target, float travel, float tolerance);

  // The x the disc aims at once the receiver has dived: the path's x far out, the hand's x as the
  // disc closes in (the share is distance ÷ bend distance, clamped; a zero bend distance keeps the
  // path's x).
  static float BentTargetX(float pathX, float handX, float distanceToHand, float bendDistance);

  enum class FinalDive { None, Near, Far };
  // The receiver of a finish throw dives once the disc is within `jumpDistance` of him, by how far
  // apart the two stand from the centre line: N = | |disc x| − |figure x| |; far beyond `maxX`, near
  // beyond `minX`, otherwise he waits for it.
  static FinalDive ChooseFinalDive(float discX, float figureX, float distance, float jumpDistance, float minX,
                                   float maxX);
};

}  // namespace game
