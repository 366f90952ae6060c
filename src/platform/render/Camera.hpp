#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/CameraMath.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

class Scene;

// The view the frame is drawn from: its object's world position and rotation (looking along the
// object's +z with its +y up), a vertical field of view in degrees and the near and far planes.
// Screen points are pixels of the game screen (Input::ScreenSize), origin top-left, y down, with the
// distance in front of the camera as z. The projection is CameraMath's, which the renderer draws with.
//   { "type": "Camera", "verticalFov": 60, "near": 0.3, "far": 1000 }
class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  static constexpr const char* kMainCameraTag = "MainCamera";
  static void Describe(FieldBuilder<Camera>& f) {
    f.Field("verticalFov", &Camera::verticalFov)
        .Field("near", &Camera::nearPlane)
        .Field("far", &Camera::farPlane);
  }

  float verticalFov = 60.0f;
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;

  // The first active, enabled camera (in hierarchy order) on an object tagged "MainCamera"; null when
  // there is none. The first form looks in the running engine's scene.
  static Camera* Main();
  static Camera* Main(const Scene& scene);

  RenderCamera Snapshot() const;
  glm::ivec2 ScreenSize() const;

  // World point → (x, y) in pixels and z = distance in front of the camera (z <= 0: behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // (x, y) in pixels and z = distance in front of the camera → world point.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // The ray from the near plane through a pixel, in world space.
  Ray ScreenToWorldRay(glm::vec2 pixel) const;

  // Canvas units, as the UI toolkit lays out: the pixels of a 540 × 960 reference screen, origin
  // bottom-left, y up. A screen of
  // another size scales with its height (a 1080 × 1920 screen has two pixels per canvas unit, and a
  // wider screen shows more canvas units across).
  static constexpr float kCanvasReferenceWidth = 540.0f;
  static constexpr float kCanvasReferenceHeight = 960.0f;
  static float CanvasScale(glm::ivec2 screen);  // screen pixels per canvas unit
  static glm::vec2 ScreenPointToCanvas(glm::vec2 pixel, glm::ivec2 screen);
  glm::vec2 ScreenPointToCanvas(glm::vec2 pixel) const { return ScreenPointToCanvas(pixel, ScreenSize()); }
  // A world point's place on the canvas (meaningful only in front of the camera).
  glm::vec2 WorldToCanvasPoint(glm::vec3 world) const;
};

}  // namespace platform
