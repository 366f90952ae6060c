// How bodies move: gravity, queued moves of each body type, teleports, interpolation, type
// changes, mass and materials, and steps of no length.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "PhysicsTestWorld.hpp"

namespace platform::testing {
namespace {

// Steps a physics world and checks where bodies end up and how fast they move. A case queues
// moves, sets velocities or changes settings, calls Run to take fixed steps, then reads poses and
// velocities back from the world. Queued moves wait for the next step of real length, while
// teleports, settings and type changes show at once. The last part gives a long-resting body and a
// new one the same push and expects identical motion. GoogleTest builds a new fixture object for
// each case, so no case relies on the bodies of another.
class PhysicsMotion : public PhysicsTestWorld {};

TEST_F(PhysicsMotion, GravityPullsOnlyBodiesThatFollowIt) {
  const Made falling = AddBody(BodyType::Dynamic, {0, 10, 0}, ShapeDesc::Sphere(0.5f));
  // The last argument turns gravity off for this body. The kinematic one below keeps the default
  // and still must not fall.
  const Made floating = AddBody(BodyType::Dynamic, {5, 10, 0}, ShapeDesc::Sphere(0.5f), false, 0, false);
  const Made standing = AddBody(BodyType::Kinematic, {10, 10, 0}, ShapeDesc::Sphere(0.5f));
  Run(100);  // 1.5 s
  // With steps of 0.015 s, t is 1.5. Adding up n steps gives a fall of g * step * step * n * (n +
  // 1) / 2, which equals 0.5 * g * t * (t + step), here about 11.15, so the ball ends near y =
  // -1.15.
  const float t = 100 * kStep;
  // Semi-implicit Euler falls a little more than the exact parabola: half a step's worth.
  EXPECT_NEAR(world.BodyPose(falling.body).position.y, 10.0f - 0.5f * 9.81f * t * (t + kStep), 1e-3f);
  EXPECT_NEAR(world.Velocity(falling.body).y, -9.81f * t, 1e-3f);
  EXPECT_EQ(world.BodyPose(floating.body).position, glm::vec3(5, 10, 0));
  EXPECT_EQ(world.BodyPose(standing.body).position, glm::vec3(10, 10, 0));

  // Swapping the flags on live bodies must take effect from the next step. The floating ball then
  // gains 9.81 * 0.15 = 1.47 of downward speed in ten steps, which clears the bound of 1.
  world.SetGravityEnabled(falling.body, false);
  world.SetGravityEnabled(floating.body, true);
  const glm::vec3 v = world.Velocity(falling.body);
  Run(10);
  EXPECT_EQ(world.Velocity(falling.body), v) << "no gravity, no damping: the velocity holds";
  EXPECT_LT(world.Velocity(floating.body).y, -1.0f);

  // The new pull lies along x, where the floating ball has no speed yet, so its x velocity comes
  // from this pull alone: 3 * 10 * 0.015 = 0.45.
  world.SetGravity({3, 0, 0});
  EXPECT_EQ(world.Gravity(), glm::vec3(3, 0, 0));
  Run(10);
  EXPECT_NEAR(world.Velocity(floating.body).x, 3.0f * 10 * kStep, 1e-4f);
  EXPECT_EQ(world.Velocity(falling.body), v) << "a body with gravity off ignores the new gravity too";
}

TEST_F(PhysicsMotion, MovedDynamicBodyArrivesAndKeepsItsVelocity) {
  const Made ball = AddBody(BodyType::Dynamic, {0, 5, 0}, ShapeDesc::Sphere(0.5f));
  world.SetVelocity(ball.body, {1, 0, 0});
  // For the step that carries it out, a queued move takes the place of the motion from velocity
  // and gravity. The velocity set above must come out unchanged, with neither the speed of the
  // move nor a step of gravity added.
  world.MovePosition(ball.body, {0, 5, 2});
  Run(1);
  const Pose p = world.BodyPose(ball.body);
  EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.position.y, 5.0f, 1e-5f) << "gravity does not pull a moved body off its target";
  EXPECT_NEAR(p.position.z, 2.0f, 1e-5f);
  EXPECT_EQ(world.Velocity(ball.body), glm::vec3(1, 0, 0));
  Run(1);  // no move queued: it follows its own velocity and gravity again
  // One step at speed 1 covers 0.015 from x = 0, so the moved step added no drift along x.
  EXPECT_NEAR(world.BodyPose(ball.body).position.x, kStep, 1e-5f);
  EXPECT_LT(world.Velocity(ball.body).y, 0.0f);
}

TEST_F(PhysicsMotion, MovedDynamicBodyIsStoppedByAWallInsteadOfPassing) {
  // Box takes half extents, so the wall spans z from 2.5 to 3.5. A ball of radius 0.5 meets its
  // near face with its centre at 2.0.
  const ColliderId wall = world.AddStaticCollider(ShapeDesc::Box({2, 2, 0.5f}), Pose{{0, 0, 3}}, false, 1);
  const Made ball = AddBody(BodyType::Dynamic, {0, 0, 0}, ShapeDesc::Sphere(0.5f), false, 0, false);
  world.MovePosition(ball.body, {0, 0, 6});  // the far side of the wall, in one step
  Run(1);
  EXPECT_NEAR(world.BodyPose(ball.body).position.z, 2.0f, 0.01f) << "stopped where it met the wall";
  // Pushing again while already against the wall must neither slip through nor begin a second
  // contact, hence the count of one below.
  world.MovePosition(ball.body, {0, 0, 6});
  Run(1);
  EXPECT_NEAR(world.BodyPose(ball.body).position.z, 2.0f, 0.01f);
  EXPECT_EQ(Count(PhysicsEvent::Kind::ContactBegin, ball.collider, wall), 1u) << Describe();
  // Neither the blocked moves nor the contact may leave any speed behind on a ball that had none.
  EXPECT_EQ(world.Velocity(ball.body), glm::vec3(0.0f));
}

TEST_F(PhysicsMotion, RotationMoves) {
  const Made spinner = AddBody(BodyType::Kinematic, {0, 0, 0}, ShapeDesc::Box({1, 0.1f, 0.1f}));
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  world.MoveRotation(spinner.body, quarter);
  Run(1);
  EXPECT_EQ(world.BodyPose(spinner.body).rotation, quarter) << "kinematic rotations are exact";
  // A kinematic body reports the speed that its move implies: 1.571 rad over 0.015 s is about
  // 104.7 rad/s, hence the loose tolerance.
  EXPECT_NEAR(world.AngularVelocity(spinner.body).y, glm::radians(90.0f) / kStep, 1e-2f);

  const Made top = AddBody(BodyType::Dynamic, {5, 0, 0}, ShapeDesc::Box({1, 0.1f, 0.1f}), false, 0, false);
  world.MoveRotation(top.body, quarter);
  Run(1);
  const glm::quat q = world.BodyPose(top.body).rotation;
  // A quaternion and its negation are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_GT(std::abs(glm::dot(q, quarter)), 1.0f - 1e-5f);
  // Unlike the kinematic body, a dynamic one keeps its own angular velocity through a move, and
  // that was zero.
  EXPECT_EQ(world.AngularVelocity(top.body), glm::vec3(0.0f));
  EXPECT_NEAR(world.BodyPose(top.body).position.x, 5.0f, 1e-5f) << "turning in place";
}

TEST_F(PhysicsMotion, OffsetColliderTurnsAboutTheBodysOrigin) {
  // A kinematic arm: the body at the origin, its box one unit out along x.
  BodyDesc d;
  d.type = BodyType::Kinematic;
  const BodyId arm = world.CreateBody(d);
  const ColliderId box = world.AddCollider(arm, ShapeDesc::Box({0.2f, 0.2f, 0.2f}), Pose{{1, 0, 0}}, false);
  // Both moves are queued before one step and must be applied together. The quarter turn about z
  // takes the box's offset from (1, 0, 0) to (0, 1, 0), and the new position then adds 3 along z.
  world.MoveRotation(arm, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  world.MovePosition(arm, {0, 0, 3});
  Run(1);
  EXPECT_EQ(world.BodyPose(arm).position, glm::vec3(0, 0, 3));
  const glm::vec3 at = world.ColliderWorldPose(box).position;
  EXPECT_NEAR(at.x, 0.0f, 1e-5f);
  EXPECT_NEAR(at.y, 1.0f, 1e-5f);
  EXPECT_NEAR(at.z, 3.0f, 1e-5f);
  // The ray shows that queries see the moved collider too, not just the reported pose: the box's
  // near face is at 3 - 0.2 = 2.8.
  const auto hit = world.RayCast({0, 1, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, box);
  EXPECT_NEAR(hit->distance, 2.8f, 1e-3f);
}

TEST_F(PhysicsMotion, TeleportJumpsWithoutSweepingAndDropsQueuedMoves) {
  const ColliderId wall = world.AddStaticCollider(ShapeDesc::Box({2, 2, 0.5f}), Pose{{0, 0, 3}}, false, 1);
  const ColliderId zone = world.AddStaticCollider(ShapeDesc::Box({2, 2, 0.5f}), Pose{{0, 0, 6}}, true, 2);
  const Made ball = AddBody(BodyType::Dynamic, {0, 0, 0}, ShapeDesc::Sphere(0.5f), false, 0, false);
  // With continuous motion on, and a solid and a trigger lying between start and target, a sweep
  // along the way would raise events. None may be seen.
  world.SetContinuous(ball.body, true);
  world.SetVelocity(ball.body, {0, 1, 0});
  // Queued before the teleport and pointing the other way, so a move that survived would show as z
  // = -5 after the step.
  world.MovePosition(ball.body, {0, 0, -5});
  const Pose there{{0, 0, 9}, glm::angleAxis(1.0f, glm::vec3(1, 0, 0))};
  world.Teleport(ball.body, there);
  EXPECT_EQ(world.BodyPose(ball.body), there);
  // Alpha 0 asks for the pose before the last step, so the teleport has to overwrite that older
  // pose as well as the current one.
  EXPECT_EQ(world.InterpolatedPose(ball.body, 0.0f), there) << "a teleport is not drawn as a slide";
  Run(1);
  // Only z is compared, because the kept velocity carries the ball 0.015 along y in this step.
  EXPECT_NEAR(world.BodyPose(ball.body).position.z, 9.0f, 1e-5f) << "the queued move was dropped";
  EXPECT_EQ(world.Velocity(ball.body), glm::vec3(0, 1, 0)) << "teleports keep the velocity";
  EXPECT_TRUE(seen.empty()) << Describe();
  (void)wall;
  (void)zone;
}

TEST_F(PhysicsMotion, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  const Made ball = AddBody(BodyType::Dynamic, {0, 0, 0}, ShapeDesc::Sphere(0.5f), false, 0, false);
  // Speed 10 gives 0.15 per step, so z1 is 0.15 and z2 is 0.30. Alpha 0.25 then lands at 0.1875.
  world.SetVelocity(ball.body, {0, 0, 10});
  Run(1);
  const float z1 = world.BodyPose(ball.body).position.z;
  Run(1);
  const float z2 = world.BodyPose(ball.body).position.z;
  EXPECT_EQ(world.InterpolatedPose(ball.body, 0.0f).position.z, z1);
  EXPECT_EQ(world.InterpolatedPose(ball.body, 1.0f).position.z, z2);
  EXPECT_NEAR(world.InterpolatedPose(ball.body, 0.25f).position.z, z1 + 0.25f * (z2 - z1), 1e-5f);
  EXPECT_EQ(world.InterpolatedPose(ball.body, 7.0f).position.z, z2) << "alpha is clamped";
}

TEST_F(PhysicsMotion, StaticBodyMovesJumpAndKinematicBodiesIgnoreVelocityChanges) {
  const Made post = AddBody(BodyType::Static, {0, 0, 0}, ShapeDesc::Box({0.1f, 1, 0.1f}));
  // A static body goes straight to its target in the step and reports no velocity, though it
  // covered 4 units.
  world.MovePosition(post.body, {4, 0, 0});
  Run(1);
  EXPECT_EQ(world.BodyPose(post.body).position, glm::vec3(4, 0, 0));
  EXPECT_EQ(world.Velocity(post.body), glm::vec3(0.0f));

  const Made figure = AddBody(BodyType::Kinematic, {0, 0, 0}, ShapeDesc::Capsule(0.3f, 1.8f));
  // Kinematic bodies go only where moves take them, so both the set and the added velocity must
  // leave no trace.
  world.SetVelocity(figure.body, {5, 0, 0});
  world.AddVelocity(figure.body, {5, 0, 0});
  Run(5);
  EXPECT_EQ(world.BodyPose(figure.body).position, glm::vec3(0.0f));
  EXPECT_EQ(world.Velocity(figure.body), glm::vec3(0.0f));
}

TEST_F(PhysicsMotion, ChangingTypeStopsTheBody) {
  const Made runner = AddBody(BodyType::Dynamic, {0, 10, 0}, ShapeDesc::Capsule(0.3f, 1.8f));
  world.SetVelocity(runner.body, {3, 0, 0});
  Run(10);
  // By now the body moves sideways and falls. The change must clear both parts of its velocity at
  // once, before another step runs.
  world.SetBodyType(runner.body, BodyType::Kinematic);
  EXPECT_EQ(world.GetBodyType(runner.body), BodyType::Kinematic);
  EXPECT_EQ(world.Velocity(runner.body), glm::vec3(0.0f));
  const Pose held = world.BodyPose(runner.body);
  Run(10);
  EXPECT_EQ(world.BodyPose(runner.body), held) << "a kinematic body does not fall";
  // Going back to dynamic must not bring the old speed back: the body falls again from rest, and x
  // stays where it was held.
  world.SetBodyType(runner.body, BodyType::Dynamic);
  EXPECT_EQ(world.Velocity(runner.body), glm::vec3(0.0f));
  Run(10);
  EXPECT_LT(world.BodyPose(runner.body).position.y, held.position.y);
  EXPECT_NEAR(world.BodyPose(runner.body).position.x, held.position.x, 1e-5f);
}

TEST_F(PhysicsMotion, AFrozenRunnerStaysUprightWhereAFreeOneFalls) {
  // Figures run as dynamic capsules driven by their velocity; the foot's friction would tip them.
  AddGround();
  BodyDesc d;
  // Half the capsule's height of 1.8, so the foot starts on the ground.
  d.pose.position = {0, 0.9f, 0};
  d.freezeRotation = true;
  const BodyId frozen = world.CreateBody(d);
  world.AddCollider(frozen, ShapeDesc::Capsule(0.3f, 1.8f), Pose{}, false);
  d.pose.position = {0, 0.9f, 5};
  d.freezeRotation = false;
  const BodyId free = world.CreateBody(d);
  world.AddCollider(free, ShapeDesc::Capsule(0.3f, 1.8f), Pose{}, false);
  EXPECT_TRUE(world.RotationFrozen(frozen));
  for (int i = 0; i < 120; ++i) {
    // The speed along x is renewed before each step, as friction would eat it up. The y part is
    // passed back as it was, so that gravity still acts.
    for (BodyId b : {frozen, free}) world.SetVelocity(b, {4.0f, world.Velocity(b).y, 0});
    Run(1);
  }
  // The y part of the body's turned up axis is the cosine of its tilt: 1 is upright, and 0.9 is
  // about 26 degrees.
  const auto upright = [this](BodyId b) { return (world.BodyPose(b).rotation * glm::vec3(0, 1, 0)).y; };
  EXPECT_GT(upright(frozen), 0.9999f);
  EXPECT_EQ(world.AngularVelocity(frozen), glm::vec3(0.0f));
  // 120 steps at speed 4 would cover 7.2 units without friction, and nine tenths of that is 6.48.
  EXPECT_GT(world.BodyPose(frozen).position.x, 0.9f * 120 * kStep * 4.0f)
      << "it ran (friction takes a little)";
  EXPECT_LT(upright(free), 0.9f) << "the control: without the freeze the runner tips over";

  const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  // Freezing blocks turning by contacts and by angular velocity, but not an explicit rotation
  // move. Both are tried in one step.
  world.MoveRotation(frozen, turned);
  world.SetAngularVelocity(frozen, {0, 5, 0});
  Run(1);
  EXPECT_GT(std::abs(glm::dot(world.BodyPose(frozen).rotation, turned)), 1.0f - 1e-5f)
      << "moves still turn it";
  EXPECT_EQ(world.AngularVelocity(frozen), glm::vec3(0.0f));
}

TEST_F(PhysicsMotion, HeadOnElasticCollisionFollowsTheMasses) {
  // Restitution 1 on both: the light ball bounces back at half its speed, the heavy one takes half.
  BodyDesc d;
  d.gravity = false;
  d.restitution = 1.0f;
  d.angularDamping = 0.0f;
  d.pose.position = {-3, 0, 0};
  const BodyId light = world.CreateBody(d);
  world.AddCollider(light, ShapeDesc::Sphere(0.5f), Pose{}, false);
  d.pose.position = {0, 0, 0};
  d.mass = 2.0f;
  const BodyId heavy = world.CreateBody(d);
  world.AddCollider(heavy, ShapeDesc::Sphere(0.5f), Pose{}, false);
  // Changing the mass after the collider is attached must reach the solver. With a light mass of 1
  // the speeds are 4 * (1 - 3) / (1 + 3) = -2 and 4 * 2 / (1 + 3) = 2. Were the mass still 2, they
  // would be about -1.33 and 2.67, outside the tolerance.
  world.SetMass(heavy, 3.0f);
  EXPECT_EQ(world.Mass(heavy), 3.0f);
  world.SetVelocity(light, {4, 0, 0});
  Run(100);
  EXPECT_NEAR(world.Velocity(light).x, -2.0f, 0.1f);
  EXPECT_NEAR(world.Velocity(heavy).x, 2.0f, 0.1f);
}

TEST_F(PhysicsMotion, StepsOfNoLengthSimulateNothing) {
  const Made ball = AddBody(BodyType::Dynamic, {0, 5, 0}, ShapeDesc::Sphere(0.5f));
  const ColliderId zone = world.AddStaticCollider(ShapeDesc::Sphere(3.0f), Pose{{0, 5, 0}}, true);
  Run(1);
  // The ball starts inside the trigger, so the first step reports one event. This gives the empty
  // steps below something to clear.
  ASSERT_EQ(world.Events().size(), 1u);
  const Pose before = world.BodyPose(ball.body);
  // Stays queued through all the rejected steps and must be carried out by the first real one.
  world.MovePosition(ball.body, {0, 5, 1});
  for (float dt :
       {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // A rejected step still empties the event list, so a caller reading it afterwards does not
    // handle old events twice.
    world.Step(dt);
    EXPECT_TRUE(world.Events().empty());
    EXPECT_EQ(world.BodyPose(ball.body), before);
  }
  Run(1);
  EXPECT_NEAR(world.BodyPose(ball.body).position.z, 1.0f, 1e-5f) << "the move waited for a real step";
  (void)zone;
}

// A body whose only collider is a trigger touches nothing: standing still with gravity off it sleeps
// through the steps. Whatever sets it going wakes it, and it then moves exactly as a body that had
// just been made and given the same push.
struct WakeCase {
  // Used both for printing and as the test's suffix, so it must be unique and made of letters,
  // digits or underscores, as GoogleTest demands.
  const char* name;
  // A plain function pointer, which only lambdas without captures convert to. Whatever a push
  // needs comes from its two arguments.
  void (*push)(PhysicsWorld&, BodyId);
};

void PrintTo(const WakeCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsBareBodyWakes : public PhysicsTestWorld, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(PhysicsBareBodyWakes, LikeAFreshBody) {
  const Made rested = AddBody(BodyType::Dynamic, {0, 5, 0}, ShapeDesc::Sphere(0.5f), true, 1, false);
  Run(200);  // 3 s standing still
  EXPECT_EQ(world.BodyPose(rested.body).position, glm::vec3(0, 5, 0));
  // Made only after the other has rested, at the same spot and with the same settings apart from
  // its key.
  const Made fresh = AddBody(BodyType::Dynamic, {0, 5, 0}, ShapeDesc::Sphere(0.5f), true, 2, false);
  GetParam().push(world, rested.body);
  GetParam().push(world, fresh.body);
  Run(30);
  const Pose a = world.BodyPose(rested.body), b = world.BodyPose(fresh.body);
  // Checked first, since two bodies that both failed to move would also agree. The whole pose is
  // compared because the spin changes only the rotation.
  EXPECT_NE(a, Pose{glm::vec3(0, 5, 0)}) << "it moved";
  // Exact equality is meant: a push lost to waking, even for one step, would leave the rested body
  // behind.
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.rotation, b.rotation);
  EXPECT_EQ(world.Velocity(rested.body), world.Velocity(fresh.body));
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, PhysicsBareBodyWakes,
    ::testing::Values(WakeCase{"Velocity",
                               [](PhysicsWorld& w, BodyId b) {
                                 w.SetVelocity(b, {1, 2, 0});
                               }},
                      WakeCase{"Gravity", [](PhysicsWorld& w, BodyId b) { w.SetGravityEnabled(b, true); }},
                      WakeCase{"Spin",
                               [](PhysicsWorld& w, BodyId b) {
                                 w.SetAngularVelocity(b, {0, 3, 0});
                               }},
                      WakeCase{"MovePosition",
                               [](PhysicsWorld& w, BodyId b) {
                                 w.MovePosition(b, w.BodyPose(b).position + glm::vec3(0, 0, 1));
                               }},
                      WakeCase{"Kinematic",
                               [](PhysicsWorld& w, BodyId b) {
                                 // The type changes first, so the move is queued on a body that is
                                 // already kinematic.
                                 w.SetBodyType(b, BodyType::Kinematic);
                                 w.MovePosition(b, w.BodyPose(b).position + glm::vec3(0, 0, 1));
                               }}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::testing
