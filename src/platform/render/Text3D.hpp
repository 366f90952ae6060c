#pragma once

#include <string>

#include "platform/render/Renderer.hpp"

namespace platform {

// Text in the world, centred on its object and lying in the object's xy plane (reading along +x,
// +y up), `size` metres high; with `billboard` it faces the camera from the object's position.
// The object's scale scales it.
//   { "type": "Text3D", "text": "$120", "size": 1.5, "color": "#ffd54f", "outline": 0.05 }
class Text3D : public RenderComponent {
 public:
  static constexpr const char* kTypeName = "Text3D";
  static void Describe(FieldBuilder<Text3D>& f) {
    f.Field("text", &Text3D::text)
        .Field("size", &Text3D::size)
        .Field("color", &Text3D::color)
        .Field("billboard", &Text3D::billboard)
        .Field("bold", &Text3D::bold)
        .Field("outline", &Text3D::outline)
        .Field("outlineColor", &Text3D::outlineColor);
  }

  std::string text;  // UTF-8
  float size = 1.0f;
  Color color{1.0f};
  bool billboard = false;
  bool bold = true;
  float outline = 0.0f;  // a fraction of `size`
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

  RenderText3D Snapshot() const;
  void Collect(RenderCollector& out) const override;
};

}  // namespace platform
