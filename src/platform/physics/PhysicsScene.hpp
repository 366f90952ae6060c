#pragma once

namespace platform {

class Scene;

// Ties the physics world to the scene's rigid bodies and colliders: syncs poses, steps the world and
// delivers contacts and triggers to the components.
class PhysicsScene {
 public:
  explicit PhysicsScene(Scene& scene) : scene_(scene) {}
  void Step(float seconds);

 private:
  Scene& scene_;
};

}  // namespace platform
