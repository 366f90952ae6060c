#pragma once

// Turns a FigurePose into the primitives of a stick figure: joint positions from the blended state
// angles, then capsules and spheres in the outfit's colours.

#include <array>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/RenderFrame.hpp"
#include "render/FigureMotion.hpp"
#include "render/MeshInstance.hpp"

namespace render {

// Joint positions in figure space (origin between the feet, +z forward). Index 0 is the figure's
// left side (-x), 1 its right side.
struct FigureSkeleton {
  glm::vec3 pelvis{0.0f}, neck{0.0f}, head{0.0f};
  glm::quat torsoRotation{1, 0, 0, 0}, headRotation{1, 0, 0, 0};
  std::array<glm::vec3, 2> shoulder{}, elbow{}, hand{};
  std::array<glm::vec3, 2> hip{}, knee{}, ankle{}, toe{};
  std::array<glm::quat, 2> forearmRotation{}, shinRotation{};
};

struct FigureDimensions {
  static constexpr float kHeadRadius = 0.2f;
  static constexpr float kTorsoLength = 0.5f;
  static constexpr float kTorsoRadius = 0.15f;
  static constexpr float kUpperArm = 0.29f;
  static constexpr float kForearm = 0.27f;
  static constexpr float kArmRadius = 0.06f;
  static constexpr float kHandRadius = 0.07f;
  static constexpr float kThigh = 0.42f;
  static constexpr float kShin = 0.42f;
  static constexpr float kLegRadius = 0.075f;
  static constexpr float kAnkleHeight = 0.07f;
  static constexpr float kFootLength = 0.17f;
};

// The blended joint angles of a pose: previous state at its clock to the current one by `blend`.
FigureJoints JointsForPose(const platform::FigurePose& pose);

// Joint positions for the angles, resting on the ground (its lowest point at joints.lift).
FigureSkeleton PoseSkeleton(const FigureJoints& joints);

// The hand frame of the right hand in figure space (the frame FigurePose::held is placed in).
glm::mat4 RightHandFrame(const FigureSkeleton& skeleton);

// The head frame in figure space (the frame FigurePose::worn is placed in): origin at the head's
// centre, +y up through the crown, +z the way the face looks.
glm::mat4 HeadFrame(const FigureSkeleton& skeleton);

// Appends the figure's primitives, in world space, to `out`, and returns its skeleton (figure space).
FigureSkeleton AppendFigureMeshes(const platform::FigurePose& pose, std::vector<MeshInstance>& out);

}  // namespace render
