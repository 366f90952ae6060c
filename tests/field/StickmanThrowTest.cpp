// The holder's aim pose, the throw's wind-up and release on the shipped clips, and the one-time
// recovery of a throw whose release never came.

#include <gtest/gtest.h>

#include <ostream>

#include "field/Frisbee.hpp"
#include "field/LineManager.hpp"
#include "field/StickmanWorld.hpp"

namespace {

using figures_test::FigureWorld;
using figures_test::kFrame;

// A holder at the origin, a receiver 9 units up the field and one more zone beyond (so the throw is
// not the finish throw); the holder holds the disc and the finger is down.
class HolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    line = &world.data->Single<game::LineManager>();
    world.Row({&holder, &receiver, &third});
    world.data->match.isPlaying = true;
    world.data->match.isAiming = true;
    holder.hasFrisbeeAttached = true;
    world.Frames();
  }
  // Puts the aim line's half-way point `dx` to the right of the two figures' midpoint.
  void LineMiddleAt(float dx) {
    glm::vec3 m = holder.MiddlePointBetweenStickmans();
    line->pointList = {holder.GetTransform().Position(), glm::vec3(m.x + dx, 2.0f, m.z),
                       receiver.GetTransform().Position()};
  }
  std::vector<glm::vec3> Path() const {
    return {glm::vec3(0, 2, 0), glm::vec3(1, 2, 4.5f), glm::vec3(0.5f, 2, 9)};
  }
  // Seconds from now to the holder's release.
  float SecondsToRelease() {
    return kFrame * static_cast<float>(world.FramesUntil([&] { return !holder.isThrowing; }, 200));
  }

  FigureWorld world;
  game::Stickman& holder = world.Team({0, 0, 0});
  game::Stickman& receiver = world.Team({0.5f, 0, 9}, 180.0f);
  game::Stickman& third = world.Team({-0.5f, 0, 18}, 180.0f);
  game::LineManager* line = nullptr;
};

TEST_F(HolderFixture, AimPoseFollowsTheLineWithABandAgainstFlicker) {
  LineMiddleAt(0.1f);
  holder.AimAnim();
  EXPECT_TRUE(holder.isAiming);
  world.Frames(2);  // the pose waits a twentieth of a second
  EXPECT_EQ(FigureWorld::State(holder), "idle");
  world.Frames(3);
  EXPECT_TRUE(holder.isAimingRight);
  EXPECT_EQ(FigureWorld::State(holder), "aim_right");

  LineMiddleAt(-0.1f);
  world.Frames(3);
  EXPECT_TRUE(holder.isAimingRight) << "inside the band the pose stays";
  EXPECT_EQ(FigureWorld::State(holder), "aim_right");

  LineMiddleAt(-0.25f);
  world.Frames(2);
  EXPECT_FALSE(holder.isAimingRight);
  EXPECT_EQ(FigureWorld::State(holder), "aim_left");
  // The holder faces the line's half-way point, tilted up toward it.
  glm::vec3 toMiddle = glm::normalize(line->pointList[1] - holder.GetTransform().Position());
  EXPECT_GT(glm::dot(holder.GetTransform().Forward(), toMiddle), 0.999f);
}

TEST_F(HolderFixture, NoAimPoseWithoutTheDiscOrOnceTheMatchStopsAiming) {
  LineMiddleAt(1.0f);
  holder.hasFrisbeeAttached = false;
  holder.AimAnim();
  world.Frames(6);
  EXPECT_EQ(FigureWorld::State(holder), "idle");
  holder.StopAiming();
  EXPECT_FALSE(holder.isAiming);

  holder.hasFrisbeeAttached = true;
  world.data->match.isAiming = false;
  holder.AimAnim();
  EXPECT_FALSE(holder.isAiming);
  world.Frames(6);
  EXPECT_EQ(FigureWorld::State(holder), "idle");
  // It still turned to face the receiver.
  glm::vec3 toReceiver =
      glm::normalize(receiver.GetTransform().Position() - holder.GetTransform().Position());
  EXPECT_GT(glm::dot(holder.GetTransform().Forward(), toReceiver), 0.999f);
}

struct ThrowCase {
  const char* name;
  bool fever;      // the meter is full: the hammer
  bool slow;       // the finish throw's (and the fever throw's) variant
  float lineSide;  // where the aim line's middle lies: the pose and so the throw
  const char* state;
  float releaseMin, releaseMax;  // seconds from the start of the throw to the release
};

// Tests list their case by name.
inline void PrintTo(const ThrowCase& c, std::ostream* os) {
  *os << c.name;
}

class Throws : public HolderFixture, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(Throws, WindUpThenReleaseAFewTenthsOfASecondIn) {
  const ThrowCase& c = GetParam();
  LineMiddleAt(c.lineSide);
  holder.AimAnim();
  world.Frames(6);
  if (c.fever) world.data->match.FeverProgression = 1.0f;
  const auto path = Path();
  if (c.slow) {
    holder.StartThrowFrisbeeSlow(29, path);
  } else {
    holder.StartThrowFrisbee(29, path);
  }
  EXPECT_FALSE(holder.hasFrisbeeAttached);
  EXPECT_FALSE(holder.isAiming);
  EXPECT_TRUE(holder.isThrowing);
  EXPECT_EQ(holder.vertexCount, 29);
  EXPECT_EQ(holder.movePoints, path);
  world.Frames();
  EXPECT_EQ(FigureWorld::State(holder), c.state);
  float release = kFrame + SecondsToRelease();
  EXPECT_GE(release, c.releaseMin);
  EXPECT_LE(release, c.releaseMax);
  // The follow-through plays out and the thrower stands again.
  world.Frames(90);
  EXPECT_EQ(FigureWorld::State(holder), "idle");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Throws,
    ::testing::Values(ThrowCase{"FromTheRight", false, false, 1.0f, "throw_right", 0.25f, 0.4f},
                      ThrowCase{"FromTheLeft", false, false, -1.0f, "throw_left", 0.25f, 0.4f},
                      ThrowCase{"FinishFromTheRight", false, true, 1.0f, "throw_right_slow", 0.25f, 0.4f},
                      ThrowCase{"FinishFromTheLeft", false, true, -1.0f, "throw_left_slow", 0.25f, 0.4f},
                      ThrowCase{"Hammer", true, true, 1.0f, "hammer", 0.3f, 0.45f},
                      ThrowCase{"HammerEvenFromTheOrdinaryStart", true, false, -1.0f, "hammer", 0.3f, 0.45f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HolderFixture, PressAndReleaseInOneFrameStillThrows) {
  LineMiddleAt(1.0f);
  holder.AimAnim();
  holder.StartThrowFrisbee(29, Path());
  // No aim pose ever comes: the throw took over.
  world.Frames();
  EXPECT_EQ(FigureWorld::State(holder), "throw_left");
  float release = kFrame + SecondsToRelease();
  EXPECT_NEAR(release, 0.3f + kFrame, 2 * kFrame);
  EXPECT_NE(FigureWorld::State(holder), "aim_right");
}

// The recovery acts only for the current holder, in play, without the disc, mid-throw, with no disc
// flying, and once.
struct RecoveryCase {
  const char* name;
  bool current, playing, holds, throwing, inFlight, used;
  bool lastWasFever;  // the retry of a fever (or finish) throw is the slow variant
  const char* retry;  // the throw it restarts, or nullptr
};

// Tests list their case by name.
inline void PrintTo(const RecoveryCase& c, std::ostream* os) {
  *os << c.name;
}

class Recovery : public HolderFixture, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(Recovery, RestartsAnInterruptedThrowAtMostOnce) {
  const RecoveryCase& c = GetParam();
  auto& discObject = world.engine.GetScene().CreateObject("Disc");
  auto& disc = discObject.AddComponent<game::Frisbee>();
  world.data->match.CurrentFrisbee = disc.SelfRef<game::Frisbee>();
  disc.isThrowed = c.inFlight;
  game::Stickman& figure = c.current ? holder : receiver;
  world.data->match.isPlaying = c.playing;
  figure.hasFrisbeeAttached = c.holds;
  figure.isThrowing = c.throwing;
  figure.isAlertThrow = c.used;
  world.data->match.IsLastThrowWasFeverThrow = c.lastWasFever;
  figure.vertexCount = 29;
  figure.movePoints = Path();
  figure.CheckAimingStickmanReadyToThrow();
  world.Frames();
  const bool acts = c.retry != nullptr;
  EXPECT_EQ(FigureWorld::State(figure), acts ? c.retry : "idle");
  EXPECT_EQ(figure.isAlertThrow, c.used || acts);
  if (!acts) return;
  EXPECT_EQ(figure.movePoints, Path());
  // The retry releases; a second interruption gets no second retry.
  world.FramesUntil([&] { return !figure.isThrowing; }, 60);
  discObject.SetActive(false);  // the disc stops where it is: this world has no match to catch it
  world.Frames(60);
  disc.isThrowed = false;
  figure.isThrowing = true;
  figure.CheckAimingStickmanReadyToThrow();
  world.Frames();
  EXPECT_EQ(FigureWorld::State(figure), "idle");
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, Recovery,
    ::testing::Values(RecoveryCase{"Acts", true, true, false, true, false, false, false, "throw_left"},
                      RecoveryCase{"FeverThrowRetriesSlow", true, true, false, true, false, false, true,
                                   "throw_left_slow"},
                      RecoveryCase{"NotTheHolder", false, true, false, true, false, false, false, nullptr},
                      RecoveryCase{"PlayOver", true, false, false, true, false, false, false, nullptr},
                      RecoveryCase{"StillHoldsTheDisc", true, true, true, true, false, false, false, nullptr},
                      RecoveryCase{"NotThrowing", true, true, false, false, false, false, false, nullptr},
                      RecoveryCase{"DiscAlreadyFlying", true, true, false, true, true, false, false, nullptr},
                      RecoveryCase{"AlreadyUsed", true, true, false, true, false, true, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HolderFixture, NewHolderTurnsSmoothlyUpTheFieldUntilStopped) {
  // The receiver, facing back down the field, becomes the holder.
  glm::quat before = receiver.GetTransform().Rotation();
  receiver.SmoothRotateForward();
  // The first share of the turn comes at once, then one a frame.
  glm::quat target = platform::math::LookRotation(glm::vec3(0, 0, 1) + receiver.GetTransform().Position());
  glm::quat one = platform::math::Lerp(before, target, game::Stickman::kSmoothRotationStep);
  EXPECT_NEAR(glm::abs(glm::dot(receiver.GetTransform().Rotation(), one)), 1.0f, 1e-4f);
  world.Frames(120);
  EXPECT_GT(glm::dot(receiver.GetTransform().Forward(), glm::normalize(glm::vec3(0.5f, 0, 10))), 0.999f);
  // The throw's StopRunning ends the turning.
  receiver.StopRunning();
  receiver.GetTransform().SetRotation(before);
  world.Frames(10);
  EXPECT_NEAR(glm::abs(glm::dot(receiver.GetTransform().Rotation(), before)), 1.0f, 1e-6f);
}

}  // namespace
