// The same calls in the same order give bit-identical poses and event lists.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PhysicsTestWorld.hpp"

namespace platform::testing {
namespace {

// A small match: figures that stand and run, a disc flown through near-miss volumes, a pile of
// crates, walls; things switched on and off and destroyed as the run goes. Returns everything the
// world said and where everything was after each step.
struct Record {
  // Events of all steps run together in the order they were reported, with no mark between steps.
  std::vector<PhysicsEvent> events;
  // Seven floats for each of 15 bodies over 400 steps, 42000 in all. A destroyed body keeps its
  // place in the list, so the layout never shifts.
  std::vector<float> poses;  // every body's position and rotation, every step
};

// Takes no input and uses no clock or random source: motion derives from the step number alone, so
// two calls make the same world calls in the same order.
Record Play() {
  PhysicsWorld world;
  world.AddStaticCollider(ShapeDesc::Box({20, 0.5f, 40}), Pose{{0, -0.5f, 20}}, false, 1);
  world.AddStaticCollider(ShapeDesc::Box({0.5f, 2, 40}), Pose{{-6, 2, 20}}, false, 2);
  std::vector<BodyId> bodies;
  std::vector<ColliderId> volumes;
  for (int i = 0; i < 8; ++i) {
    BodyDesc d;
    // Figures 0, 3 and 6 are dynamic and the other five kinematic, so the run mixes both kinds of
    // motion.
    d.type = i % 3 == 0 ? BodyType::Dynamic : BodyType::Kinematic;
    d.pose.position = {float(i % 4) * 2.0f - 3.0f, 0.0f, 4.0f + float(i) * 3.0f};
    const BodyId b = world.CreateBody(d, 100 + i);
    // A capsule 1.8 tall centred at 0.9 puts the body's origin at its feet, level with the floor's
    // top at y = 0.
    world.AddCollider(b, ShapeDesc::Capsule(0.3f, 1.8f), Pose{{0, 0.9f, 0}}, false, 200 + i);
    volumes.push_back(world.AddCollider(b, ShapeDesc::Sphere(1.2f), Pose{{0, 0.9f, 0}}, true, 300 + i));
    bodies.push_back(b);
  }
  for (int i = 0; i < 6; ++i) {
    BodyDesc d;
    // Crates are 1 unit high and placed 1.01 apart, so they start with small gaps and settle onto
    // each other, each turned 0.1 radians further than the one below.
    d.pose.position = {2.0f, 0.5f + float(i) * 1.01f, 12.0f};
    d.pose.rotation = glm::angleAxis(0.1f * float(i), glm::vec3(0, 1, 0));
    const BodyId b = world.CreateBody(d, 400 + i);
    world.AddCollider(b, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), Pose{}, false, 500 + i);
    bodies.push_back(b);
  }
  BodyDesc disc;
  disc.pose.position = {0, 1, 0};
  disc.gravity = false;
  disc.continuous = true;
  const BodyId discBody = world.CreateBody(disc, 600);
  world.AddCollider(discBody, ShapeDesc::Sphere(0.1f), Pose{}, false, 601);
  // The order of this list matters: figures are 0 to 7, crates 8 to 13 and the disc 14. The step
  // loop below drives the first eight by index.
  bodies.push_back(discBody);

  Record r;
  for (int step = 0; step < 400; ++step) {
    const float t = float(step) * kStep;
    for (int i = 0; i < 8; ++i) {
      const BodyId b = bodies[i];
      if (!world.IsValid(b)) continue;
      // The type is asked anew each step because figure 1 turns dynamic at step 220 and must then
      // be steered by velocity.
      if (world.GetBodyType(b) == BodyType::Kinematic) {
        const Pose p = world.BodyPose(b);
        world.MovePosition(b, p.position + glm::vec3(std::sin(t + float(i)) * 0.04f, 0, -0.01f));
        world.MoveRotation(b, glm::angleAxis(t, glm::vec3(0, 1, 0)));
      } else {
        // The vertical velocity is passed back unchanged so that gravity keeps acting on the
        // figure.
        world.SetVelocity(b, {std::cos(t * 2.0f + float(i)) * 3.0f, world.Velocity(b).y, -1.0f});
      }
    }
    const glm::vec3 at = world.BodyPose(discBody).position;
    world.MovePosition(discBody, at + glm::vec3(std::sin(t * 3.0f) * 0.1f, 0, 0.45f));
    // These changes come before Step, so each takes part in the step it names. Figure 4 is
    // destroyed at step 200, which is why the loop above checks IsValid.
    if (step == 120) world.SetColliderEnabled(volumes[2], false);
    if (step == 160) world.SetColliderEnabled(volumes[2], true);
    if (step == 200) world.DestroyBody(bodies[4]);
    if (step == 220) world.SetBodyType(bodies[1], BodyType::Dynamic);
    if (step == 300) world.Teleport(discBody, Pose{{1, 1, 0}});
    world.Step(kStep);
    for (const PhysicsEvent& e : world.Events()) r.events.push_back(e);
    for (BodyId b : bodies) {
      const Pose p = world.BodyPose(b);
      for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z,
                      p.rotation.w}) {
        r.poses.push_back(v);
      }
    }
  }
  return r;
}

TEST(PhysicsDeterminism, SameCallsGiveBitIdenticalPosesAndEvents) {
  const Record first = Play();
  const Record second = Play();
  ASSERT_EQ(first.poses.size(), second.poses.size());
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 differ, and a NaN matches an
  // identical NaN. The size check must come first, since memcmp reads the first run's length from
  // both buffers.
  EXPECT_EQ(std::memcmp(first.poses.data(), second.poses.data(), first.poses.size() * sizeof(float)), 0);
  ASSERT_EQ(first.events.size(), second.events.size());
  // Two empty event lists would match trivially, so the scene has to produce some.
  EXPECT_GT(first.events.size(), 10u) << "the scene should be eventful";
  for (std::size_t i = 0; i < first.events.size(); ++i) {
    const PhysicsEvent& a = first.events[i];
    const PhysicsEvent& b = second.events[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.self, b.self) << i;
    EXPECT_EQ(a.other, b.other) << i;
    EXPECT_EQ(a.selfKey, b.selfKey) << i;
    EXPECT_EQ(a.otherKey, b.otherKey) << i;
    EXPECT_EQ(std::memcmp(&a.point, &b.point, sizeof a.point), 0) << i;
    EXPECT_EQ(std::memcmp(&a.normal, &b.normal, sizeof a.normal), 0) << i;
  }
}

TEST(PhysicsDeterminism, AWorldRunAfterAnotherInTheSameProcessStillMatches) {
  // Bullet keeps some state process-wide; a world must not inherit anything from an earlier one.
  const Record first = Play();
  {
    // The inner scope destroys this world before the next Play, so its creation, stepping and
    // teardown all come between the two runs being compared.
    PhysicsWorld other;
    for (int i = 0; i < 30; ++i) {
      BodyDesc d;
      d.pose.position = {0, float(i), 0};
      other.AddCollider(other.CreateBody(d), ShapeDesc::Sphere(0.4f), Pose{}, false);
    }
    for (int i = 0; i < 50; ++i) other.Step(kStep);
  }
  const Record again = Play();
  ASSERT_EQ(first.poses.size(), again.poses.size());
  EXPECT_EQ(std::memcmp(first.poses.data(), again.poses.data(), first.poses.size() * sizeof(float)), 0);
  // Only the number of events is compared here; the bit-exact check in this test rests on the
  // poses.
  EXPECT_EQ(first.events.size(), again.events.size());
}

}  // namespace
}  // namespace platform::testing
