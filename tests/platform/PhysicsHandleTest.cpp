// Generational handles: stale and null ids are detected and harmless; slots are reused safely.

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>
#include <vector>

#include "PhysicsTestWorld.hpp"

namespace platform::testing {
namespace {

// Adds two overloads of ExpectInert, picked by handle type, that push a dead handle through the
// world's queries and changes. Pass only handles that should be dead: each ends by destroying or
// removing what it was given.
class PhysicsHandles : public PhysicsTestWorld {
 protected:
  // Every query answers a neutral value and every change does nothing.
  void ExpectInert(BodyId body) {
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_EQ(world.BodyKey(body), 0u);
    // A dead body answers the same pose as a live one at the origin, so only IsValid tells the two
    // apart.
    EXPECT_EQ(world.BodyPose(body), Pose{});
    EXPECT_EQ(world.InterpolatedPose(body, 0.5f), Pose{});
    EXPECT_EQ(world.Velocity(body), glm::vec3(0.0f));
    EXPECT_EQ(world.AngularVelocity(body), glm::vec3(0.0f));
    EXPECT_EQ(world.Mass(body), 0.0f);
    EXPECT_FALSE(world.GravityEnabled(body));
    // The changes are not checked here. The callers look afterwards at the body counts or at the
    // slot's new occupant, which would show a change that got through.
    world.SetVelocity(body, {1, 2, 3});
    world.AddVelocity(body, {1, 2, 3});
    world.SetAngularVelocity(body, {1, 2, 3});
    world.MovePosition(body, {5, 5, 5});
    world.MoveRotation(body, glm::quat(0, 1, 0, 0));
    world.Teleport(body, Pose{{9, 9, 9}});
    world.SetBodyType(body, BodyType::Kinematic);
    world.SetGravityEnabled(body, false);
    world.SetContinuous(body, true);
    world.SetMass(body, 3.0f);
    // A collider can't be attached to a dead body: the call returns a null id instead of making
    // one without an owner.
    EXPECT_TRUE(world.AddCollider(body, ShapeDesc::Sphere(1), Pose{}, false).IsNull());
    world.DestroyBody(body);
  }

  void ExpectInert(ColliderId collider) {
    EXPECT_FALSE(world.IsValid(collider));
    EXPECT_EQ(world.ColliderKey(collider), 0u);
    EXPECT_TRUE(world.ColliderBody(collider).IsNull());
    EXPECT_FALSE(world.ColliderEnabled(collider));
    EXPECT_FALSE(world.ColliderIsTrigger(collider));
    EXPECT_EQ(world.ColliderWorldPose(collider), Pose{});
    world.SetColliderEnabled(collider, true);
    world.SetColliderTrigger(collider, true);
    world.SetColliderShape(collider, ShapeDesc::Sphere(3));
    world.SetColliderLocalPose(collider, Pose{{1, 1, 1}});
    world.RemoveCollider(collider);
  }
};

TEST_F(PhysicsHandles, NullHandlesAreNeverValid) {
  ExpectInert(BodyId{});
  ExpectInert(ColliderId{});
  // This handle is not null, but its index lies far beyond what an empty world holds, so it has to
  // be refused by range before any slot is read.
  ExpectInert(BodyId{12345, 1});
  ExpectInert(ColliderId{0, 0});
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(PhysicsHandles, DestroyedBodyAndItsCollidersGoStaleAndStayStaleWhenTheSlotIsReused) {
  const Made old = AddBody(BodyType::Dynamic, {1, 2, 3}, ShapeDesc::Sphere(0.5f), false, 77);
  // The second collider shows that destroying a body takes all of its colliders along, not just
  // the first: the count goes from 2 to 0.
  const ColliderId extra = world.AddCollider(old.body, ShapeDesc::Box({1, 1, 1}), Pose{}, true, 78);
  EXPECT_EQ(world.BodyCount(), 1u);
  EXPECT_EQ(world.ColliderCount(), 2u);
  world.DestroyBody(old.body);
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(world.ColliderCount(), 0u);

  const Made fresh = AddBody(BodyType::Dynamic, {0, 0, 0}, ShapeDesc::Sphere(0.5f), false, 5);
  EXPECT_EQ(fresh.body.index, old.body.index) << "the slot is reused";
  // The index is the same, so the handles can differ only in their other part, which must change
  // when a slot is reused.
  EXPECT_NE(fresh.body, old.body);
  // The old handles are tried only now, with the slot occupied again; a lookup by index alone
  // would reach the new body.
  ExpectInert(old.body);
  ExpectInert(old.collider);
  ExpectInert(extra);
  // The stale calls above must not have reached the new occupants.
  EXPECT_TRUE(world.IsValid(fresh.body));
  EXPECT_TRUE(world.IsValid(fresh.collider));
  EXPECT_EQ(world.BodyKey(fresh.body), 5u);
  EXPECT_EQ(world.GetBodyType(fresh.body), BodyType::Dynamic);
  EXPECT_EQ(world.BodyPose(fresh.body), Pose{});
  EXPECT_EQ(world.Velocity(fresh.body), glm::vec3(0.0f));
  // The stale SetColliderShape call asked for a radius of 3, so 0.5 shows that it missed.
  EXPECT_EQ(world.ColliderShape(fresh.collider).radius, 0.5f);
  // One step is enough: the body starts at y = 0 with nothing below it. It would stay there if the
  // stale calls had made it kinematic or turned its gravity off.
  Run(1);
  EXPECT_LT(world.BodyPose(fresh.body).position.y, 0.0f) << "it still falls";
}

TEST_F(PhysicsHandles, RemovingTwiceAndDestroyingTwiceIsHarmless) {
  const Made a = AddBody(BodyType::Kinematic, {0, 0, 0}, ShapeDesc::Sphere(1), false, 1);
  const ColliderId second = world.AddCollider(a.body, ShapeDesc::Sphere(0.5f), Pose{{0, 1, 0}}, false, 2);
  world.RemoveCollider(second);
  world.RemoveCollider(second);
  // The second removal must not take another collider with it, so the body's first one is still
  // counted.
  EXPECT_EQ(world.ColliderCount(), 1u);
  EXPECT_TRUE(world.IsValid(a.collider));
  world.DestroyBody(a.body);
  world.DestroyBody(a.body);
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(PhysicsHandles, ManyCreationsAndDestructionsNeverRepeatAHandle) {
  std::unordered_set<BodyId> bodiesSeen;
  std::unordered_set<ColliderId> collidersSeen;
  std::vector<Made> live;
  // Each round adds four bodies and destroys every other one, so the live list goes 4 to 2, 6 to
  // 3, then 7 to 3 from there on. That makes 200 creations with at most 7 bodies alive at once,
  // which puts heavy reuse on few slots.
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 4; ++i) {
      const Made m = AddBody(BodyType::Dynamic, {float(i), 5, 0}, ShapeDesc::Sphere(0.2f), i % 2 == 0);
      // insert reports false in second when the handle was handed out before, even if its body is
      // long gone.
      EXPECT_TRUE(bodiesSeen.insert(m.body).second);
      EXPECT_TRUE(collidersSeen.insert(m.collider).second);
      live.push_back(m);
    }
    Run(1);
    // Destroy every other one, oldest first.
    for (std::size_t i = 0; i < live.size(); i += 2) world.DestroyBody(live[i].body);
    // Dead entries are dropped only after the loop, because erasing inside it would shift the
    // indices it steps through.
    std::erase_if(live, [this](const Made& m) { return !world.IsValid(m.body); });
  }
  EXPECT_EQ(world.BodyCount(), live.size());
  for (const Made& m : live) EXPECT_TRUE(world.IsValid(m.collider));
}

TEST_F(PhysicsHandles, KeysAndOwnersAreReported) {
  const Made m = AddBody(BodyType::Dynamic, {0, 0, 0}, ShapeDesc::Sphere(1), false, 0);
  // This key needs 48 bits, so storing it in 32 would be noticed.
  const ColliderId c = world.AddCollider(m.body, ShapeDesc::Sphere(1), Pose{}, true, 0xFFFFFFFFFFFFull);
  const ColliderId s = world.AddStaticCollider(ShapeDesc::Box({1, 2, 3}), Pose{{4, 5, 6}}, false, 31);
  EXPECT_EQ(world.ColliderKey(c), 0xFFFFFFFFFFFFull);
  EXPECT_EQ(world.ColliderBody(c), m.body);
  // A valid static collider also answers a null body, so a null owner does not mean that the
  // collider handle is stale.
  EXPECT_TRUE(world.ColliderBody(s).IsNull());
  EXPECT_EQ(world.ColliderKey(s), 31u);
  EXPECT_EQ(world.ColliderWorldPose(s).position, glm::vec3(4, 5, 6));
  EXPECT_TRUE(world.ColliderIsTrigger(c));
  EXPECT_FALSE(world.ColliderIsTrigger(s));
}

TEST_F(PhysicsHandles, BadShapeSizesAreMadeUsable) {
  struct Case {
    ShapeDesc in;
    ShapeDesc::Kind kind;
    float radius, height;
  };
  // Radii are raised to at least 1e-3, and a capsule's height to twice its radius: 0.5 and 0.2
  // become 0.5 and 1.0. With NaN the form of the test matters, since std::max(radius, 1e-3f) would
  // return the NaN.
  const Case cases[] = {
      {ShapeDesc::Sphere(-1.0f), ShapeDesc::Kind::Sphere, 1e-3f, 2.0f},
      {ShapeDesc::Sphere(std::numeric_limits<float>::quiet_NaN()), ShapeDesc::Kind::Sphere, 1e-3f, 2.0f},
      {ShapeDesc::Capsule(0.5f, 0.2f), ShapeDesc::Kind::Capsule, 0.5f, 1.0f},  // at least as tall as wide
      {ShapeDesc::Capsule(0.5f, 3.0f, 7), ShapeDesc::Kind::Capsule, 0.5f, 3.0f},
  };
  for (const Case& c : cases) {
    const ColliderId id = world.AddStaticCollider(c.in, Pose{}, false);
    const ShapeDesc out = world.ColliderShape(id);
    EXPECT_EQ(out.kind, c.kind);
    EXPECT_FLOAT_EQ(out.radius, c.radius);
    EXPECT_FLOAT_EQ(out.height, c.height);
    // An axis of 7 must come back as 0, 1 or 2; which of them is left open.
    EXPECT_GE(out.axis, 0);
    EXPECT_LE(out.axis, 2);
  }
  const ShapeDesc box =
      world.ColliderShape(world.AddStaticCollider(ShapeDesc::Box({0, -2, 1}), Pose{}, false));
  // Each half extent is raised on its own, and a negative one is not mirrored: -2 becomes 1e-3,
  // not 2.
  EXPECT_EQ(box.halfExtents, glm::vec3(1e-3f, 1e-3f, 1.0f));
}

}  // namespace
}  // namespace platform::testing
