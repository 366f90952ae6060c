// The defenders' movements on the real figure templates and physics: where runners stop and guard,
// where side-steppers and joggers turn, how circlers go round, and that a figure has one movement
// at a time and stays on the ground.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

#include "field/Opponent.hpp"
#include "field/StickmanWorld.hpp"

namespace {

using figures_test::FigureWorld;
using figures_test::kFrame;

// Frames in which a mover stood still: its pauses at the turns.
int StillFrames(const std::vector<float>& track) {
  int still = 0;
  for (size_t i = 1; i < track.size(); ++i) still += std::abs(track[i] - track[i - 1]) < 1e-5f;
  return still;
}

class DefenderMovement : public ::testing::Test {
 protected:
  FigureWorld world;
};

// --- Running at the thrower and guarding him -----------------------------------------------------

TEST_F(DefenderMovement, RunnerStopsAtTheFirstFrameWithinItsRadiusAndGuardsAtThatRadius) {
  world.data->tuning.stickmanDeffenceRadiusMin = world.data->tuning.stickmanDeffenceRadiusMax = 3.0f;
  game::Stickman& thrower = world.Team({0, 0, 0});
  game::Stickman& runner = world.Defender({0.5f, 0, 10});
  world.Row({&thrower});
  runner.SetReadyToRun(&thrower.GetTransform());
  EXPECT_TRUE(runner.isRunning);
  EXPECT_FALSE(runner.IsKinematic());
  EXPECT_FLOAT_EQ(runner.deffenceRadius, 3.0f);

  const float step = world.data->tuning.opponentRunSpeed * kFrame;
  float closest = 1e9f;
  std::vector<float> radii;
  for (int i = 0; i < 240; ++i) {
    world.Frames();
    float d = glm::distance(runner.BodyPosition(), thrower.GetTransform().Position());
    closest = std::min(closest, d);
    radii.push_back(d);
  }
  // It never ran past the frame that found it within 3 units...
  EXPECT_LE(closest, 3.0f + 1e-3f);
  EXPECT_GT(closest, 3.0f - step - 1e-3f);
  // ...and from there sweeps its arc at the radius it arrived at.
  for (size_t i = radii.size() - 120; i < radii.size(); ++i) EXPECT_NEAR(radii[i], closest, 0.02f) << i;
  EXPECT_TRUE(runner.isRunning);
  std::string state = FigureWorld::State(runner);
  EXPECT_TRUE(state == "side_step_right" || state == "side_step_left") << state;
}

TEST_F(DefenderMovement, RunnersStayOnTheGround) {
  world.data->tuning.stickmanDeffenceRadiusMin = world.data->tuning.stickmanDeffenceRadiusMax = 2.0f;
  game::Stickman& thrower = world.Team({0, 0, 0});
  game::Stickman& runner = world.Defender({3, 0.5f, 12});
  world.Row({&thrower});
  runner.SetReadyToRun(&thrower.GetTransform());
  for (int i = 0; i < 90; ++i) {
    world.Frames();
    ASSERT_NEAR(runner.BodyPosition().y, 0.5f, 1e-4f) << "frame " << i;
    glm::vec3 up = runner.GetTransform().Up();
    ASSERT_NEAR(up.y, 1.0f, 1e-4f) << "frame " << i;
  }
  // It got there all the same.
  EXPECT_LT(glm::distance(glm::vec2(runner.BodyPosition().x, runner.BodyPosition().z), glm::vec2(0, 0)),
            2.2f);
}

class GuardArc : public DefenderMovement, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(GuardArc, SweepsInFrontAndTurnsOnlyOncePastBehindTheThrowersLine) {
  world.engine.GetRandom().Seed(GetParam());
  game::Stickman& thrower = world.Team({0, 0, 0});
  game::Stickman& guard = world.Defender({0, 0, 3});
  world.Row({&thrower});
  guard.runToTarget = thrower.GetObject().SelfRef();
  guard.StartDeffence();
  world.Frames();
  const bool right = FigureWorld::State(guard) == "side_step_right";

  // Angle about the thrower, seen from above: 0 straight up the field, positive toward +x.
  auto angle = [&] {
    glm::vec3 p = guard.BodyPosition();
    return std::atan2(p.x, p.z) * 180.0f / 3.14159265f;
  };
  std::vector<float> angles{angle()};
  int turnFrame = -1;
  for (int i = 0; i < 400 && turnFrame < 0; ++i) {
    world.Frames();
    angles.push_back(angle());
    const float d = angles.back() - angles[angles.size() - 2];
    if (std::abs(d) < 1e-4f) continue;  // pausing
    if ((d > 0) != right) {
      turnFrame = i;
    } else {
      // Still sweeping the first way; it may only have turned once past the thrower's line.
      ASSERT_LT(std::abs(angles.back()), 90.0f + 40.0f * kFrame * 2) << "frame " << i;
    }
  }
  ASSERT_GE(turnFrame, 0) << "it never came back";
  // It came back from behind the thrower's line, on the side it swept to, after a pause.
  float extreme = *std::max_element(angles.begin(), angles.end(),
                                    [&](float a, float b) { return right ? a < b : a > b; });
  EXPECT_GE(std::abs(extreme), 90.0f - 1e-3f);
  EXPECT_LT(std::abs(extreme), 90.0f + 40.0f * kFrame * 2 + 1e-3f);
  EXPECT_EQ(extreme > 0, right);
  EXPECT_GE(StillFrames(angles), static_cast<int>(0.1f / kFrame) - 1);
  EXPECT_EQ(FigureWorld::State(guard), right ? "side_step_left" : "side_step_right");
}

INSTANTIATE_TEST_SUITE_P(Seeds, GuardArc, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST_F(DefenderMovement, GuardChoosesBothDirectionsOverSeeds) {
  int rights = 0, lefts = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    FigureWorld w;
    w.engine.GetRandom().Seed(seed);
    game::Stickman& thrower = w.Team({0, 0, 0});
    game::Stickman& guard = w.Defender({0, 0, 3});
    guard.runToTarget = thrower.GetObject().SelfRef();
    guard.StartDeffence();
    w.Frames();
    (FigureWorld::State(guard) == "side_step_right" ? rights : lefts)++;
  }
  EXPECT_GT(rights, 0);
  EXPECT_GT(lefts, 0);
}

// --- Side-stepping and jogging ---------------------------------------------------------------------

struct ShuttleCase {
  const char* name;
  bool right;    // side-steps first to the right
  bool markers;  // runs to the markers instead of its own distance
  float startX;
  float expectMin, expectMax;
};

// Tests list their case by name.
inline void PrintTo(const ShuttleCase& c, std::ostream* os) {
  *os << c.name;
}

class SideStepping : public DefenderMovement, public ::testing::WithParamInterface<ShuttleCase> {};

TEST_P(SideStepping, TurnsWhereItShouldAndPausesAtEachTurn) {
  const ShuttleCase& c = GetParam();
  game::Stickman& figure = world.Defender({c.startX, 0, 20});
  auto& left = world.engine.GetScene().CreateObject("MaxLeft");
  left.GetTransform().SetPosition({7, 0, 20});
  auto& right = world.engine.GetScene().CreateObject("MaxRight");
  right.GetTransform().SetPosition({13.5f, 0, 20});
  if (c.right) {
    figure.SideStepRight(c.markers, &left.GetTransform(), &right.GetTransform());
  } else {
    figure.SideStepLeft(c.markers, &left.GetTransform(), &right.GetTransform());
  }
  EXPECT_FALSE(figure.IsKinematic());
  world.Frames();
  EXPECT_EQ(FigureWorld::State(figure), c.right ? "side_step_right" : "side_step_left");

  std::vector<float> xs;
  for (int i = 0; i < 60 * 12; ++i) {
    world.Frames();
    xs.push_back(figure.BodyPosition().x);
    ASSERT_NEAR(figure.BodyPosition().z, 20.0f, 1e-4f);
  }
  const float step = figure.runSideStepSpeed * kFrame;
  EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), c.expectMin, 2 * step);
  EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), c.expectMax, 2 * step);
  // The first leg goes the way it was asked.
  EXPECT_EQ(xs[5] > c.startX, c.right);
  // A pause of 0.1 s at every turn: several turns in 12 s, each about six frames still.
  EXPECT_GE(StillFrames(xs), 3 * (static_cast<int>(0.1f / kFrame) - 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, SideStepping,
                         ::testing::Values(ShuttleCase{"OwnDistanceRightFirst", true, false, 10, 8, 12},
                                           ShuttleCase{"OwnDistanceLeftFirst", false, false, 10, 8, 12},
                                           ShuttleCase{"ToTheMarkers", true, true, 10, 7, 13.5f},
                                           ShuttleCase{"ToTheMarkersLeftFirst", false, true, 10, 7, 13.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefenderMovement, JoggerFlaggedForwardGoesBackFirstAndTurnsFiveUnitsEitherSide) {
  game::Stickman& figure = world.Defender({1, 0, 20});
  auto* opponent = figure.GetObject().GetComponent<game::Opponent>();
  ASSERT_NE(opponent, nullptr);
  opponent->isMovingForward = true;
  opponent->Activate();
  world.Frames();
  EXPECT_EQ(FigureWorld::State(figure), "jog_backward");
  std::vector<float> zs;
  for (int i = 0; i < 60 * 9; ++i) {
    world.Frames();
    zs.push_back(figure.BodyPosition().z);
  }
  EXPECT_LT(zs[3], 20.0f);
  const float step = figure.runForwBackwSpeed * kFrame;
  EXPECT_NEAR(*std::min_element(zs.begin(), zs.end()), 15.0f, 2 * step);
  EXPECT_NEAR(*std::max_element(zs.begin(), zs.end()), 25.0f, 2 * step);
  EXPECT_GE(StillFrames(zs), 2 * (static_cast<int>(0.1f / kFrame) - 1));
}

// --- Circling ----------------------------------------------------------------------------------------

TEST_F(DefenderMovement, CirclerWithoutAMarkerGoesRoundThreeUnitsBackAtFortyDegreesASecond) {
  game::Stickman& figure = world.Defender({0, 0, 20});
  figure.StartCircular(true, nullptr);
  EXPECT_TRUE(figure.isRunning);
  const glm::vec3 centre(0, 0, 17);
  std::vector<std::string> keys;
  for (int i = 0; i < 60 * 10; ++i) {
    world.Frames();
    glm::vec3 p = figure.BodyPosition();
    ASSERT_NEAR(glm::distance(p, centre), 3.0f, 1e-3f) << "frame " << i;
    if (i == 59) {
      // One second in: 40 degrees round, toward +x.
      float degrees = std::atan2(p.x - centre.x, p.z - centre.z) * 180.0f / 3.14159265f;
      EXPECT_NEAR(degrees, 40.0f, 40.0f * kFrame * 1.5f);
    }
    std::string state = FigureWorld::State(figure);
    if (keys.empty() || keys.back() != state) keys.push_back(state);
  }
  // One key per quarter, changing only as it crosses the centre's x or z.
  std::vector<std::string> expected{"jog_forward_diagonal_right", "jog_forward_diagonal_left",
                                    "jog_backward_diagonal_left", "jog_backward_diagonal_right",
                                    "jog_forward_diagonal_right"};
  EXPECT_EQ(keys, expected);
}

TEST_F(DefenderMovement, CirclerGoesRoundItsMarkerTheOtherWay) {
  game::Stickman& figure = world.Defender({4, 0, 20});
  auto& marker = world.engine.GetScene().CreateObject("Around");
  marker.GetTransform().SetPosition({2, 0, 20});
  figure.StartCircular(false, &marker.GetTransform());
  world.Frames(60);
  glm::vec3 p = figure.BodyPosition();
  EXPECT_NEAR(glm::distance(p, glm::vec3(2, 0, 20)), 2.0f, 1e-3f);
  // Leftward from the marker's right side: negative turns carry it toward +z.
  EXPECT_GT(p.z, 20.5f);
}

// --- One movement at a time ------------------------------------------------------------------------

TEST_F(DefenderMovement, StartingToRunAgainLeavesOneRoutineThatStopRunningEnds) {
  world.data->tuning.stickmanDeffenceRadiusMin = world.data->tuning.stickmanDeffenceRadiusMax = 1.0f;
  game::Stickman& thrower = world.Team({0, 0, 0});
  game::Stickman& runner = world.Defender({0, 0, 20});
  world.Row({&thrower});
  runner.SetReadyToRun(&thrower.GetTransform());
  world.Frames(5);
  // The behaviour check of a clip starts running again while it already runs.
  runner.OpponentBehaviorCheck();
  runner.StartRunning();
  world.Frames(5);
  runner.StopRunning();
  EXPECT_TRUE(runner.IsKinematic());
  EXPECT_FALSE(runner.isRunning);
  const glm::vec3 stopped = runner.GetTransform().Position();
  world.Frames(30);
  EXPECT_EQ(runner.GetTransform().Position(), stopped) << "an earlier run routine still moves it";
}

TEST_F(DefenderMovement, EachNewMovementEndsTheOneBefore) {
  game::Stickman& figure = world.Defender({0, 0, 20});
  figure.SideStepRight(false, nullptr, nullptr);
  world.Frames(10);
  figure.MovingForward(true);
  world.Frames(10);
  figure.StartCircular(true, nullptr);
  world.Frames(10);
  figure.StopRunning();
  const glm::vec3 stopped = figure.GetTransform().Position();
  world.Frames(30);
  EXPECT_EQ(figure.GetTransform().Position(), stopped);
}

TEST_F(DefenderMovement, ZoneSwitchOffStandsEveryPatternStill) {
  game::Stickman& thrower = world.Team({0, 0, 0});
  world.Row({&thrower});
  std::vector<game::Opponent*> defenders;
  auto flag = [&](int i, game::Opponent& o) {
    switch (i) {
      case 0:
        o.isRunner = true;
        break;
      case 1:
        o.isSideStepLeft = true;
        break;
      case 2:
        o.isMovingBackward = true;
        break;
      case 3:
        o.isRunningCircularRight = true;
        break;
    }
  };
  for (int i = 0; i < 4; ++i) {
    game::Stickman& figure = world.Defender({-6.0f + 4.0f * i, 0, 6});
    auto* o = figure.GetObject().GetComponent<game::Opponent>();
    flag(i, *o);
    defenders.push_back(o);
    o->Activate();
  }
  world.Frames(20);
  std::vector<glm::vec3> at;
  for (auto* o : defenders) {
    o->Deactivate();
    EXPECT_TRUE(o->GetStickman()->IsKinematic());
    at.push_back(o->GetTransform().Position());
  }
  world.Frames(30);
  for (size_t i = 0; i < defenders.size(); ++i)
    EXPECT_EQ(defenders[i]->GetTransform().Position(), at[i]) << i;
}

}  // namespace
