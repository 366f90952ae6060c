// Contact-begin as the scene's components hear it.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "PhysicsSceneFixture.hpp"

namespace platform::testing {
namespace {

using Kind = Heard::Kind;

// Runs a scene with rigidbodies and colliders and checks which objects hear that a contact began,
// how often, and with what details. Recorder components note what they hear, and the cases read
// these notes after a number of steps. They cover thin walls hit at speed, colliders on child
// objects, kinematic bodies, and callbacks that destroy or switch off one side while contacts are
// still being delivered. In that last group the order of delivery decides the expected counts.
class PhysicsSceneContactTest : public PhysicsSceneTest {};

struct WallCase {
  // Serves as the test's suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  bool velocity;  // flown by velocity (continuous) rather than by MovePosition
};

// Tests list their case by name.
inline void PrintTo(const WallCase& c, std::ostream* os) {
  *os << c.name;
}

class ThinWall : public PhysicsSceneContactTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(ThinWall, AFastSmallSphereHitsItInsteadOfTunnelling) {
  Object& wall = Make("Obstacle", {0, 0, 5});
  // This helper takes full sizes, unlike ShapeDesc::Box with its half extents. The wall is 0.05
  // thick, so its near face is at 5 - 0.025 = 4.975, where the contact point is expected.
  Box(wall, {4, 4, 0.05f});
  wall.AddComponent<Recorder>();
  Object& disc = Make("Disc");
  Rigidbody& body = Body(disc, false, false);
  Sphere(disc, 0.1f);
  disc.AddComponent<Recorder>();
  if (GetParam().velocity) {
    // The velocity path asks for continuous motion, while the other path relies on the queued move
    // being swept.
    body.SetContinuous(true);
    body.SetVelocity({0, 0, 30});
  } else {
    disc.AddComponent<Mover>().velocity = {0, 0, 30};
  }
  RunSteps(40);

  EXPECT_LT(disc.GetTransform().Position().z, 5.0f);  // stopped on the near side
  auto& heardByDisc = *disc.GetComponent<Recorder>();
  auto& heardByWall = *wall.GetComponent<Recorder>();
  ASSERT_EQ(heardByDisc.Count(Kind::Contact, "Obstacle"), 1);
  ASSERT_EQ(heardByWall.Count(Kind::Contact, "Disc"), 1);
  // Besides the one contact, nothing else of any kind may have been heard.
  EXPECT_EQ(heardByDisc.heard.size(), 1u);
  EXPECT_EQ(heardByWall.heard.size(), 1u);
  // Each normal points toward the side that hears it; the point lies between the two.
  EXPECT_LT(heardByDisc.heard[0].normal.z, -0.9f);
  EXPECT_GT(heardByWall.heard[0].normal.z, 0.9f);
  EXPECT_NEAR(heardByDisc.heard[0].point.z, 4.975f, 0.05f);
  EXPECT_EQ(heardByDisc.heard[0].otherBody, "");  // the wall is static
  EXPECT_EQ(heardByWall.heard[0].otherBody, "Disc");
}

INSTANTIATE_TEST_SUITE_P(Contacts, ThinWall,
                         ::testing::Values(WallCase{"ByMove", false}, WallCase{"ByVelocity", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSceneContactTest, AColliderOnAChildReportsToTheBodyObject) {
  Object& ground = Ground();
  ground.AddComponent<Recorder>();
  Object& runner = Make("Runner", {0, 2, 0});
  Body(runner, false);
  runner.AddComponent<Recorder>();
  // The child sits 0.5 above the runner and its box is 1 high, so the box's bottom is level with
  // the runner's own origin. That is why the runner comes to rest at y = 0.
  Object& hitbox = Make("Hitbox", {0, 0.5f, 0}, &runner);
  Box(hitbox, {0.5f, 1, 0.5f});
  hitbox.AddComponent<Recorder>();
  RunSteps(120);

  EXPECT_NEAR(runner.GetTransform().Position().y, 0.0f, 0.05f);  // the hitbox's bottom on the ground
  auto& heardByRunner = *runner.GetComponent<Recorder>();
  ASSERT_EQ(heardByRunner.Count(Kind::Contact, "Ground"), 1);
  EXPECT_GT(heardByRunner.heard[0].normal.y, 0.9f);
  // The child's own recorder stays silent: the call goes to the object that has the body, not to
  // the one that has the collider.
  EXPECT_TRUE(hitbox.GetComponent<Recorder>()->heard.empty());
  auto& heardByGround = *ground.GetComponent<Recorder>();
  // The other side is told both names: the object with the collider that was touched, and the
  // object with the body it belongs to.
  ASSERT_EQ(heardByGround.Count(Kind::Contact, "Hitbox"), 1);
  EXPECT_EQ(heardByGround.heard[0].otherBody, "Runner");
  EXPECT_LT(heardByGround.heard[0].normal.y, -0.9f);
}

TEST_F(PhysicsSceneContactTest, AKinematicBodyHearsTheDynamicOneItMeets) {
  Object& figure = Make("Figure", {0, 0, 3});
  Body(figure, true);
  figure.AddComponent<CapsuleCollider>();
  figure.AddComponent<Recorder>();
  Object& disc = Make("Disc", {0, 0, 0});
  Body(disc, false, false);
  Sphere(disc, 0.1f);
  disc.AddComponent<Mover>().velocity = {0, 0, 20};
  disc.AddComponent<Recorder>();
  RunSteps(20);
  // Both sides must hear it, though the kinematic figure itself is not pushed by the contact.
  EXPECT_EQ(figure.GetComponent<Recorder>()->Count(Kind::Contact, "Disc"), 1);
  ASSERT_EQ(disc.GetComponent<Recorder>()->Count(Kind::Contact, "Figure"), 1);
  EXPECT_EQ(disc.GetComponent<Recorder>()->heard[0].otherBody, "Figure");
}

// Who reacts to the contact of a falling ball with the ground, and how.
enum class React {
  BallDestroysGround,
  GroundDestroysBall,
  BallDisablesItself,
  GroundDeactivatesItself,
  BallDestroysBoth
};

struct ReactCase {
  const char* name;
  React react;
  // This and the next count show how far delivery got before a reaction cut it short.
  int groundHears;  // contacts the ground's components hear
  int ballsHear;    // and the balls' together
};

// Tests list their case by name.
inline void PrintTo(const ReactCase& c, std::ostream* os) {
  *os << c.name;
}

class ReactingCallback : public PhysicsSceneContactTest, public ::testing::WithParamInterface<ReactCase> {};

TEST_P(ReactingCallback, IsSafeAndLaterEventsAboutTheGoneSideAreDropped) {
  Object& ground = Ground();
  int groundHeard = 0;  // counted outside the recorders: a reaction may destroy them
  // Three balls land in the same step; the ball is the dynamic side, so it hears first.
  int ballsHeard = 0;
  const React react = GetParam().react;
  for (int i = 0; i < 3; ++i) {
    // The balls are 2 apart with a radius of 0.5, so they never touch each other and the ground is
    // their only contact.
    Object& ball = Make("Ball" + std::to_string(i), {2.0f * float(i), 1, 0});
    Body(ball, false);
    Sphere(ball, 0.5f);
    ball.AddComponent<Recorder>().onContact = [this, &ball, &ballsHeard, react](const Collision& c) {
      // Counted before reacting, since the reaction may destroy the ball and with it the recorder
      // that holds this lambda.
      ++ballsHeard;
      // The other side is reached through its object here, because static ground has no body to go
      // through.
      if (react == React::BallDestroysGround || react == React::BallDestroysBoth) scene().Destroy(*c.object);
      if (react == React::BallDestroysBoth) scene().Destroy(ball);
      if (react == React::BallDisablesItself) ball.GetComponent<SphereCollider>()->SetEnabled(false);
    };
  }
  ground.AddComponent<Recorder>().onContact = [this, &ground, &groundHeard, react](const Collision& c) {
    ++groundHeard;
    // Seen from the ground, the other side is a ball, so its rigidbody leads to the object to
    // destroy.
    if (react == React::GroundDestroysBall) scene().Destroy(c.rigidbody->GetObject());
    if (react == React::GroundDeactivatesItself) ground.SetActive(false);
  };
  RunSteps(120);
  EXPECT_EQ(groundHeard, GetParam().groundHears);
  EXPECT_EQ(ballsHeard, GetParam().ballsHear);
  // Further frames run with objects gone or switched off, so the scene must also keep working
  // after the reactions.
  RunFrames(2);
}

// For each contact the ball hears first, then the ground. If the first ball destroys the ground,
// the ground's call and the other two balls' calls are dropped: 0 and 1. If the ground destroys
// each ball, both calls of that contact have been made by then: 3 and 3. If a ball disables its
// collider, only the ground's call for that ball is lost: 0 and 3. If the ground deactivates
// itself on its first call, the other balls' contacts are dropped: 1 and 1.
INSTANTIATE_TEST_SUITE_P(Contacts, ReactingCallback,
                         ::testing::Values(ReactCase{"BallDestroysGround", React::BallDestroysGround, 0, 1},
                                           ReactCase{"GroundDestroysBall", React::GroundDestroysBall, 3, 3},
                                           ReactCase{"BallDisablesItself", React::BallDisablesItself, 0, 3},
                                           ReactCase{"GroundDeactivatesItself",
                                                     React::GroundDeactivatesItself, 1, 1},
                                           ReactCase{"BallDestroysBoth", React::BallDestroysBoth, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSceneContactTest, AContactBeginsOnceUntilTheSidesPartAgain) {
  Object& ground = Ground();
  auto& heardByGround = ground.AddComponent<Recorder>();
  Object& ball = Make("Ball", {0, 1, 0});
  Rigidbody& body = Body(ball, false);
  Sphere(ball, 0.5f);
  RunSteps(60);  // resting
  // Lying on the ground for many steps is still one contact, not one for each step.
  EXPECT_EQ(heardByGround.Count(Kind::Contact), 1);
  // The hop parts the two sides, which ends the first contact, so landing again must count as a
  // new one.
  body.SetVelocity({0, 6, 0});  // hop
  RunSteps(150);
  EXPECT_EQ(heardByGround.Count(Kind::Contact), 2);
}

}  // namespace
}  // namespace platform::testing
