/*
 * Passes each render component type to the registry as a template argument, not as an object.
 * Text3D, TrailRenderer and SceneSkybox show what such a type carries: a kTypeName, which for
 * SceneSkybox is "Skybox", and a static Describe listing the fields that data can set.
 */
#include "platform/render/RenderComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FigureRenderer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SceneSkybox.hpp"
#include "platform/render/Text3D.hpp"
#include "platform/render/TrailRenderer.hpp"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>();
  registry.Register<LineRenderer>();
  registry.Register<TrailRenderer>();
  registry.Register<ParticleSystem>();
  registry.Register<Camera>();
  registry.Register<SceneSkybox>();
  registry.Register<Light>();
  registry.Register<Text3D>();
  registry.Register<FigureRenderer>();
}

}  // namespace platform
