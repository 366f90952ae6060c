// One physics step of a level's worth of physics components on a real engine: the same layout as
// bench_physics_step (60 bodies and colliders, 40 trigger volumes), built from Rigidbody and Collider
// components, so the difference is what the component layer costs: syncing transforms and fields,
// writing poses back and delivering events to components.
//
// Twelve standing figures (kinematic, shuffled through their transforms), four running opponents
// (dynamic, driven by velocity), a disc flown by MovePosition at 30 units per second, the ground and
// static obstacles; figures keep their capsule on a child, opponents a near-miss volume on another,
// and zone volumes line the field.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsScene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace {

using namespace platform;

constexpr float kStep = 0.015f;

// Counts what it hears, as the game's disc, figures and zones would react to it.
class Listener : public Component {
 public:
  int heard = 0;

 protected:
  void OnCollisionEnter(const Collision&) override { ++heard; }
  void OnTriggerEnter(Collider&) override { ++heard; }
  void OnTriggerExit(Collider&) override { ++heard; }
};

struct Level {
  Engine engine;
  std::vector<Object*> standing;
  std::vector<Rigidbody*> runners;
  Rigidbody* disc = nullptr;
  std::vector<Listener*> listeners;
  int bodies = 0;
  int triggers = 0;

  Scene& scene() { return engine.GetScene(); }

  Object& Make(const std::string& name, glm::vec3 at, Object* parent = nullptr) {
    Object& o = scene().CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(at);
    return o;
  }

  template <class C>
  C& Shape(Object& o, bool trigger = false) {
    C& c = o.AddComponent<C>();
    c.isTrigger = trigger;
    return c;
  }

  Rigidbody& Figure(bool kinematic, glm::vec3 at, bool opponent) {
    Object& root = Make("Figure", at);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.isKinematic = kinematic;
    Object& shape = Make("Collider", {0, 0.9f, 0}, &root);
    CapsuleCollider& capsule = Shape<CapsuleCollider>(shape);
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    listeners.push_back(&root.AddComponent<Listener>());
    if (opponent) {
      Object& perfect = Make("Perfect", {0, 0.9f, 0}, &root);
      Shape<SphereCollider>(perfect, true).radius = 1.2f;
      listeners.push_back(&perfect.AddComponent<Listener>());
      ++triggers;
    }
    ++bodies;
    return body;
  }

  Level() {
    Object& ground = Make("Ground", {0, -0.5f, 30});
    Shape<BoxCollider>(ground).size = {30, 1, 80};
    ++bodies;
    for (int zone = 0; zone < 6; ++zone) {  // a team figure and an opponent in each zone
      const float z = 6.0f + 10.0f * float(zone);
      standing.push_back(&Figure(true, {0, 0, z}, false).GetObject());
      standing.push_back(&Figure(true, {zone % 2 ? 2.0f : -2.0f, 0, z + 4}, true).GetObject());
    }
    for (int i = 0; i < 4; ++i) runners.push_back(&Figure(false, {-4.0f + 2.5f * float(i), 0, 20}, true));
    for (int i = 0; bodies < 59; ++i) {  // posts, benches and boards around the field
      Object& post = Make("Obstacle", {i % 2 ? 9.0f : -9.0f, 0.5f, float(i / 2) * 3.0f});
      Shape<BoxCollider>(post).size = {0.6f, 1, 2};
      ++bodies;
    }
    Object& discObject = Make("Disc", {1, 1.2f, 0});
    disc = &discObject.AddComponent<Rigidbody>();
    disc->useGravity = false;
    disc->continuous = true;
    Object& discShape = Make("Collider", {}, &discObject);
    Shape<SphereCollider>(discShape).radius = 0.12f;
    listeners.push_back(&discObject.AddComponent<Listener>());
    ++bodies;
    for (int i = 0; triggers < 40; ++i) {  // zone and finish volumes along the field
      Object& zone = Make("Zone", {0, 2, 2.0f + 2.5f * float(i)});
      Shape<BoxCollider>(zone, true).size = {12, 4, 3};
      listeners.push_back(&zone.AddComponent<Listener>());
      ++triggers;
    }
  }

  void Step(int n) {
    const float t = float(n) * kStep;
    for (std::size_t i = 0; i < standing.size(); ++i) {
      Transform& tr = standing[i]->GetTransform();
      const glm::vec3 p = tr.Position();
      tr.SetPosition({p.x + std::sin(t + float(i)) * 0.01f, 0, p.z});
    }
    for (std::size_t i = 0; i < runners.size(); ++i) {
      runners[i]->SetVelocity({std::cos(t + float(i)) * 4.0f, runners[i]->Velocity().y, 0});
    }
    const glm::vec3 at = disc->Position();
    if (at.z > 65.0f || n % 150 == 0) {  // caught at the far end, or stopped by someone
      disc->GetTransform().SetPosition({1, 1.2f, 0});
    } else {
      disc->MovePosition(at + glm::vec3(std::sin(t) * 0.05f, 0, 0.45f));
    }
    engine.Physics().Step(kStep);
  }

  int Heard() const {
    int n = 0;
    for (const Listener* l : listeners) n += l->heard;
    return n;
  }
};

void BM_PhysicsSceneStep(benchmark::State& state) {
  Level level;
  int n = 0;
  for (int i = 0; i < 200; ++i) level.Step(n++);  // let the runners settle on the ground
  const int heardBefore = level.Heard();
  for (auto _ : state) level.Step(n++);
  state.counters["bodies"] = level.bodies;
  state.counters["triggers"] = level.triggers;
  state.counters["callbacks/step"] =
      benchmark::Counter(level.Heard() - heardBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsSceneStep)->Unit(benchmark::kMicrosecond);

// The same level standing still: what syncing alone costs when nothing moves.
void BM_PhysicsSceneIdleStep(benchmark::State& state) {
  Level level;
  for (auto* r : level.runners) r->SetKinematic(true);
  for (int i = 0; i < 10; ++i) level.engine.Physics().Step(kStep);
  for (auto _ : state) level.engine.Physics().Step(kStep);
}
BENCHMARK(BM_PhysicsSceneIdleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
