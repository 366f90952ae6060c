#pragma once

// Procedural motion of a stick figure: each state name gives the joint angles at a time in that
// state; poses blend by interpolating the angles. Angles are radians.

#include <string_view>

#include <glm/vec3.hpp>

namespace render {

struct ArmAngles {
  float raiseForward = 0.0f;   // 0 hanging, pi/2 pointing forward, pi straight up; negative swings back
  float raiseSideways = 0.0f;  // outwards from the body; negative crosses in front of the body
  float elbow = 0.0f;          // 0 straight; positive bends the forearm forward and up
};

struct LegAngles {
  float raiseForward = 0.0f;   // hip: positive swings the thigh forward
  float raiseSideways = 0.0f;  // hip: outwards
  float knee = 0.0f;           // positive bends the shin backwards
};

struct FigureJoints {
  glm::vec3 rootOffset{0.0f};  // pelvis shift from the standing pose, figure space (x right, z forward)
  float rootRoll = 0.0f;       // whole body tipped towards +x (right), about the pelvis
  float rootPitch = 0.0f;      // whole body tipped forwards
  float rootYaw = 0.0f;        // whole body turned to the right
  float lift = 0.0f;           // height of the lowest point above the ground (jumps, dives)
  float spinePitch = 0.0f;     // torso leans forwards
  float spineYaw = 0.0f;       // torso turns to the right over the hips
  float spineRoll = 0.0f;      // torso bends to the right
  float headPitch = 0.0f;      // nods down
  float headYaw = 0.0f;        // turns right
  ArmAngles leftArm, rightArm;
  LegAngles leftLeg, rightLeg;
};

// The figure's joints in `state` at `time` seconds since the state began. Unknown states are idle.
FigureJoints JointsForState(std::string_view state, float time);

// Linear interpolation of every angle and offset; t is clamped to [0, 1].
FigureJoints BlendJoints(const FigureJoints& from, const FigureJoints& to, float t);

// The same pose seen in a mirror across the figure's own x = 0 plane (left and right swapped).
FigureJoints Mirror(const FigureJoints& joints);

// Whether the state is known (not falling back to idle).
bool IsKnownFigureState(std::string_view state);

}  // namespace render
