// Trigger volumes: enter and exit once, silent endings, re-entering, moving triggers, event order
// and changes made while the caller reads the events.

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestWorld.hpp"

namespace platform::testing {
namespace {

using EventKind = PhysicsEvent::Kind;

class PhysicsTrigger : public PhysicsTestWorld {};

TEST_F(PhysicsTrigger, SlowBodyEntersWhenOverlapStartsAndExitsWhenItEnds) {
  // A ball of radius 0.5 at 2 units per second through a zone 2 deep (z from -1 to 1): it touches
  // the zone from z = -1.5 to z = 1.5.
  const ColliderId zone = world.AddStaticCollider(ShapeDesc::Box({1.0f, 1.0f, 1.0f}), Pose{}, true, 3);
  const Made ball = AddBody(BodyType::Dynamic, {0.0f, 0.0f, -3.0f}, ShapeDesc::Sphere(0.5f), false, 4, false);
  world.SetVelocity(ball.body, {0.0f, 0.0f, 2.0f});
  std::vector<float> z;
  for (int i = 0; i < 200; ++i) {
    Run(1);
    z.push_back(world.BodyPose(ball.body).position.z);
  }
  const auto enters = Between(EventKind::TriggerEnter, zone, ball.collider);
  const auto exits = Between(EventKind::TriggerExit, zone, ball.collider);
  ASSERT_EQ(enters.size(), 1u) << Describe();
  ASSERT_EQ(exits.size(), 1u) << Describe();
  EXPECT_GE(z[enters[0].step], -1.5f);
  EXPECT_LT(z[enters[0].step - 1], -1.5f) << "the enter came late";
  EXPECT_GT(z[exits[0].step], 1.5f);
  EXPECT_LE(z[exits[0].step - 1], 1.5f) << "the exit came late";
  const PhysicsEvent& in = enters[0].event;
  EXPECT_EQ(in.self, zone);
  EXPECT_EQ(in.selfKey, 3u);
  EXPECT_EQ(in.otherKey, 4u);
  EXPECT_NEAR(in.point.z, z[enters[0].step], 1e-5f) << "trigger events name where the other collider is";
  EXPECT_EQ(in.normal, glm::vec3(0.0f));
  EXPECT_NEAR(exits[0].event.point.z, z[exits[0].step], 1e-5f) << "the exit names where the ball was";
}

// Ways a pair can stop overlapping without the visitor leaving: none of them reports an exit.
struct SilentCase {
  const char* name;
  std::function<void(PhysicsWorld&, BodyId trigBody, ColliderId trig, BodyId visitor, ColliderId visiting)>
      act;
};

// Tests list their case by name.
inline void PrintTo(const SilentCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsSilentEnd : public PhysicsTestWorld, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(PhysicsSilentEnd, ReportsNoExit) {
  const Made zone = AddBody(BodyType::Kinematic, {0.0f, 0.0f, 0.0f}, ShapeDesc::Box({1, 1, 1}), true, 1);
  const Made ball = AddBody(BodyType::Dynamic, {0.0f, 0.0f, 0.0f}, ShapeDesc::Sphere(0.3f), false, 2, false);
  Run(3);
  ASSERT_EQ(Count(EventKind::TriggerEnter, zone.collider, ball.collider), 1u) << Describe();
  GetParam().act(world, zone.body, zone.collider, ball.body, ball.collider);
  Run(10);
  for (const Seen& s : seen) EXPECT_NE(s.event.kind, EventKind::TriggerExit) << Describe();
  EXPECT_EQ(Count(EventKind::TriggerEnter, zone.collider, ball.collider), 1u) << Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, PhysicsSilentEnd,
    ::testing::Values(
        SilentCase{"DisableTrigger", [](PhysicsWorld& w, BodyId, ColliderId t, BodyId,
                                        ColliderId) { w.SetColliderEnabled(t, false); }},
        SilentCase{"DisableVisitor", [](PhysicsWorld& w, BodyId, ColliderId, BodyId,
                                        ColliderId v) { w.SetColliderEnabled(v, false); }},
        SilentCase{"RemoveTrigger",
                   [](PhysicsWorld& w, BodyId, ColliderId t, BodyId, ColliderId) { w.RemoveCollider(t); }},
        SilentCase{"RemoveVisitor",
                   [](PhysicsWorld& w, BodyId, ColliderId, BodyId, ColliderId v) { w.RemoveCollider(v); }},
        SilentCase{"DestroyTriggerBody",
                   [](PhysicsWorld& w, BodyId tb, ColliderId, BodyId, ColliderId) { w.DestroyBody(tb); }},
        SilentCase{"DestroyVisitorBody",
                   [](PhysicsWorld& w, BodyId, ColliderId, BodyId vb, ColliderId) { w.DestroyBody(vb); }},
        SilentCase{"VisitorBecomesKinematic", [](PhysicsWorld& w, BodyId, ColliderId, BodyId vb,
                                                 ColliderId) { w.SetBodyType(vb, BodyType::Kinematic); }},
        SilentCase{"TriggerBecomesSolid", [](PhysicsWorld& w, BodyId, ColliderId t, BodyId,
                                             ColliderId) { w.SetColliderTrigger(t, false); }}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTrigger, ReEnablingWhileStillOverlappingEntersAgain) {
  const ColliderId zone = world.AddStaticCollider(ShapeDesc::Box({1, 1, 1}), Pose{}, true);
  const Made ball = AddBody(BodyType::Dynamic, {0.0f, 0.0f, 0.0f}, ShapeDesc::Sphere(0.3f), false, 0, false);
  Run(2);
  world.SetColliderEnabled(zone, false);
  Run(2);
  world.SetColliderEnabled(zone, true);
  Run(2);
  world.SetColliderEnabled(ball.collider, false);
  world.SetColliderEnabled(ball.collider, true);  // off and on between two steps counts too
  Run(2);
  const auto enters = Between(EventKind::TriggerEnter, zone, ball.collider);
  ASSERT_EQ(enters.size(), 3u) << Describe();
  EXPECT_EQ(enters[0].step, 0);
  EXPECT_EQ(enters[1].step, 4);
  EXPECT_EQ(enters[2].step, 6);
  EXPECT_EQ(Count(EventKind::TriggerExit, zone, ball.collider), 0u) << Describe();
}

TEST_F(PhysicsTrigger, SwitchingKinematicAndDynamicInsideAZone) {
  // A figure standing in a zone is silent; made dynamic there (it starts to run) it enters at the
  // next step; made kinematic again it leaves silently, and so on.
  const ColliderId zone = world.AddStaticCollider(ShapeDesc::Box({2, 2, 2}), Pose{}, true);
  const Made figure =
      AddBody(BodyType::Kinematic, {0, 0, 0}, ShapeDesc::Capsule(0.3f, 1.8f), false, 0, false);
  Run(3);
  EXPECT_TRUE(seen.empty()) << Describe();
  world.SetBodyType(figure.body, BodyType::Dynamic);
  Run(3);
  world.SetBodyType(figure.body, BodyType::Kinematic);
  Run(3);
  world.SetBodyType(figure.body, BodyType::Dynamic);
  Run(3);
  const auto enters = Between(EventKind::TriggerEnter, zone, figure.collider);
  ASSERT_EQ(enters.size(), 2u) << Describe();
  EXPECT_EQ(enters[0].step, 3);
  EXPECT_EQ(enters[1].step, 9);
  EXPECT_EQ(Count(EventKind::TriggerExit, zone, figure.collider), 0u) << Describe();
}

TEST_F(PhysicsTrigger, ResizingOrMovingAColliderCountsAtTheNextStep) {
  const ColliderId zone = world.AddStaticCollider(ShapeDesc::Box({1, 1, 1}), Pose{}, true, 1);
  const Made ball = AddBody(BodyType::Dynamic, {3.0f, 0.0f, 0.0f}, ShapeDesc::Sphere(0.5f), false, 2, false);
  Run(2);
  world.SetColliderShape(zone, ShapeDesc::Box({3, 1, 1}));  // grows around the ball
  Run(2);
  world.SetColliderLocalPose(zone, Pose{{-10, 0, 0}});  // moves away from it
  Run(2);
  world.SetColliderLocalPose(ball.collider, Pose{{-13, 0, 0}});  // the ball's collider follows it
  Run(2);
  EXPECT_EQ(world.ColliderWorldPose(ball.collider).position, glm::vec3(-10, 0, 0));
  const auto enters = Between(EventKind::TriggerEnter, zone, ball.collider);
  const auto exits = Between(EventKind::TriggerExit, zone, ball.collider);
  ASSERT_EQ(enters.size(), 2u) << Describe();
  ASSERT_EQ(exits.size(), 1u) << Describe();
  EXPECT_EQ(enters[0].step, 2);
  EXPECT_EQ(exits[0].step, 4);
  EXPECT_EQ(enters[1].step, 6);
}

TEST_F(PhysicsTrigger, AStillTriggerBodyKeepsItsOverlapsAndSeesWhatComesAndGoes) {
  // A body holding only a trigger, standing still (it sleeps), with a post it overlaps from the
  // start; a kinematic runner is moved into it and teleported away, a crate is put into it and
  // moved off, and a rock is enabled and disabled inside it.
  const Made fan = AddBody(BodyType::Dynamic, {0, 0, 0}, ShapeDesc::Sphere(0.5f), true, 1, false);
  const ColliderId post =
      world.AddStaticCollider(ShapeDesc::Box({0.2f, 2, 0.2f}), Pose{{0.6f, 0, 0}}, false, 2);
  const Made runner = AddBody(BodyType::Kinematic, {5, 0, 0}, ShapeDesc::Sphere(0.3f), false, 3, false);
  const ColliderId rock = world.AddStaticCollider(ShapeDesc::Sphere(0.2f), Pose{{0, -0.4f, 0}}, false, 4);
  world.SetColliderEnabled(rock, false);
  Run(10);
  world.MovePosition(runner.body, {0.6f, 0, 0});
  Run(5);  // in at step 10
  world.Teleport(runner.body, Pose{{9, 0, 0}});
  Run(5);  // out at step 15
  const ColliderId crate =
      world.AddStaticCollider(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), Pose{{0, 0.8f, 0}}, false, 5);
  Run(5);  // in at step 20
  world.SetColliderLocalPose(crate, Pose{{0, 3, 0}});
  Run(5);  // out at step 25
  world.SetColliderEnabled(rock, true);
  Run(5);  // in at step 30
  world.SetColliderShape(rock, ShapeDesc::Sphere(0.05f));
  Run(5);  // still in: no event
  world.SetColliderLocalPose(rock, Pose{{0, -0.7f, 0}});
  Run(5);  // out at step 40
  struct Expected {
    ColliderId other;
    std::vector<int> enters, exits;
  };
  const Expected expected[] = {
      {post, {0}, {}}, {runner.collider, {10}, {15}}, {crate, {20}, {25}}, {rock, {30}, {40}}};
  for (const Expected& e : expected) {
    std::vector<int> enters, exits;
    for (const Seen& s : Between(EventKind::TriggerEnter, fan.collider, e.other)) enters.push_back(s.step);
    for (const Seen& s : Between(EventKind::TriggerExit, fan.collider, e.other)) exits.push_back(s.step);
    EXPECT_EQ(enters, e.enters) << "key " << world.ColliderKey(e.other) << "\n" << Describe();
    EXPECT_EQ(exits, e.exits) << "key " << world.ColliderKey(e.other) << "\n" << Describe();
  }
  EXPECT_EQ(world.BodyPose(fan.body).position, glm::vec3(0, 0, 0));
}

TEST_F(PhysicsTrigger, MovingKinematicTriggerFindsARestingBall) {
  // An opponent's near-miss volume carried across a ball that has gone to sleep on the ground.
  AddGround();
  const Made ball = AddBody(BodyType::Dynamic, {0.0f, 0.2f, 0.0f}, ShapeDesc::Sphere(0.2f), false, 1);
  Run(200);
  BodyDesc d;
  d.type = BodyType::Kinematic;
  d.pose.position = {-4.0f, 0.0f, 0.0f};
  const BodyId opponent = world.CreateBody(d, 2);
  const ColliderId volume = world.AddCollider(opponent, ShapeDesc::Sphere(1.0f), Pose{{0, 1, 0}}, true, 2);
  for (int i = 0; i < 200; ++i) {  // to x = +4 at 2.67 units per second
    world.MovePosition(opponent, {-4.0f + 8.0f * static_cast<float>(i + 1) / 200.0f, 0.0f, 0.0f});
    Run(1);
  }
  EXPECT_EQ(Count(EventKind::TriggerEnter, volume, ball.collider), 1u) << Describe();
  EXPECT_EQ(Count(EventKind::TriggerExit, volume, ball.collider), 1u) << Describe();
  EXPECT_NEAR(world.BodyPose(ball.body).position.x, 0.0f, 1e-3f) << "a trigger never pushes";
}

TEST_F(PhysicsTrigger, FastDiscMeetsAnOpponentsVolumeThenItsBody) {
  // The disc, moved each step by 0.45 units, flies into an opponent: it enters the near-miss volume
  // around him and is stopped by his body inside it, so it never leaves the volume.
  BodyDesc o;
  o.type = BodyType::Kinematic;
  o.pose.position = {0.0f, 0.0f, 10.0f};
  const BodyId opponent = world.CreateBody(o, 7);
  const ColliderId body =
      world.AddCollider(opponent, ShapeDesc::Capsule(0.3f, 1.8f), Pose{{0, 0.9f, 0}}, false, 70);
  const ColliderId perfect =
      world.AddCollider(opponent, ShapeDesc::Sphere(1.5f), Pose{{0, 0.9f, 0}}, true, 71);
  const Made disc = AddBody(BodyType::Dynamic, {0.0f, 1.0f, 0.0f}, ShapeDesc::Sphere(0.1f), false, 9, false);
  world.SetContinuous(disc.body, true);
  for (int i = 0; i < 40; ++i) {
    world.MovePosition(disc.body, world.BodyPose(disc.body).position + glm::vec3(0.0f, 0.0f, 0.45f));
    Run(1);
  }
  EXPECT_LT(world.BodyPose(disc.body).position.z, 10.0f - 0.3f) << "the disc passed through the opponent";
  EXPECT_EQ(Count(EventKind::TriggerEnter, perfect, disc.collider), 1u) << Describe();
  EXPECT_EQ(Count(EventKind::TriggerExit, perfect, disc.collider), 0u) << Describe();
  const auto hits = Between(EventKind::ContactBegin, disc.collider, body);
  ASSERT_EQ(hits.size(), 1u) << Describe();
  EXPECT_EQ(hits[0].event.otherKey, 70u);
  EXPECT_LT(Between(EventKind::TriggerEnter, perfect, disc.collider)[0].step, hits[0].step);
  EXPECT_EQ(world.Velocity(disc.body), glm::vec3(0.0f)) << "moves leave the velocity as it was";
}

TEST_F(PhysicsTrigger, EventsComeInAStableOrderAndEnterBeforeExit) {
  // Three gates at once, crossed within one step by a fast ball; a fourth it stays in.
  std::vector<ColliderId> gates;
  for (int i = 0; i < 3; ++i) {
    gates.push_back(
        world.AddStaticCollider(ShapeDesc::Box({1, 1, 0.05f}), Pose{{0, 0, 0.2f * i}}, true, 10 + i));
  }
  const ColliderId last = world.AddStaticCollider(ShapeDesc::Box({1, 1, 0.5f}), Pose{{0, 0, 2.0f}}, true, 20);
  const Made ball = AddBody(BodyType::Dynamic, {0.0f, 0.0f, -0.5f}, ShapeDesc::Sphere(0.1f), false, 5, false);
  world.SetContinuous(ball.body, true);
  world.MovePosition(ball.body, {0.0f, 0.0f, 2.0f});
  Run(1);
  const auto& events = world.Events();
  ASSERT_EQ(events.size(), 7u) << Describe();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(events[2 * i].kind, EventKind::TriggerEnter);
    EXPECT_EQ(events[2 * i].self, gates[i]);
    EXPECT_EQ(events[2 * i + 1].kind, EventKind::TriggerExit);
    EXPECT_EQ(events[2 * i + 1].self, gates[i]);
  }
  EXPECT_EQ(events[6].kind, EventKind::TriggerEnter);
  EXPECT_EQ(events[6].self, last);
  EXPECT_NEAR(world.BodyPose(ball.body).position.z, 2.0f, 1e-5f);
}

TEST_F(PhysicsTrigger, ASweptBodyStoppedByAWallEntersNothingBeyondIt) {
  const ColliderId before =
      world.AddStaticCollider(ShapeDesc::Box({1, 1, 0.05f}), Pose{{0, 0, 0.5f}}, true, 1);
  const ColliderId wall =
      world.AddStaticCollider(ShapeDesc::Box({1, 1, 0.05f}), Pose{{0, 0, 1.0f}}, false, 2);
  const ColliderId beyond =
      world.AddStaticCollider(ShapeDesc::Box({1, 1, 0.05f}), Pose{{0, 0, 1.5f}}, true, 3);
  const Made ball = AddBody(BodyType::Dynamic, {0.0f, 0.0f, 0.0f}, ShapeDesc::Sphere(0.1f), false, 5, false);
  world.MovePosition(ball.body, {0.0f, 0.0f, 2.0f});
  Run(1);
  EXPECT_NEAR(world.BodyPose(ball.body).position.z, 1.0f - 0.05f - 0.1f, 0.01f);
  Run(1);
  EXPECT_EQ(Count(EventKind::TriggerEnter, before, ball.collider), 1u) << Describe();
  EXPECT_EQ(Count(EventKind::TriggerExit, before, ball.collider), 1u) << Describe();
  EXPECT_EQ(Count(EventKind::ContactBegin, ball.collider, wall), 1u) << Describe();
  EXPECT_EQ(Count(EventKind::TriggerEnter, beyond, ball.collider), 0u) << Describe();
}

TEST_F(PhysicsTrigger, CallerMayDestroyWhileReadingEvents) {
  const ColliderId a = world.AddStaticCollider(ShapeDesc::Box({1, 1, 1}), Pose{}, true, 1);
  const ColliderId b = world.AddStaticCollider(ShapeDesc::Box({1, 1, 1}), Pose{{0.5f, 0, 0}}, true, 2);
  const Made first = AddBody(BodyType::Dynamic, {0, 0, 0}, ShapeDesc::Sphere(0.3f), false, 3, false);
  const Made second = AddBody(BodyType::Dynamic, {0.7f, 0, 0}, ShapeDesc::Sphere(0.3f), false, 4, false);
  world.Step(kStep);
  ASSERT_EQ(world.Events().size(), 4u);
  std::size_t read = 0, stale = 0;
  for (const PhysicsEvent& e : world.Events()) {
    if (++read == 1) {
      // The first event's visitor goes away, with a trigger the later events name; a new trigger
      // may take a freed slot.
      world.DestroyBody(world.ColliderBody(e.other));
      world.RemoveCollider(b);
      world.AddStaticCollider(ShapeDesc::Sphere(1.0f), Pose{}, true, 9);
      continue;
    }
    const bool selfGone = !world.IsValid(e.self), otherGone = !world.IsValid(e.other);
    if (selfGone || otherGone) ++stale;
    if (selfGone) {
      EXPECT_EQ(world.ColliderKey(e.self), 0u);
    }
    if (otherGone) {
      EXPECT_EQ(world.ColliderKey(e.other), 0u);
    }
  }
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(stale, 2u);
  EXPECT_FALSE(world.IsValid(first.collider));
  EXPECT_TRUE(world.IsValid(second.collider));
  world.Step(kStep);
  // The survivor now overlaps the new sphere; nothing is said about what was removed.
  ASSERT_EQ(world.Events().size(), 1u);
  EXPECT_EQ(world.Events()[0].kind, EventKind::TriggerEnter);
  EXPECT_EQ(world.Events()[0].selfKey, 9u);
  EXPECT_EQ(world.Events()[0].other, second.collider);
  (void)a;
}

}  // namespace
}  // namespace platform::testing
