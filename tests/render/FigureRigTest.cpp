/*
 * Checks the stick figure's poses by the positions of its joints. A state name and a time go
 * through JointsForState to give joints, and PoseSkeleton turns these into points in space with y
 * up, z forward and x towards the figure's right. Most tests compare such points between states,
 * times or sides instead of fixing exact coordinates. The later ones cover mirroring, the blend
 * between two states, the coloured meshes built from a pose and the frame of the hand that holds
 * an item.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/FigureRig.hpp"

namespace {

using render::FigureJoints;
using render::FigureSkeleton;
using render::JointsForState;
using render::PoseSkeleton;

// Indices into the skeleton's paired joints, such as hand and knee.
constexpr int kLeft = 0, kRight = 1;

FigureSkeleton Pose(const char* state, float time) {
  return PoseSkeleton(JointsForState(state, time));
}

// Estimates the height of the lowest part of the body. Ankles and head are joint centres, so their
// sizes are taken off; hands and pelvis count as bare points, and knees and elbows are left out. A
// standing figure gives about 0, and a clearly positive result means it is in the air.
float Lowest(const FigureSkeleton& s) {
  return std::min({s.ankle[0].y - render::FigureDimensions::kAnkleHeight,
                   s.ankle[1].y - render::FigureDimensions::kAnkleHeight,
                   s.head.y - render::FigureDimensions::kHeadRadius, s.hand[0].y, s.hand[1].y, s.pelvis.y});
}

TEST(FigureRigTest, StandingFigureHasItsFeetOnTheGroundAndItsHeadOnTop) {
  const FigureSkeleton s = Pose("idle", 0.0f);
  EXPECT_NEAR(s.ankle[kLeft].y, render::FigureDimensions::kAnkleHeight, 0.01f);
  EXPECT_NEAR(s.ankle[kRight].y, render::FigureDimensions::kAnkleHeight, 0.01f);
  EXPECT_GT(s.head.y, 1.6f);
  EXPECT_LT(s.head.y + render::FigureDimensions::kHeadRadius, 2.0f);
  EXPECT_LT(s.shoulder[kLeft].x, 0.0f);
  EXPECT_GT(s.shoulder[kRight].x, 0.0f);
  EXPECT_GT(s.toe[kLeft].z, s.ankle[kLeft].z) << "feet point forward (+z)";
}

TEST(FigureRigTest, RunningSwingsLegsAndArmsInOppositePhase) {
  const float quarter = 0.25f / 1.55f;  // a quarter of the running cycle
  const FigureSkeleton a = Pose("run", quarter);
  // The margin of 0.3 demands a real stride, so a pose with the legs nearly together fails.
  EXPECT_GT(a.knee[kLeft].z, a.knee[kRight].z + 0.3f);
  EXPECT_LT(a.hand[kLeft].z, a.hand[kRight].z) << "left arm back while the left leg is forward";
  // Half a cycle after the first sample, the legs have changed places.
  const FigureSkeleton b = Pose("run", 3.0f * quarter);
  EXPECT_GT(b.knee[kRight].z, b.knee[kLeft].z + 0.3f);
  // The cycle repeats.
  const FigureSkeleton c = Pose("run", quarter + 1.0f / 1.55f);
  EXPECT_NEAR(c.knee[kLeft].z, a.knee[kLeft].z, 1e-3f);
}

TEST(FigureRigTest, JogIsASmallerStrideThanRun) {
  const FigureSkeleton run = Pose("run", 0.25f / 1.55f);
  // Each gait is sampled at a quarter of its own cycle, 0.161 s for the run and 0.2 s for the jog,
  // so the strides are compared at the same phase.
  const FigureSkeleton jog = Pose("jog", 0.25f / 1.25f);
  EXPECT_LT(jog.knee[kLeft].z - jog.knee[kRight].z, run.knee[kLeft].z - run.knee[kRight].z);
}

TEST(FigureRigTest, DivesEndLyingOnTheGroundToTheirSide) {
  const FigureSkeleton right = Pose("diveRight", 1.0f);
  EXPECT_GT(right.head.x, 0.8f);
  EXPECT_LT(right.head.y, 0.5f);
  // The tolerance lets the lying body float above or sink into the ground by up to 0.08.
  EXPECT_NEAR(Lowest(right), 0.0f, 0.08f);
  const FigureSkeleton left = Pose("diveLeft", 1.0f);
  EXPECT_LT(left.head.x, -0.8f);
  // Equal head heights show that the two dives mirror each other and differ only in side.
  EXPECT_NEAR(left.head.y, right.head.y, 1e-4f);
  // In the middle of the flight nothing touches the ground.
  EXPECT_GT(Lowest(Pose("diveRight", 0.28f)), 0.2f);
}

TEST(FigureRigTest, AimPosesHoldTheRightHandOutToTheirSide) {
  const FigureSkeleton right = Pose("aimRight", 0.0f);
  EXPECT_GT(right.hand[kRight].x, right.shoulder[kRight].x + 0.2f);
  const FigureSkeleton left = Pose("aimLeft", 0.0f);
  // The right hand has crossed the middle of the body, since its own side is positive x.
  EXPECT_LT(left.hand[kRight].x, 0.0f) << "backhand: the disc drawn across the body";
}

TEST(FigureRigTest, ThrowsReleaseForwardAndSettleBackToStanding) {
  const FigureSkeleton start = Pose("throw", 0.0f);
  const FigureSkeleton release = Pose("throw", 0.3f);
  EXPECT_GT(release.hand[kRight].z, start.hand[kRight].z + 0.3f);
  const FigureSkeleton settled = Pose("throw", 2.0f);
  // Idle is taken at the same 2.0 s, so any motion of the idle pose over time cancels out of the
  // comparison.
  const FigureSkeleton idle = Pose("idle", 2.0f);
  EXPECT_NEAR(glm::distance(settled.hand[kRight], idle.hand[kRight]), 0.0f, 1e-4f);
}

TEST(FigureRigTest, VictoryRaisesBothHandsAboveTheHeadAndHops) {
  const FigureSkeleton s = Pose("victory", 0.1f);
  EXPECT_GT(s.hand[kLeft].y, s.head.y);
  EXPECT_GT(s.hand[kRight].y, s.head.y);
  // Even the lowest part is off the ground at 0.1 s, which shows the hop.
  EXPECT_GT(Lowest(s), 0.1f);
}

TEST(FigureRigTest, SadHangsTheHeadForward) {
  const FigureSkeleton sad = Pose("sad", 0.0f), idle = Pose("idle", 0.0f);
  EXPECT_LT(sad.head.y, idle.head.y - 0.1f);
  // Lower and further forward together mean the head is bent over, not merely that the whole
  // figure has sunk.
  EXPECT_GT(sad.head.z, idle.head.z + 0.2f);
}

TEST(FigureRigTest, UnknownStatesStandIdle) {
  EXPECT_FALSE(render::IsKnownFigureState("moonwalk"));
  EXPECT_TRUE(render::IsKnownFigureState("sideStepLeft"));
  const FigureSkeleton unknown = Pose("moonwalk", 0.7f), idle = Pose("idle", 0.7f);
  // Exact equality is intended: an unknown name must give the very pose of idle at that time, not
  // just a similar one.
  EXPECT_EQ(unknown.hand[kLeft], idle.hand[kLeft]);
  EXPECT_EQ(unknown.head, idle.head);
}

TEST(FigureRigTest, SideStepsLeanTowardsTheirDirection) {
  const FigureSkeleton right = Pose("sideStepRight", 0.11f), left = Pose("sideStepLeft", 0.11f);
  // The right foot of one step and the left foot of the other must be mirror images about x = 0.
  EXPECT_NEAR(right.ankle[kRight].x, -left.ankle[kLeft].x, 1e-4f);
  // Both sides measure how far a foot stands outside its hip, so the leg on the side of the step
  // must reach out further than the other.
  EXPECT_GT(right.ankle[kRight].x - right.hip[kRight].x, right.hip[kLeft].x - right.ankle[kLeft].x);
}

TEST(FigureRigTest, MirroringTwiceGivesThePoseBack) {
  const FigureJoints j = JointsForState("throwLeft", 0.2f);
  const FigureSkeleton once = PoseSkeleton(j);
  const FigureSkeleton twice = PoseSkeleton(render::Mirror(render::Mirror(j)));
  // Compared without a tolerance, so mirroring may swap and negate values but must not round them.
  EXPECT_EQ(once.hand[kRight], twice.hand[kRight]);
  const FigureSkeleton mirrored = PoseSkeleton(render::Mirror(j));
  // Mirroring moves the right hand's pose to the left hand with x negated.
  EXPECT_NEAR(mirrored.hand[kLeft].x, -once.hand[kRight].x, 1e-4f);
}

TEST(FigureRigTest, BlendRunsFromThePreviousStateToTheCurrentOne) {
  platform::FigurePose pose;
  pose.previousState = "idle";
  pose.previousStateTime = 0.5f;
  pose.state = "victory";
  pose.stateTime = 0.1f;
  const FigureSkeleton idle = PoseSkeleton(JointsForState("idle", 0.5f));
  const FigureSkeleton victory = PoseSkeleton(JointsForState("victory", 0.1f));
  pose.blend = 0.0f;
  // Blend 0 must show only the previous state at its own time, although the new state is already
  // set.
  EXPECT_NEAR(glm::distance(PoseSkeleton(render::JointsForPose(pose)).hand[kLeft], idle.hand[kLeft]), 0.0f,
              1e-5f);
  pose.blend = 1.0f;
  EXPECT_NEAR(glm::distance(PoseSkeleton(render::JointsForPose(pose)).hand[kLeft], victory.hand[kLeft]), 0.0f,
              1e-5f);
  pose.blend = 0.5f;
  const float halfway = PoseSkeleton(render::JointsForPose(pose)).hand[kLeft].y;
  // Strictly between the two heights, so the blend may neither jump to one end nor overshoot.
  EXPECT_GT(halfway, std::min(idle.hand[kLeft].y, victory.hand[kLeft].y));
  EXPECT_LT(halfway, std::max(idle.hand[kLeft].y, victory.hand[kLeft].y));
  pose.blend = 7.0f;  // out of range counts as done
  EXPECT_NEAR(glm::distance(PoseSkeleton(render::JointsForPose(pose)).hand[kLeft], victory.hand[kLeft]), 0.0f,
              1e-5f);
}

TEST(FigureRigTest, MeshesWearTheOutfitAndMoveWithTheFigure) {
  platform::FigurePose pose;
  // Placed away from the origin, so a mesh that ignores the figure's world matrix fails the
  // position checks below.
  pose.world = glm::translate(glm::mat4(1.0f), {10, 0, 20});
  std::vector<render::MeshInstance> bare;
  render::AppendFigureMeshes(pose, bare);
  pose.outfit.shirt = platform::Color{0, 0, 1, 1};
  pose.outfit.shorts = platform::Color{0, 1, 0, 1};
  pose.outfit.boots = platform::Color{1, 0, 0, 1};
  pose.outfit.cap = platform::Color{1, 1, 0, 1};
  pose.outfit.gloves = platform::Color{1, 0, 1, 1};
  std::vector<render::MeshInstance> dressed;
  render::AppendFigureMeshes(pose, dressed);
  // Some garments must add meshes of their own instead of only recolouring the body.
  EXPECT_GT(dressed.size(), bare.size());
  // Counts meshes of exactly this colour. Each garment above has a different colour, so a count
  // belongs to one garment.
  auto uses = [&dressed](platform::Color c) {
    return std::count_if(dressed.begin(), dressed.end(),
                         [&](const render::MeshInstance& m) { return m.color == c; });
  };
  EXPECT_EQ(uses({1, 0, 1, 1}), 2) << "two gloved hands";
  EXPECT_GE(uses({1, 0, 0, 1}), 2) << "two boots";
  EXPECT_GE(uses({1, 1, 0, 1}), 1) << "a cap";
  EXPECT_GE(uses({0, 0, 1, 1}), 3) << "shirt and sleeves";
  for (const render::MeshInstance& m : dressed) {
    // Column 3 of the world matrix holds the translation, which is where the mesh is placed.
    const glm::vec3 at(m.world[3]);
    EXPECT_NEAR(at.x, 10.0f, 1.2f);
    EXPECT_NEAR(at.z, 20.0f, 1.2f);
    EXPECT_TRUE(std::isfinite(at.y));
  }
}

TEST(FigureRigTest, TheHeldItemSitsInTheRightHand) {
  const FigureSkeleton s = Pose("aimRight", 0.0f);
  const glm::mat4 hand = render::RightHandFrame(s);
  const glm::vec3 origin(hand[3]);
  // The frame's origin is the hand joint itself, copied without rounding.
  EXPECT_EQ(origin, s.hand[kRight]);
  // The frame is a rotation: unit axes at right angles.
  EXPECT_NEAR(glm::length(glm::vec3(hand[0])), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::vec3(hand[0]), glm::vec3(hand[2])), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::vec3(hand[1]), glm::vec3(hand[2])), 0.0f, 1e-4f);
  // Fingers (+z) continue the forearm.
  EXPECT_GT(glm::dot(glm::vec3(hand[2]), glm::normalize(s.hand[kRight] - s.elbow[kRight])), 0.99f);
}

}  // namespace
