/*
 * Finds the skybox that is in force for a scene and flattens it into the plain colours of the
 * frame, choosing each colour separately.
 */
#include "platform/render/SceneSkybox.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {
Color Pick(const Material* material, std::string_view property, Color fallback) {
  // A material that sets only "_SkyTop" changes the top and leaves the horizon and bottom to the
  // component.
  return material && material->HasColor(property) ? material->GetColor(property) : fallback;
}
}  // namespace

SceneSkybox* SceneSkybox::Current() {
  return Current(Engine::Current().GetScene());
}

SceneSkybox* SceneSkybox::Current(const Scene& scene) {
  for (SceneSkybox* sky : scene.FindObjectsOfType<SceneSkybox>()) {
    if (sky->IsActiveAndEnabled()) return sky;
  }
  return nullptr;
}

Skybox SceneSkybox::Snapshot() const {
  Skybox out;
  out.top = Pick(material.get(), kTopColor, top);
  out.horizon = Pick(material.get(), kHorizonColor, horizon);
  out.bottom = Pick(material.get(), kBottomColor, bottom);
  return out;
}

}  // namespace platform
