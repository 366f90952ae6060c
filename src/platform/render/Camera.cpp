/*
 * Finds the scene's main camera and converts points between world space, screen pixels and canvas
 * units. Each projection takes a fresh Snapshot and the current ScreenSize and passes both to the
 * CameraMath functions, so moving the camera or resizing the screen shows in the next call. Canvas
 * points are derived from the pixel result.
 */
#include "platform/render/Camera.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

Camera* Camera::Main() {
  return Main(Engine::Current().GetScene());
}

Camera* Camera::Main(const Scene& scene) {
  for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
    if (camera->IsActiveAndEnabled() && camera->GetObject().CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

RenderCamera Camera::Snapshot() const {
  RenderCamera out;
  out.position = GetTransform().Position();
  out.rotation = GetTransform().Rotation();
  out.verticalFov = verticalFov;
  out.nearPlane = nearPlane;
  out.farPlane = farPlane;
  return out;
}

glm::ivec2 Camera::ScreenSize() const {
  return GetEngine().GetInput().ScreenSize();
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return WorldToScreen(Snapshot(), ScreenSize(), world);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ScreenToWorld(Snapshot(), ScreenSize(), screen);
}

Ray Camera::ScreenToWorldRay(glm::vec2 pixel) const {
  return ScreenToRay(Snapshot(), ScreenSize(), pixel);
}

float Camera::CanvasScale(glm::ivec2 screen) {
  // A height of 1920 gives 1920 / 960 = 2; a height of zero or less gives 1, which keeps
  // ScreenPointToCanvas from dividing by zero.
  return screen.y > 0 ? static_cast<float>(screen.y) / kCanvasReferenceHeight : 1.0f;
}

glm::vec2 Camera::ScreenPointToCanvas(glm::vec2 pixel, glm::ivec2 screen) {
  // The flip is done in pixels, before scaling: y = 480 on a 1920-high screen becomes (1920 - 480)
  // / 2 = 720.
  return glm::vec2(pixel.x, static_cast<float>(screen.y) - pixel.y) / CanvasScale(screen);
}

glm::vec2 Camera::WorldToCanvasPoint(glm::vec3 world) const {
  return ScreenPointToCanvas(glm::vec2(WorldToScreenPoint(world)));
}

}  // namespace platform
