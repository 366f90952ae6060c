/*
 * Switches a renderer between a shared material and a private copy, with ownMaterial_ telling
 * which of the two material_ holds.
 */
#include "platform/render/Renderer.hpp"

namespace platform {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownMaterial_ = false;
}

Material& Renderer::OwnMaterial() {
  // The flag decides, not the pointer: a material that is set may still be shared with other
  // renderers.
  if (!*ownMaterial_) {
    material_ = material_ ? material_->Clone() : std::make_shared<Material>("Default (Instance)");
    ownMaterial_ = true;
  }
  return *material_;
}

RenderMaterial Renderer::DrawMaterial() const {
  return material_ ? material_->ToRender() : RenderMaterial{};
}

}  // namespace platform
