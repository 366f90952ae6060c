#pragma once

// A real engine with helpers for the physics component tests: objects with bodies and colliders,
// a component that records every contact and trigger callback it is given, and running frames.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsScene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace platform::testing {

inline constexpr float kGameStep = 0.015f;

// What one callback told a Recorder.
struct Heard {
  enum class Kind { Contact, Enter, Exit };
  Kind kind;
  std::string other;      // the other collider's object
  std::string otherBody;  // the other side's Rigidbody object, "" when static
  glm::vec3 normal{0.0f};
  glm::vec3 point{0.0f};
  int64_t step = 0;  // the physics step it came in
};

// Records the callbacks of its object; the hooks run after recording (a test's reaction).
class Recorder : public Component {
 public:
  std::vector<Heard> heard;
  std::function<void(const Collision&)> onContact;
  std::function<void(Collider&)> onEnter, onExit;

  int Count(Heard::Kind kind) const {
    int n = 0;
    for (const Heard& h : heard) n += h.kind == kind;
    return n;
  }
  int Count(Heard::Kind kind, const std::string& other) const {
    int n = 0;
    for (const Heard& h : heard) n += h.kind == kind && h.other == other;
    return n;
  }

 protected:
  void OnCollisionEnter(const Collision& c) override {
    heard.push_back({Heard::Kind::Contact, c.object ? c.object->Name() : "?",
                     c.rigidbody ? c.rigidbody->GetObject().Name() : "", c.normal, c.point, StepNow()});
    if (c.collider == nullptr || &c.collider->GetObject() != c.object) {
      ADD_FAILURE() << "collider/object mismatch";
    }
    if (c.bodyObject != (c.rigidbody ? &c.rigidbody->GetObject() : c.object))
      ADD_FAILURE() << "bodyObject mismatch";
    if (onContact) onContact(c);
  }
  void OnTriggerEnter(Collider& other) override {
    heard.push_back(Record(Heard::Kind::Enter, other));
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    heard.push_back(Record(Heard::Kind::Exit, other));
    if (onExit) onExit(other);
  }

 private:
  Heard Record(Heard::Kind kind, Collider& other) const {
    Rigidbody* body = other.AttachedRigidbody();
    return {kind, other.GetObject().Name(), body ? body->GetObject().Name() : "", {}, {}, StepNow()};
  }
  int64_t StepNow() const { return GetEngine().GetTime().PhysicsStepCount(); }
};

// Moves its body by MovePosition at a constant velocity, once per physics step.
class Mover : public Component {
 public:
  glm::vec3 velocity{0.0f};

 protected:
  void FixedUpdate() override {
    auto* body = GetComponent<Rigidbody>();
    body->MovePosition(body->Position() + velocity * GetEngine().GetTime().FixedDeltaTime());
  }
};

class PhysicsSceneTest : public ::testing::Test {
 protected:
  PhysicsSceneTest() { engine.GetTime().SetFixedDeltaTime(kGameStep); }

  Scene& scene() { return engine.GetScene(); }
  PhysicsScene& physics() { return engine.Physics(); }
  PhysicsWorld& world() { return engine.Physics().World(); }

  Object& Make(const std::string& name, glm::vec3 position = glm::vec3(0.0f), Object* parent = nullptr) {
    Object& o = scene().CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(position);
    return o;
  }

  // A static 100 x 100 ground whose top face is y = 0.
  Object& Ground() {
    Object& g = Make("Ground", {0, -0.5f, 0});
    g.AddComponent<BoxCollider>().size = {100, 1, 100};
    // The size was set after the collider entered the world: hand it over now.
    physics().ColliderChanged(*g.GetComponent<BoxCollider>());
    return g;
  }

  Rigidbody& Body(Object& o, bool kinematic, bool gravity = true) {
    auto& body = o.AddComponent<Rigidbody>();
    body.SetKinematic(kinematic);
    body.SetUseGravity(gravity);
    return body;
  }

  SphereCollider& Sphere(Object& o, float radius, bool trigger = false) {
    auto& s = o.AddComponent<SphereCollider>();
    s.radius = radius;
    s.SetTrigger(trigger);
    physics().ColliderChanged(s);
    return s;
  }

  BoxCollider& Box(Object& o, glm::vec3 size, bool trigger = false) {
    auto& b = o.AddComponent<BoxCollider>();
    b.size = size;
    b.SetTrigger(trigger);
    physics().ColliderChanged(b);
    return b;
  }

  // Runs whole frames of 1/60 s until at least `steps` more physics steps have run.
  void RunSteps(int steps) {
    const int64_t until = engine.GetTime().PhysicsStepCount() + steps;
    while (engine.GetTime().PhysicsStepCount() < until) engine.RunFrame(Engine::kHeadlessFrameSeconds);
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(Engine::kHeadlessFrameSeconds);
  }

  Engine engine;
};

}  // namespace platform::testing
