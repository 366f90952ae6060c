#include "platform/physics/PhysicsScene.hpp"

namespace platform {

void PhysicsScene::Step(float) { (void)scene_; }

}  // namespace platform
