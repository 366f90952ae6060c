// One physics step of a level's worth of bodies: 60 bodies and 40 trigger volumes. Twelve standing
// figures (kinematic, shuffling a little), four running opponents (dynamic), a disc flown at
// 30 units per second (0.45 units a step) through the field, the ground and static obstacles;
// the opponents carry near-miss volumes, and zone volumes line the field.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsWorld.hpp"

namespace {

using namespace platform;

constexpr float kStep = 0.015f;

struct Level {
  PhysicsWorld world;
  std::vector<BodyId> standing;
  std::vector<BodyId> runners;
  BodyId disc;
  int bodies = 0;
  int triggers = 0;
  int events = 0;

  BodyId Figure(BodyType type, glm::vec3 at, bool opponent) {
    BodyDesc d;
    d.type = type;
    d.pose.position = at;
    const BodyId b = world.CreateBody(d);
    world.AddCollider(b, ShapeDesc::Capsule(0.3f, 1.8f), Pose{{0, 0.9f, 0}}, false);
    if (opponent) {
      world.AddCollider(b, ShapeDesc::Sphere(1.2f), Pose{{0, 0.9f, 0}}, true);
      ++triggers;
    }
    ++bodies;
    return b;
  }

  Level() {
    BodyDesc ground;
    ground.type = BodyType::Static;
    ground.pose.position = {0, -0.5f, 30};
    world.AddCollider(world.CreateBody(ground), ShapeDesc::Box({15, 0.5f, 40}), Pose{}, false);
    ++bodies;
    for (int zone = 0; zone < 6; ++zone) {  // a team figure and an opponent in each zone
      const float z = 6.0f + 10.0f * float(zone);
      standing.push_back(Figure(BodyType::Kinematic, {0, 0, z}, false));
      standing.push_back(Figure(BodyType::Kinematic, {zone % 2 ? 2.0f : -2.0f, 0, z + 4}, true));
    }
    for (int i = 0; i < 4; ++i)
      runners.push_back(Figure(BodyType::Dynamic, {-4.0f + 2.5f * float(i), 0, 20}, true));
    for (int i = 0; bodies < 59; ++i) {  // posts, benches and boards around the field
      BodyDesc d;
      d.type = BodyType::Static;
      d.pose.position = {i % 2 ? 9.0f : -9.0f, 0.5f, float(i / 2) * 3.0f};
      world.AddCollider(world.CreateBody(d), ShapeDesc::Box({0.3f, 0.5f, 1.0f}), Pose{}, false);
      ++bodies;
    }
    BodyDesc d;
    d.pose.position = {1, 1.2f, 0};
    d.gravity = false;
    d.continuous = true;
    disc = world.CreateBody(d);
    world.AddCollider(disc, ShapeDesc::Sphere(0.12f), Pose{}, false);
    ++bodies;
    for (int i = 0; triggers < 40; ++i) {  // zone and finish volumes along the field
      world.AddStaticCollider(ShapeDesc::Box({6, 2, 1.5f}), Pose{{0, 2, 2.0f + 2.5f * float(i)}}, true);
      ++triggers;
    }
  }

  void Step(int n) {
    const float t = float(n) * kStep;
    for (std::size_t i = 0; i < standing.size(); ++i) {
      const Pose p = world.BodyPose(standing[i]);
      world.MovePosition(standing[i], {p.position.x + std::sin(t + float(i)) * 0.01f, 0, p.position.z});
    }
    for (std::size_t i = 0; i < runners.size(); ++i) {
      world.SetVelocity(runners[i], {std::cos(t + float(i)) * 4.0f, world.Velocity(runners[i]).y, 0});
    }
    const glm::vec3 at = world.BodyPose(disc).position;
    if (at.z > 65.0f || n % 150 == 0) {  // caught at the far end, or stopped by someone
      world.Teleport(disc, Pose{{1, 1.2f, 0}});
    } else {
      world.MovePosition(disc, at + glm::vec3(std::sin(t) * 0.05f, 0, 0.45f));
    }
    world.Step(kStep);
    events += static_cast<int>(world.Events().size());
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level;
  int n = 0;
  for (int i = 0; i < 200; ++i) level.Step(n++);  // let the runners settle on the ground
  level.events = 0;
  for (auto _ : state) level.Step(n++);
  state.counters["bodies"] = level.bodies;
  state.counters["triggers"] = level.triggers;
  state.counters["events/step"] = benchmark::Counter(level.events, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
