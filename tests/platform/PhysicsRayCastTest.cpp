// Ray casts: the nearest hit with its collider, key, point, normal and distance; triggers and
// disabled colliders left out unless asked; bad rays.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "PhysicsTestWorld.hpp"

namespace platform::testing {
namespace {

// Casts rays into a small fixed scene and checks what they report, then checks collider bounds and
// the segment test of a plain box. Along the ray mostly used, from (0, 1, 0) toward +z, lie a
// trigger, a near box and a far box, in that order, above a ground plane. Cases switch off or
// remove one of these and see what the ray finds next. The ray cases cast without running a step
// first, so colliders must be found as soon as they are added. Only the bounds case steps, to
// carry out a queued move.
class PhysicsRayCast : public PhysicsTestWorld {
 protected:
  void SetUp() override {
    ground = AddGround(1);
    // With half extents of 1, the near box spans z from 4 to 6 and the far one from 9 to 11. The
    // trigger spans 1.5 to 2.5, in front of both.
    nearBox = world.AddStaticCollider(ShapeDesc::Box({1, 1, 1}), Pose{{0, 1, 5}}, false, 2);
    farBox = world.AddStaticCollider(ShapeDesc::Box({1, 1, 1}), Pose{{0, 1, 10}}, false, 3);
    zone = world.AddStaticCollider(ShapeDesc::Box({2, 2, 0.5f}), Pose{{0, 1, 2}}, true, 4);
  }

  ColliderId ground, nearBox, farBox, zone;
};

TEST_F(PhysicsRayCast, ReturnsTheNearestSolidHit) {
  const auto hit = world.RayCast({0, 1, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, nearBox);
  EXPECT_EQ(hit->key, 2u);
  // A collider added straight to the world belongs to no body, so the hit names none.
  EXPECT_TRUE(hit->body.IsNull());
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 4.0f, 1e-4f);
  // The normal faces back toward where the ray came from.
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-5f);
}

TEST_F(PhysicsRayCast, DirectionNeedNotBeUnitAndGroundIsHitFromAbove) {
  // The direction has length 7, yet the distance must come back in world units: 10 from the start
  // down to the ground at y = 0, not 10 / 7.
  const auto hit = world.RayCast({3, 10, 0}, {0, -7, 0}, 20.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, ground);
  EXPECT_NEAR(hit->distance, 10.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 3.0f, 1e-4f);
}

TEST_F(PhysicsRayCast, TriggersOnlyWhenAsked) {
  // The same ray twice: without triggers it passes through the zone to the box at 4, with them it
  // stops at the zone's face at 3 / 2 = 1.5.
  const auto solid = world.RayCast({0, 1, 0}, {0, 0, 1}, 100.0f, false);
  const auto any = world.RayCast({0, 1, 0}, {0, 0, 1}, 100.0f, true);
  ASSERT_TRUE(solid && any);
  EXPECT_EQ(solid->collider, nearBox);
  EXPECT_EQ(any->collider, zone);
  EXPECT_NEAR(any->distance, 1.5f, 1e-4f);
}

TEST_F(PhysicsRayCast, DisabledAndRemovedCollidersAreNotHit) {
  world.SetColliderEnabled(nearBox, false);
  auto hit = world.RayCast({0, 1, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, farBox);
  // With the near box off and the far one gone, nothing solid is left, since the ray runs level
  // with the ground and never meets it.
  world.RemoveCollider(farBox);
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 0, 1}, 100.0f));
  world.SetColliderEnabled(nearBox, true);
  hit = world.RayCast({0, 1, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, nearBox);
}

TEST_F(PhysicsRayCast, MaxDistanceAndBadRays) {
  // The near box's face is at distance 4, so these two lengths fall just short of it and just past
  // it.
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 0, 1}, 3.99f));
  EXPECT_TRUE(world.RayCast({0, 1, 0}, {0, 0, 1}, 4.01f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A zero direction cannot be scaled to unit length. It, empty or negative lengths and NaN in
  // either vector must all give no hit.
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 0, 0}, 100.0f));
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 0, 1}, 0.0f));
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 0, 1}, -5.0f));
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {nan, 0, 1}, 100.0f));
  EXPECT_FALSE(world.RayCast({nan, 1, 0}, {0, 0, 1}, 100.0f));
  EXPECT_FALSE(world.RayCast({0, 1, 0}, {0, 1, 0}, 100.0f)) << "nothing above";
}

TEST_F(PhysicsRayCast, ARayStartingInsideAColliderPassesOutOfIt) {
  // Starts at the near box's centre. That box is not reported, and the far box's face lies 9 - 5 =
  // 4 ahead.
  const auto hit = world.RayCast({0, 1, 5}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, farBox);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
}

TEST_F(PhysicsRayCast, NamesTheColliderOfABodyThatWasHit) {
  // A figure: a capsule body and a head sphere above it, on one kinematic body, and a capsule lying
  // along x on a dynamic body.
  BodyDesc d;
  d.type = BodyType::Kinematic;
  d.pose.position = {5, 0, 0};
  const BodyId figure = world.CreateBody(d, 50);
  // The torso reaches from y = 0 to 1.4 and the head from 1.45 to 1.95, so rays at 1.7 and 0.5
  // each meet just one of them.
  const ColliderId torso =
      world.AddCollider(figure, ShapeDesc::Capsule(0.3f, 1.4f), Pose{{0, 0.7f, 0}}, false, 51);
  const ColliderId head = world.AddCollider(figure, ShapeDesc::Sphere(0.25f), Pose{{0, 1.7f, 0}}, false, 52);
  auto hit = world.RayCast({5, 1.7f, -5}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, head);
  EXPECT_EQ(hit->body, figure);
  EXPECT_NEAR(hit->distance, 5.0f - 0.25f, 1e-3f);
  hit = world.RayCast({5, 0.5f, -5}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, torso);
  EXPECT_NEAR(hit->distance, 5.0f - 0.3f, 1e-3f);

  BodyDesc l;
  l.pose.position = {-5, 3, 0};
  l.gravity = false;
  const BodyId log = world.CreateBody(l);
  // Lying along x, the log spans x from -7 to -3, with its straight part 1.8 either side of the
  // middle. Over that part its top is at 3 + 0.2 = 3.2.
  const ColliderId along = world.AddCollider(log, ShapeDesc::Capsule(0.2f, 4.0f, 0), Pose{}, false, 60);
  hit = world.RayCast({-6.7f, 10, 0}, {0, -1, 0}, 20.0f);  // 1.7 from its middle: over the cylinder part
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, along);
  EXPECT_NEAR(hit->point.y, 3.2f, 1e-3f);
  hit = world.RayCast({-7.9f, 10, 0}, {0, -1, 0}, 20.0f);  // just past its rounded end
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground);
}

// A collider's bounds hold it where it is now: what a ray can hit of it lies inside them.
TEST_F(PhysicsRayCast, BoundsHoldTheColliderWhereItIsNow) {
  const auto still = world.Bounds(nearBox);
  ASSERT_TRUE(still.has_value());
  EXPECT_LE(still->min.z, 4.0f);
  EXPECT_GE(still->max.z, 6.0f);
  EXPECT_LE(still->max.z, 6.1f) << "the box with no more than its margin";

  const Made crate =
      AddBody(BodyType::Kinematic, {0, 1, 0}, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), false, 9, false);
  // The true box ends up at x from 19.5 to 20.5. Bounds still stretched back to the start at x = 0
  // would fail the lower limit.
  world.MovePosition(crate.body, {20, 1, 0});
  Run(1);
  const auto moved = world.Bounds(crate.collider);
  ASSERT_TRUE(moved.has_value());
  EXPECT_GT(moved->min.x, 19.0f);
  EXPECT_LT(moved->max.x, 21.0f);
  const auto hit = world.RayCast({20, 1, -5}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, crate.collider);
  // The segment ends right on the crate's surface, so the bounds must reach at least that far.
  EXPECT_TRUE(moved->MeetsSegment({20, 1, -5}, hit->point));

  world.RemoveCollider(farBox);
  EXPECT_FALSE(world.Bounds(farBox).has_value()) << "a collider that is gone has none";
}

struct SegmentCase {
  const char* name;
  glm::vec3 from, to;
  bool meets;
};

void PrintTo(const SegmentCase& c, std::ostream* os) {
  *os << c.name;
}

class WorldBoxSegment : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(WorldBoxSegment, MeetsTheSegmentsThatPassThroughIt) {
  const WorldBox box{{-1, -1, -1}, {1, 1, 1}};
  const SegmentCase& c = GetParam();
  EXPECT_EQ(box.MeetsSegment(c.from, c.to), c.meets);
  // Swapping the ends must not change the answer, which catches a test that favours one direction.
  EXPECT_EQ(box.MeetsSegment(c.to, c.from), c.meets) << "either way along it";
}

// Touching counts, as the segment lying in the face y = 1 shows. In the corner case the segment
// reaches x = -1 after two thirds of its length but has passed y = 1 after one third, so it is
// never within both ranges at once, though each is met. The two points have no length, so a
// direction of zero on every axis must work as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldBoxSegment,
    ::testing::Values(SegmentCase{"Through", {-5, 0, 0}, {5, 0, 0}, true},
                      SegmentCase{"Inside", {-0.5f, 0, 0}, {0.5f, 0.2f, 0}, true},
                      SegmentCase{"EndsInside", {0, 0, -5}, {0, 0, 0}, true},
                      SegmentCase{"StopsShort", {0, 0, -5}, {0, 0, -1.5f}, false},
                      SegmentCase{"Beside", {-5, 1.5f, 0}, {5, 1.5f, 0}, false},
                      SegmentCase{"AlongAFace", {-5, 1, 0}, {5, 1, 0}, true},
                      SegmentCase{"Diagonal", {-3, -3, -3}, {3, 3, 3}, true},
                      SegmentCase{"PassesACorner", {-3, 0, 0}, {0, 3, 0}, false},
                      SegmentCase{"APoint", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      SegmentCase{"APointOutside", {2, 0, 0}, {2, 0, 0}, false}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::testing
