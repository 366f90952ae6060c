#pragma once

#include <glm/vec3.hpp>

#include "platform/render/RenderFrame.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

class Scene;

// The sun and the frame's light settings. `direction` is the way the sunlight travels, in the light
// object's axes (so turning the object turns the sun; with no rotation it is a world direction).
// The first active, enabled light of the scene lights the frame; without one the frame keeps the
// defaults of RenderFrame.
//   { "type": "Light", "direction": [-0.35, -0.85, 0.4], "color": "#fff8e6", "ambient": "#7a8599" }
class Light : public Component {
 public:
  static constexpr const char* kTypeName = "Light";
  static void Describe(FieldBuilder<Light>& f) {
    f.Field("direction", &Light::direction)
        .Field("color", &Light::color)
        .Field("ambient", &Light::ambient)
        .Field("fogStart", &Light::fogStart)
        .Field("fogEnd", &Light::fogEnd)
        .Field("shadowColor", &Light::shadowColor)
        .Field("shadowPlaneHeight", &Light::shadowPlaneHeight);
  }

  glm::vec3 direction = RenderFrame{}.sunDirection;
  Color color = RenderFrame{}.sunColor;
  Color ambient = RenderFrame{}.ambient;
  float fogStart = RenderFrame{}.fogStart;
  float fogEnd = RenderFrame{}.fogEnd;
  Color shadowColor = RenderFrame{}.shadowColor;
  float shadowPlaneHeight = RenderFrame{}.shadowPlaneHeight;

  // The first active, enabled light of `scene` (of the running engine's scene), or null.
  static Light* Current();
  static Light* Current(const Scene& scene);

  // The sun's world direction (unit length; straight down for a zero direction).
  glm::vec3 WorldDirection() const;
  // Writes the sun, ambient, fog and shadow settings into `frame`.
  void ApplyTo(RenderFrame& frame) const;
};

}  // namespace platform
