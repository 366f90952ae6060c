#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/render/Renderer.hpp"

namespace platform {

// Mesh names in data: "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Disc" (the unit
// shapes are described in RenderFrame.hpp; the object's scale sizes them).
std::span<const std::string_view> EnumNames(MeshKind);

// Draws one primitive mesh at its object's transform with its material.
//   { "type": "MeshRenderer", "mesh": "Sphere", "material": "ball", "castShadow": true }
class MeshRenderer : public Renderer {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  static void Describe(FieldBuilder<MeshRenderer>& f) {
    f.Field("mesh", &MeshRenderer::mesh)
        .Field("castShadow", &MeshRenderer::castShadow)
        .Field("overlay", &MeshRenderer::overlay);
    DescribeMaterial(f);
  }

  MeshKind mesh = MeshKind::Box;
  bool castShadow = true;
  bool overlay = false;  // drawn over the interface (see RenderMesh::overlay)

  RenderMesh Snapshot() const;
  void Collect(RenderCollector& out) const override;
};

}  // namespace platform
