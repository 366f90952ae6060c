// Solid contacts: resting, contact-begin once per touch, who reports, pushing, no tunnelling.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestWorld.hpp"

namespace platform::testing {
namespace {

using EventKind = PhysicsEvent::Kind;

class PhysicsContact : public PhysicsTestWorld {};

TEST_F(PhysicsContact, DroppedSphereComesToRestOnTheGroundWithOneContact) {
  const ColliderId ground = AddGround(7);
  const Made ball = AddBody(BodyType::Dynamic, {0.0f, 3.0f, 0.0f}, ShapeDesc::Sphere(0.5f), false, 42);
  Run(400);  // six seconds
  const Pose pose = world.BodyPose(ball.body);
  EXPECT_NEAR(pose.position.y, 0.5f, 0.02f);
  EXPECT_NEAR(pose.position.x, 0.0f, 1e-3f);
  EXPECT_NEAR(pose.position.z, 0.0f, 1e-3f);
  EXPECT_LT(glm::length(world.Velocity(ball.body)), 1e-3f);

  const auto contacts = Between(EventKind::ContactBegin, ball.collider, ground);
  ASSERT_EQ(contacts.size(), 1u) << Describe();
  const PhysicsEvent& e = contacts[0].event;
  // Free fall from 2.5 m above the ground takes about 0.71 s, some 47 steps.
  EXPECT_NEAR(contacts[0].step, 47, 2);
  EXPECT_EQ(e.self, ball.collider) << "the dynamic side is self";
  EXPECT_EQ(e.selfKey, 42u);
  EXPECT_EQ(e.otherKey, 7u);
  EXPECT_NEAR(e.normal.y, 1.0f, 1e-3f) << "the normal points from the ground toward the ball";
  EXPECT_NEAR(e.point.y, 0.0f, 0.05f);
}

TEST_F(PhysicsContact, BouncingBallBeginsAgainOnlyAfterLeavingTheGround) {
  const ColliderId ground = AddGround();
  BodyDesc d;
  d.pose.position = {0.0f, 2.0f, 0.0f};
  d.restitution = 0.8f;
  const BodyId ball = world.CreateBody(d);
  const ColliderId collider = world.AddCollider(ball, ShapeDesc::Sphere(0.25f), Pose{}, false);
  world.AddCollider(ball, ShapeDesc::Sphere(0.25f), Pose{}, false);  // never pairs with its twin

  // Record the ball's height at each step to check that a new begin follows a real separation.
  std::vector<float> heights;
  for (int i = 0; i < 300; ++i) {
    Run(1);
    heights.push_back(world.BodyPose(ball).position.y);
  }
  const auto begins = Between(EventKind::ContactBegin, collider, ground);
  ASSERT_GE(begins.size(), 3u) << Describe();
  for (std::size_t i = 1; i < begins.size(); ++i) {
    float highest = 0.0f;
    for (int s = begins[i - 1].step; s < begins[i].step; ++s) highest = std::max(highest, heights[s]);
    EXPECT_GT(highest, 0.25f + 0.02f) << "begin " << i << " came without the ball leaving the ground";
  }
}

// Which kinds of body report contacts and trigger events with which.
struct PairingCase {
  const char* name;
  BodyType a;
  bool aTrigger;
  BodyType b;  // Static here means a collider without a body
  bool bTrigger;
  bool reports;
};

// Tests list their case by name.
inline void PrintTo(const PairingCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsPairing : public PhysicsTestWorld, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(PhysicsPairing, OnlyPairsWithADynamicSideReport) {
  const PairingCase& c = GetParam();
  const Made a = AddBody(c.a, {0.0f, 5.0f, 0.0f}, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), c.aTrigger, 1, false);
  ColliderId b;
  if (c.b == BodyType::Static) {
    b = world.AddStaticCollider(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), Pose{{0.3f, 5.0f, 0.0f}}, c.bTrigger, 2);
  } else {
    b = AddBody(c.b, {0.3f, 5.0f, 0.0f}, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), c.bTrigger, 2, false).collider;
  }
  Run(10);
  const EventKind expected = c.aTrigger || c.bTrigger ? EventKind::TriggerEnter : EventKind::ContactBegin;
  if (c.reports) {
    EXPECT_EQ(Count(expected, a.collider, b), 1u) << Describe();
    EXPECT_EQ(seen.size(), 1u) << Describe();
  } else {
    EXPECT_TRUE(seen.empty()) << Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPairing,
    ::testing::Values(
        PairingCase{"KinematicKinematic", BodyType::Kinematic, false, BodyType::Kinematic, false, false},
        PairingCase{"KinematicStaticBody", BodyType::Kinematic, false, BodyType::Static, false, false},
        PairingCase{"KinematicInKinematicTrigger", BodyType::Kinematic, false, BodyType::Kinematic, true,
                    false},
        PairingCase{"KinematicInStaticTrigger", BodyType::Kinematic, false, BodyType::Static, true, false},
        PairingCase{"KinematicTriggerOnStatic", BodyType::Kinematic, true, BodyType::Static, false, false},
        PairingCase{"StaticBodyStatic", BodyType::Static, false, BodyType::Static, false, false},
        PairingCase{"DynamicKinematic", BodyType::Dynamic, false, BodyType::Kinematic, false, true},
        PairingCase{"DynamicStatic", BodyType::Dynamic, false, BodyType::Static, false, true},
        PairingCase{"DynamicDynamic", BodyType::Dynamic, false, BodyType::Dynamic, false, true},
        PairingCase{"DynamicInKinematicTrigger", BodyType::Dynamic, false, BodyType::Kinematic, true, true},
        PairingCase{"DynamicInStaticTrigger", BodyType::Dynamic, false, BodyType::Static, true, true},
        PairingCase{"DynamicTriggerOnKinematic", BodyType::Dynamic, true, BodyType::Kinematic, false, true},
        PairingCase{"DynamicTriggerInTrigger", BodyType::Dynamic, true, BodyType::Static, true, true}),
    [](const ::testing::TestParamInfo<PairingCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsContact, TriggersNeverPush) {
  AddGround();
  const Made ball = AddBody(BodyType::Dynamic, {0.0f, 0.5f, -3.0f}, ShapeDesc::Sphere(0.5f), false, 0, false);
  const ColliderId zone = world.AddStaticCollider(ShapeDesc::Box({1.0f, 1.0f, 1.0f}), Pose{{0, 1, 0}}, true);
  world.SetVelocity(ball.body, {0.0f, 0.0f, 4.0f});
  Run(100);  // 1.5 s: 6 units, right through the zone
  EXPECT_NEAR(world.BodyPose(ball.body).position.z, -3.0f + 6.0f, 0.01f);
  EXPECT_NEAR(world.Velocity(ball.body).z, 4.0f, 1e-4f);
  EXPECT_EQ(Count(EventKind::TriggerEnter, zone, ball.collider), 1u);
  EXPECT_EQ(Count(EventKind::TriggerExit, zone, ball.collider), 1u);
  EXPECT_EQ(Count(EventKind::ContactBegin, zone, ball.collider), 0u);
}

TEST_F(PhysicsContact, CollidersOfOneBodyNeverPair) {
  AddGround();
  BodyDesc d;
  d.pose.position = {0.0f, 0.5f, 0.0f};
  const BodyId body = world.CreateBody(d);
  world.AddCollider(body, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), Pose{}, false);
  world.AddCollider(body, ShapeDesc::Sphere(0.4f), Pose{{0.2f, 0.0f, 0.0f}}, false);  // overlaps the box
  world.AddCollider(body, ShapeDesc::Sphere(1.0f), Pose{}, true);                     // around both
  Run(60);
  for (const Seen& s : seen) {
    EXPECT_NE(world.ColliderBody(s.event.self), world.ColliderBody(s.event.other)) << Describe();
  }
  EXPECT_LT(glm::length(world.Velocity(body)), 0.05f) << "its own colliders must not push it apart";
  EXPECT_NEAR(world.BodyPose(body).position.x, 0.0f, 0.01f);
}

// How the pushing kinematic body carries its collider(s): the rigid body sits differently in each.
struct PusherCase {
  const char* name;
  glm::vec3 bodyAt;                // the collider(s) end up with their centre at (-2, 0.6, 0)
  std::vector<glm::vec3> offsets;  // collider positions relative to the body
};

// Tests list their case by name.
inline void PrintTo(const PusherCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsPusher : public PhysicsTestWorld, public ::testing::WithParamInterface<PusherCase> {};

TEST_P(PhysicsPusher, KinematicMovedByMovePositionPushesADynamicBodyAndReportsItOnce) {
  AddGround();
  const Made crate =
      AddBody(BodyType::Dynamic, {0.0f, 0.5f, 0.0f}, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), false, 2);
  BodyDesc d;
  d.type = BodyType::Kinematic;
  d.pose.position = GetParam().bodyAt;
  const BodyId pusher = world.CreateBody(d, 1);
  std::vector<ColliderId> parts;
  for (glm::vec3 offset : GetParam().offsets) {
    // Two half-height boxes stacked make the same block as one.
    const float halfY = GetParam().offsets.size() == 1 ? 0.5f : 0.25f;
    parts.push_back(world.AddCollider(pusher, ShapeDesc::Box({0.5f, halfY, 0.5f}), Pose{offset}, false, 1));
  }
  Run(30);  // the crate settles
  const float crateStart = world.BodyPose(crate.body).position.x;
  glm::vec3 at = world.BodyPose(pusher).position;
  for (int i = 0; i < 120; ++i) {  // 1.8 s at 2 units per second
    at.x += 2.0f * kStep;
    world.MovePosition(pusher, at);
    Run(1);
    ASSERT_EQ(world.BodyPose(pusher).position, at) << "a kinematic body goes exactly where it is sent";
  }
  EXPECT_NEAR(world.Velocity(pusher).x, 2.0f, 1e-3f);
  // The pusher's front face went from x = -1.5 to 2.1; the crate's back face must be ahead of it.
  const float pusherFront = at.x - GetParam().bodyAt.x - 2.0f + 0.5f;
  EXPECT_GT(world.BodyPose(crate.body).position.x, crateStart + 2.0f);
  EXPECT_GE(world.BodyPose(crate.body).position.x - 0.5f, pusherFront - 0.05f);
  std::size_t begins = 0;
  for (ColliderId part : parts) {
    for (const Seen& s : Between(EventKind::ContactBegin, crate.collider, part)) {
      ++begins;
      EXPECT_EQ(s.event.self, crate.collider);
      EXPECT_GT(s.event.normal.x, 0.9f) << "the crate is pushed along +x";
    }
  }
  EXPECT_EQ(begins, parts.size()) << "each part touches once and stays touching\n" << Describe();

  // Once the pusher stops, so does its velocity.
  Run(1);
  EXPECT_EQ(world.Velocity(pusher), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsPusher,
    ::testing::Values(PusherCase{"OneCentredCollider", {-2.0f, 0.6f, 0.0f}, {{0.0f, 0.0f, 0.0f}}},
                      PusherCase{"OneOffsetCollider", {-3.0f, 0.0f, 0.0f}, {{1.0f, 0.6f, 0.0f}}},
                      PusherCase{
                          "TwoColliders", {-2.0f, 0.6f, 0.0f}, {{0.0f, -0.25f, 0.0f}, {0.0f, 0.25f, 0.0f}}}),
    [](const ::testing::TestParamInfo<PusherCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsContact, ContactNamesTheCollidersThatTouchOnMultiColliderBodies) {
  // A dynamic body with colliders at z = 0 and z = 2 flies toward a kinematic wall body with
  // colliders at x = 5 and x = 0: the front collider meets the wall part in its path.
  BodyDesc d;
  d.gravity = false;
  const BodyId mover = world.CreateBody(d);
  const ColliderId back = world.AddCollider(mover, ShapeDesc::Sphere(0.3f), Pose{}, false, 10);
  const ColliderId front = world.AddCollider(mover, ShapeDesc::Sphere(0.3f), Pose{{0, 0, 2}}, false, 11);
  BodyDesc w;
  w.type = BodyType::Kinematic;
  w.pose.position = {0.0f, 0.0f, 4.0f};
  const BodyId wall = world.CreateBody(w);
  const ColliderId farPart =
      world.AddCollider(wall, ShapeDesc::Box({1, 1, 0.2f}), Pose{{5, 0, 0}}, false, 20);
  const ColliderId nearPart = world.AddCollider(wall, ShapeDesc::Box({1, 1, 0.2f}), Pose{}, false, 21);
  world.SetVelocity(mover, {0.0f, 0.0f, 2.0f});
  Run(60);
  const auto begins = Between(EventKind::ContactBegin, front, nearPart);
  ASSERT_EQ(begins.size(), 1u) << Describe();
  EXPECT_EQ(begins[0].event.selfKey, 11u);
  EXPECT_EQ(begins[0].event.otherKey, 21u);
  EXPECT_LT(begins[0].event.normal.z, -0.9f) << "the mover is pushed back along -z";
  EXPECT_EQ(Count(EventKind::ContactBegin, back, nearPart) + Count(EventKind::ContactBegin, front, farPart) +
                Count(EventKind::ContactBegin, back, farPart),
            0u)
      << Describe();
  EXPECT_LT(world.BodyPose(mover).position.z + 2.0f + 0.3f, 4.0f - 0.2f + 0.05f) << "the wall stopped it";
}

// A ball of radius 0.1 at 30 units per second covers 0.45 per 0.015 s step, more than its size
// and the wall together: only a swept test can see the wall.
struct FastCase {
  const char* name;
  float startZ;  // where the ball starts; the wall's faces are at z = +-0.025
  bool driven;   // moved with MovePosition instead of flying with a velocity
};

// Tests list their case by name.
inline void PrintTo(const FastCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsFastBall : public PhysicsTestWorld, public ::testing::WithParamInterface<FastCase> {
 protected:
  Made Ball(bool continuous) {
    BodyDesc d;
    d.pose.position = {0.0f, 1.0f, GetParam().startZ};
    d.gravity = false;
    d.continuous = continuous;
    const BodyId body = world.CreateBody(d, 5);
    return {body, world.AddCollider(body, ShapeDesc::Sphere(0.1f), Pose{}, false, 5)};
  }

  void Fly(const Made& ball, int steps) {
    if (!GetParam().driven) world.SetVelocity(ball.body, {0.0f, 0.0f, 30.0f});
    for (int i = 0; i < steps; ++i) {
      if (GetParam().driven) {
        world.MovePosition(ball.body, world.BodyPose(ball.body).position + glm::vec3(0.0f, 0.0f, 0.45f));
      }
      Run(1);
    }
  }
};

TEST_P(PhysicsFastBall, DoesNotTunnelThroughAThinWall) {
  const ColliderId wall =
      world.AddStaticCollider(ShapeDesc::Box({2.0f, 2.0f, 0.025f}), Pose{{0, 1, 0}}, false, 9);
  const Made ball = Ball(true);
  Fly(ball, 20);
  EXPECT_LT(world.BodyPose(ball.body).position.z, 0.0f) << "the ball went through the wall";
  EXPECT_GT(world.BodyPose(ball.body).position.z, -0.025f - 0.1f - 0.05f);
  EXPECT_EQ(Count(EventKind::ContactBegin, ball.collider, wall), 1u) << Describe();
}

TEST_P(PhysicsFastBall, PassesThroughAThinTriggerWithOneEnterAndOneExit) {
  const ColliderId gate =
      world.AddStaticCollider(ShapeDesc::Box({2.0f, 2.0f, 0.1f}), Pose{{0, 1, 0}}, true, 9);
  const Made ball = Ball(true);
  Fly(ball, 20);
  EXPECT_NEAR(world.BodyPose(ball.body).position.z, GetParam().startZ + 20 * 0.45f, 1e-3f)
      << "a trigger must not slow the ball";
  const auto enters = Between(EventKind::TriggerEnter, gate, ball.collider);
  const auto exits = Between(EventKind::TriggerExit, gate, ball.collider);
  ASSERT_EQ(enters.size(), 1u) << Describe();
  ASSERT_EQ(exits.size(), 1u) << Describe();
  EXPECT_LE(enters[0].step, exits[0].step);
  EXPECT_EQ(enters[0].event.self, gate) << "the trigger is self";
  EXPECT_EQ(seen.size(), 2u) << Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PhysicsFastBall,
    ::testing::Values(FastCase{"FlyingMissesBothSides", -2.0f, false},
                      FastCase{"FlyingLandsInside", -1.85f, false},
                      FastCase{"FlyingJustTouches", -1.925f, false}, FastCase{"FlyingFromFar", -4.1f, false},
                      FastCase{"DrivenMissesBothSides", -2.0f, true},
                      FastCase{"DrivenLandsInside", -1.85f, true}, FastCase{"DrivenFromFar", -4.1f, true}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsContact, WithoutContinuousDetectionTheFastBallTunnels) {
  // The control for the cases above: from z = -2 the ball's steps land at -0.2 and 0.25, both
  // clear of the wall, so plain discrete detection misses it.
  world.AddStaticCollider(ShapeDesc::Box({2.0f, 2.0f, 0.025f}), Pose{{0, 1, 0}}, false);
  BodyDesc d;
  d.pose.position = {0.0f, 1.0f, -2.0f};
  d.gravity = false;
  const BodyId ball = world.CreateBody(d);
  world.AddCollider(ball, ShapeDesc::Sphere(0.1f), Pose{}, false);
  world.SetVelocity(ball, {0.0f, 0.0f, 30.0f});
  Run(10);
  EXPECT_GT(world.BodyPose(ball).position.z, 2.0f);
}

}  // namespace
}  // namespace platform::testing
