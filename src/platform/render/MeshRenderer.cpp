/*
 * Copies a mesh renderer's fields, its object's world matrix and its material into a RenderMesh
 * value for the frame's collector.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/render/RenderCollector.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

namespace {
constexpr std::array<std::string_view, 7> kMeshNames{"Box",   "Sphere", "Capsule", "Cylinder",
                                                     "Plane", "Quad",   "Disc"};
}  // namespace

// The argument only picks the overload by its type; its value is not used.
std::span<const std::string_view> EnumNames(MeshKind) {
  return kMeshNames;
}

RenderMesh MeshRenderer::Snapshot() const {
  RenderMesh out;
  out.kind = mesh;
  out.world = GetTransform().LocalToWorld();
  out.material = DrawMaterial();
  out.castShadow = castShadow;
  out.overlay = overlay;
  return out;
}

void MeshRenderer::Collect(RenderCollector& out) const {
  out.AddMesh(Snapshot());
}

}  // namespace platform
