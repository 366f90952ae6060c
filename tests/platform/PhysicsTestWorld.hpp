#pragma once

// A physics world with the helpers the physics tests share: a ground, bodies with one collider,
// stepping at the game's step length while keeping every event, and counting events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.hpp"

namespace platform::testing {

inline constexpr float kStep = 0.015f;

inline const char* KindName(PhysicsEvent::Kind k) {
  switch (k) {
    case PhysicsEvent::Kind::ContactBegin:
      return "ContactBegin";
    case PhysicsEvent::Kind::TriggerEnter:
      return "TriggerEnter";
    case PhysicsEvent::Kind::TriggerExit:
      return "TriggerExit";
  }
  return "?";
}

// An event as seen by the test: which step it came in.
struct Seen {
  int step;
  PhysicsEvent event;
};

class PhysicsTestWorld : public ::testing::Test {
 protected:
  // A 100 x 100 ground whose top face is y = 0.
  ColliderId AddGround(uint64_t key = 1) {
    return world.AddStaticCollider(ShapeDesc::Box({50.0f, 0.5f, 50.0f}), Pose{{0.0f, -0.5f, 0.0f}}, false,
                                   key);
  }

  struct Made {
    BodyId body;
    ColliderId collider;
  };

  Made AddBody(BodyType type, glm::vec3 position, const ShapeDesc& shape, bool trigger = false,
               uint64_t key = 0, bool gravity = true) {
    BodyDesc d;
    d.type = type;
    d.pose.position = position;
    d.gravity = gravity;
    const BodyId body = world.CreateBody(d, key);
    return {body, world.AddCollider(body, shape, Pose{}, trigger, key)};
  }

  // Steps n times, keeping the events of each step.
  void Run(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) {
      world.Step(dt);
      for (const PhysicsEvent& e : world.Events()) seen.push_back({steps, e});
      ++steps;
    }
  }

  // Events of this kind between the two colliders, in either role.
  std::vector<Seen> Between(PhysicsEvent::Kind kind, ColliderId a, ColliderId b) const {
    std::vector<Seen> out;
    for (const Seen& s : seen) {
      const bool match =
          (s.event.self == a && s.event.other == b) || (s.event.self == b && s.event.other == a);
      if (s.event.kind == kind && match) out.push_back(s);
    }
    return out;
  }

  std::size_t Count(PhysicsEvent::Kind kind, ColliderId a, ColliderId b) const {
    return Between(kind, a, b).size();
  }

  std::string Describe() const {
    std::string out;
    for (const Seen& s : seen) {
      out += "step " + std::to_string(s.step) + ": " + KindName(s.event.kind) + " self " +
             std::to_string(s.event.self.index) + " other " + std::to_string(s.event.other.index) + "\n";
    }
    return out.empty() ? "no events" : out;
  }

  PhysicsWorld world;
  std::vector<Seen> seen;
  int steps = 0;
};

}  // namespace platform::testing
