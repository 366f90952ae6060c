// How bodies and transforms move each other: falling, following, pushing, teleports, kinematic
// switches, velocities, queued moves, write-back and ray casts.

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsSceneFixture.hpp"
#include "platform/math/EngineMath.hpp"

namespace platform::testing {
namespace {

using Kind = Heard::Kind;

class PhysicsSceneMotionTest : public PhysicsSceneTest {};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PhysicsSceneMotionTest, ADynamicSphereWithGravityComesToRestOnTheGround) {
  Object& ground = Ground();
  auto& heardByGround = ground.AddComponent<Recorder>();
  Object& ball = Make("Ball", {0, 3, 0});
  Rigidbody& body = Body(ball, false);
  Sphere(ball, 0.5f);
  RunSteps(20);
  EXPECT_LT(body.Velocity().y, -1.0f);  // falling
  EXPECT_LT(ball.GetTransform().Position().y, 3.0f);
  RunSteps(200);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 0.05f);
  EXPECT_EQ(ball.GetTransform().Position(), body.Position());  // the transform shows the body
  EXPECT_EQ(heardByGround.Count(Kind::Contact, "Ball"), 1);
}

TEST_F(PhysicsSceneMotionTest, AKinematicBodyFollowsItsTransformAndPushesADynamicOne) {
  Ground();
  Object& pusher = Make("Pusher", {-2, 0.5f, 0});
  Rigidbody& pusherBody = Body(pusher, true);
  Box(pusher, {1, 1, 1});
  Object& crate = Make("Crate", {0, 0.5f, 0});
  Body(crate, false);
  Box(crate, {1, 1, 1});
  auto& heardByCrate = crate.AddComponent<Recorder>();
  RunSteps(10);  // the crate settles

  float fastest = 0.0f;                       // a body that travels (rather than jumps) hands its speed on
  for (int frame = 0; frame < 90; ++frame) {  // 3 units a second for 1.5 s
    pusher.GetTransform().Translate({0.05f, 0, 0});
    RunFrames(1);
    fastest = std::max(fastest, crate.GetComponent<Rigidbody>()->Velocity().x);
    ExpectNear(pusherBody.Position(), pusher.GetTransform().Position(), 1e-4f);
    EXPECT_EQ(pusherBody.Velocity(), glm::vec3(0.0f));  // a kinematic body reads no velocity
  }
  EXPECT_NEAR(pusher.GetTransform().Position().x, 2.5f, 1e-3f);
  EXPECT_GT(crate.GetTransform().Position().x, 2.5f);  // pushed ahead of it
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.1f);
  EXPECT_GT(fastest, 2.5f);
  // Shoved ahead, it slides free and is caught up with again: contacts begin anew each time.
  ASSERT_GE(heardByCrate.Count(Kind::Contact, "Pusher"), 1);
  for (const Heard& h : heardByCrate.heard) {
    if (h.other == "Pusher") {
      EXPECT_GT(h.normal.x, 0.9f);  // from the pusher toward the crate
      EXPECT_EQ(h.otherBody, "Pusher");
    }
  }
}

TEST_F(PhysicsSceneMotionTest, AKinematicBodyFollowsAMovingParent) {
  // The disc held in a hand: kinematic, under a figure that code walks along.
  Object& figure = Make("Figure");
  Object& hand = Make("Hand", {0.5f, 1.5f, 0}, &figure);
  Object& disc = Make("Disc", {}, &hand);
  Rigidbody& body = Body(disc, true, false);
  Sphere(disc, 0.1f);
  for (int frame = 0; frame < 30; ++frame) {
    figure.GetTransform().Translate({0, 0, 0.1f});
    figure.GetTransform().RotateLocal({0, 3, 0});
    RunFrames(1);
  }
  RunFrames(2);  // the body arrives in the step after the transform moved
  ExpectNear(body.Position(), disc.GetTransform().Position(), 1e-4f);
  const glm::quat q = body.Rotation() * glm::inverse(disc.GetTransform().Rotation());
  EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-4f);
}

TEST_F(PhysicsSceneMotionTest, ADynamicBodyMovedThroughItsTransformIsTeleportedAndKeepsItsVelocity) {
  Object& ball = Make("Ball");
  Rigidbody& body = Body(ball, false, false);
  Sphere(ball, 0.5f);
  body.SetVelocity({2, 0, 0});
  RunSteps(5);
  ball.GetTransform().SetPosition({10, 5, 0});
  ball.GetTransform().SetEulerAngles({0, 90, 0});
  const int64_t before = engine.GetTime().PhysicsStepCount();
  RunSteps(1);
  const float flown = 2.0f * kGameStep * float(engine.GetTime().PhysicsStepCount() - before);
  ExpectNear(ball.GetTransform().Position(), {10 + flown, 5, 0}, 1e-3f);
  ExpectNear(body.Velocity(), {2, 0, 0}, 1e-4f);
  const glm::vec3 forward = body.Rotation() * glm::vec3(0, 0, 1);
  ExpectNear(forward, {1, 0, 0}, 1e-4f);
}

TEST_F(PhysicsSceneMotionTest, MakingABodyKinematicKeepsItWhereItIsWithNoVelocity) {
  Object& ball = Make("Ball", {0, 10, 0});
  Rigidbody& body = Body(ball, false);
  Sphere(ball, 0.5f);
  RunSteps(30);
  ASSERT_LT(body.Velocity().y, -3.0f);
  body.SetKinematic(true);
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
  const glm::vec3 held = ball.GetTransform().Position();
  RunSteps(30);
  EXPECT_EQ(ball.GetTransform().Position(), held);
  EXPECT_EQ(body.Position(), held);

  body.SetKinematic(false);  // falls again, from rest
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
  body.SetVelocity({0, 5, 0});  // in force at once
  ExpectNear(body.Velocity(), {0, 5, 0}, 1e-6f);
  RunSteps(1);
  EXPECT_GT(ball.GetTransform().Position().y, held.y);
}

TEST_F(PhysicsSceneMotionTest, AFlagWrittenStraightToTheFieldTakesEffectAtTheNextStep) {
  Object& ball = Make("Ball", {0, 10, 0});
  Rigidbody& body = Body(ball, false);
  Sphere(ball, 0.5f);
  RunSteps(10);
  body.isKinematic = true;
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
  RunSteps(1);
  const glm::vec3 held = ball.GetTransform().Position();
  RunSteps(10);
  EXPECT_EQ(world().GetBodyType(body.Body()), BodyType::Kinematic);
  EXPECT_EQ(ball.GetTransform().Position(), held);
  body.isKinematic = false;
  body.useGravity = false;
  RunSteps(10);
  EXPECT_EQ(world().GetBodyType(body.Body()), BodyType::Dynamic);
  EXPECT_FALSE(world().GravityEnabled(body.Body()));
  EXPECT_EQ(ball.GetTransform().Position(), held);  // no gravity, no velocity
}

TEST_F(PhysicsSceneMotionTest, QueuedMovesOfAKinematicBodyReachItsTransform) {
  Object& figure = Make("Figure");
  Rigidbody& body = Body(figure, true);
  figure.AddComponent<CapsuleCollider>();
  const glm::quat turned = math::Euler({0, 45, 0});
  body.MovePosition({1, 0, 2});
  body.MoveRotation(turned);
  EXPECT_EQ(figure.GetTransform().Position(), glm::vec3(0.0f));  // only in the step
  RunSteps(1);
  ExpectNear(figure.GetTransform().Position(), {1, 0, 2}, 1e-5f);
  const glm::quat q = figure.GetTransform().Rotation() * glm::inverse(turned);
  EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
  RunSteps(5);  // and it stays there: the transform did not move since
  ExpectNear(body.Position(), {1, 0, 2}, 1e-5f);
}

TEST_F(PhysicsSceneMotionTest, WriteBackSetsTheWorldPoseAndKeepsTheScale) {
  // A falling crate under a turned, scaled and shifted parent.
  Ground();
  Object& stand = Make("Stand", {3, 0, 0});
  stand.GetTransform().SetLocalScale({2, 2, 2});
  stand.GetTransform().SetEulerAngles({0, 30, 0});
  Object& crate = Make("Crate", {0, 2, 0}, &stand);
  crate.GetTransform().SetLocalScale({0.5f, 0.25f, 0.5f});
  Rigidbody& body = Body(crate, false);
  Box(crate, {1, 2, 1});  // 1 x 1 x 1 in the world
  RunSteps(150);
  EXPECT_EQ(crate.GetTransform().LocalScale(), glm::vec3(0.5f, 0.25f, 0.5f));
  ExpectNear(crate.GetTransform().Position(), body.Position(), 1e-4f);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(crate.GetTransform().Position().x, 3.0f, 0.01f);
}

TEST_F(PhysicsSceneMotionTest, ADynamicBodyUnderAnotherIsWrittenAfterItsParent) {
  // Two dynamic bodies, the child added first: each transform ends where its body is.
  Object& parent = Make("Parent", {0, 5, 0});
  Object& child = Make("Child", {2, 0, 0}, &parent);
  Rigidbody& childBody = Body(child, false, false);
  Sphere(child, 0.5f);
  Rigidbody& parentBody = Body(parent, false, false);
  Sphere(parent, 0.5f);
  parentBody.SetVelocity({0, 0, 3});
  childBody.SetVelocity({0, 1, 0});
  RunSteps(20);
  ExpectNear(parent.GetTransform().Position(), parentBody.Position(), 1e-4f);
  ExpectNear(child.GetTransform().Position(), childBody.Position(), 1e-4f);
  ExpectNear(childBody.Velocity(), {0, 1, 0}, 1e-4f);  // never teleported
  EXPECT_NEAR(childBody.Position().z, 0.0f, 1e-4f);
}

TEST_F(PhysicsSceneMotionTest, AStillBodyUnderAMovingOneStaysWhereItsBodyIs) {
  // The child body does not move, so its pose is written back unchanged step after step; the parent
  // falling must not carry its transform away from it.
  Object& parent = Make("Parent", {0, 5, 0});
  Object& child = Make("Child", {2, 0, 0}, &parent);
  Rigidbody& childBody = Body(child, false, false);
  Sphere(child, 0.5f, true);
  Rigidbody& parentBody = Body(parent, false, true);
  Sphere(parent, 0.5f);
  RunSteps(5);
  parentBody.SetVelocity({0, 0, 2});
  RunSteps(20);
  EXPECT_LT(parent.GetTransform().Position().y, 4.8f);
  EXPECT_EQ(childBody.Position(), glm::vec3(2, 5, 0));
  ExpectNear(child.GetTransform().Position(), {2, 5, 0}, 1e-5f);
  // Moved by code, it is teleported there and stays.
  child.GetTransform().SetPosition({1, 1, 1});
  RunSteps(3);
  ExpectNear(childBody.Position(), {1, 1, 1}, 1e-5f);
  ExpectNear(child.GetTransform().Position(), {1, 1, 1}, 1e-5f);
}

TEST_F(PhysicsSceneMotionTest, ARayCastNamesTheColliderComponent) {
  Object& wall = Make("Wall", {0, 1, 5});
  BoxCollider& solid = Box(wall, {4, 2, 1});
  Object& zone = Make("Zone", {0, 1, 2});
  BoxCollider& volume = Box(zone, {4, 2, 1}, true);

  auto hit = physics().RayCast({0, 1, 0}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &solid);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  hit = physics().RayCast({0, 1, 0}, {0, 0, 1}, 20.0f, true);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &volume);
  EXPECT_FALSE(physics().RayCast({0, 1, 0}, {0, 0, 1}, 4.0f));

  solid.SetEnabled(false);
  EXPECT_FALSE(physics().RayCast({0, 1, 0}, {0, 0, 1}, 20.0f));
  solid.SetEnabled(true);
  hit = physics().RayCast({0, 1, 0}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &solid);
}

TEST_F(PhysicsSceneMotionTest, AStaticColliderFollowsItsTransformWhenCodeMovesIt) {
  Object& wall = Make("Wall", {0, 1, 5});
  BoxCollider& solid = Box(wall, {4, 2, 1});
  wall.GetTransform().SetPosition({0, 1, 8});
  RunSteps(1);
  auto hit = physics().RayCast({0, 1, 0}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &solid);
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

}  // namespace
}  // namespace platform::testing
