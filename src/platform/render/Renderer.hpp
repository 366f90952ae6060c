#pragma once

#include <memory>

#include "platform/render/Material.hpp"
#include "platform/scene/ResetOnCopy.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

class RenderCollector;

// Base of the components that put something into the render snapshot. The extractor calls Collect
// on every active and enabled one, in hierarchy order.
class RenderComponent : public Component {
 public:
  virtual void Collect(RenderCollector& out) const = 0;
};

// A render component drawn with a material, with the familiar two ways to reach it:
// - SharedMaterial() is the material as assigned, shared with every renderer that names it; changing
//   it changes all of them (a palette recolouring the grass).
// - OwnMaterial() is this renderer's own material: the first call replaces the shared material with a
//   copy of it (or a new white material when there is none) that only this renderer uses, and later
//   calls return that same copy. Changing it changes this renderer alone.
// Assigning a shared material drops the own copy. A renderer copied from a template starts on the
// shared material it was copied with, never on the original's own copy as its own.
class Renderer : public RenderComponent {
 public:
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  Material& OwnMaterial();
  bool HasOwnMaterial() const { return *ownMaterial_; }

  // What the renderer draws with: the current material, or plain white without one.
  RenderMaterial DrawMaterial() const;

 protected:
  template <class D>
  static void DescribeMaterial(FieldBuilder<D>& f) {
    f.Field("material", static_cast<std::shared_ptr<Material> D::*>(&Renderer::material_));
  }

  std::shared_ptr<Material> material_;

 private:
  ResetOnCopy<bool> ownMaterial_;
};

}  // namespace platform
