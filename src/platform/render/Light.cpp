/*
 * Picks the light that applies to a scene and copies its settings into a RenderFrame, turning its
 * direction into world space on the way.
 */
#include "platform/render/Light.hpp"

#include <glm/geometric.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

Light* Light::Current() {
  return Current(Engine::Current().GetScene());
}

Light* Light::Current(const Scene& scene) {
  for (Light* light : scene.FindObjectsOfType<Light>()) {
    if (light->IsActiveAndEnabled()) return light;
  }
  return nullptr;
}

glm::vec3 Light::WorldDirection() const {
  const glm::vec3 world = GetTransform().Rotation() * direction;
  const float length = glm::length(world);
  // Dividing by a length near zero would give infinite or NaN components, hence the fallback. An
  // unrotated direction of (0, -2, 0) has length 2 and becomes (0, -1, 0).
  return length > 1e-6f ? world / length : glm::vec3(0.0f, -1.0f, 0.0f);
}

void Light::ApplyTo(RenderFrame& frame) const {
  frame.sunDirection = WorldDirection();
  frame.sunColor = color;
  frame.ambient = ambient;
  frame.fogStart = fogStart;
  frame.fogEnd = fogEnd;
  frame.shadowColor = shadowColor;
  frame.shadowPlaneHeight = shadowPlaneHeight;
}

}  // namespace platform
