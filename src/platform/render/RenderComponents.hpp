#pragma once

namespace platform {

class ComponentRegistry;

// Registers the render description components that data may name: MeshRenderer, LineRenderer,
// TrailRenderer, ParticleSystem, Camera, Skybox, Light, Text3D and FigureRenderer.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
