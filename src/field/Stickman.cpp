#include "field/Stickman.hpp"

#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"

namespace game {

void Stickman::RotateTowards(glm::vec3 position) {
  platform::Transform& t = GetTransform();
  glm::vec3 direction = position - t.Position();
  if (glm::dot(direction, direction) <= 0.0f) return;
  t.SetRotation(platform::math::LookRotation(direction));
}

}  // namespace game
