/*
 * Rebuilds the world part of the frame in a fixed order: reset, then screen, camera, sky and
 * light, then the figures, then everything else in a depth-first walk. The figures need a pass of
 * their own because the walk can tell a carried mesh from a loose one only once their hands and
 * heads are known to the collector. A missing camera, sky or light leaves the defaults from the
 * reset in place.
 */
#include "platform/render/RenderExtractor.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FigureRenderer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderCollector.hpp"
#include "platform/render/SceneSkybox.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {

// Everything but the UI goes back to the defaults of a fresh frame.
void ResetWorld(RenderFrame& frame) {
  RenderFrame fresh;
  fresh.uiRects = std::move(frame.uiRects);
  fresh.uiTexts = std::move(frame.uiTexts);
  // Keep the lists' storage: the same scene fills them again every frame.
  auto keep = [](auto& into, auto& from) {
    // Clearing a vector keeps its capacity, so a list that held 200 meshes can take 200 again
    // without allocating.
    from.clear();
    into.swap(from);
  };
  keep(fresh.meshes, frame.meshes);
  keep(fresh.figures, frame.figures);
  keep(fresh.lines, frame.lines);
  keep(fresh.trails, frame.trails);
  keep(fresh.particles, frame.particles);
  keep(fresh.texts3d, frame.texts3d);
  frame = std::move(fresh);
}

// Objects asked to be destroyed this frame are no longer drawn.
void CollectFigures(const Scene& scene, RenderCollector& out) {
  for (FigureRenderer* figure : scene.FindObjectsOfType<FigureRenderer>()) {
    // This search does not come down through the parents, so it has to ask about the whole
    // hierarchy.
    if (figure->IsActiveAndEnabled() && !figure->GetObject().IsDestroyRequestedInHierarchy())
      figure->Collect(out);
  }
}

void Walk(const Object& object, RenderCollector& out) {
  // Returning here skips the whole subtree, which is why testing the object's own flags is enough:
  // its parents passed the same test.
  if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
  const RenderCollector::HandScope previous = out.Enter(object);
  for (const auto& component : object.Components()) {
    auto* source = dynamic_cast<const RenderComponent*>(component.get());
    // Figures were collected before the walk; collecting them again would draw them twice.
    if (!source || dynamic_cast<const FigureRenderer*>(source)) continue;
    if (source->IsActiveAndEnabled()) source->Collect(out);
  }
  for (const auto& child : object.Children()) Walk(*child, out);
  // Restores the outer state, or the siblings that follow a hand would be drawn in it as well.
  out.Leave(previous);
}

}  // namespace

void RenderExtractor::Extract(Scene& scene, RenderFrame& frame) {
  ResetWorld(frame);
  Engine& engine = scene.GetEngine();
  frame.screen = engine.GetInput().ScreenSize();
  if (const Camera* camera = Camera::Main(scene)) frame.camera = camera->Snapshot();
  if (const SceneSkybox* sky = SceneSkybox::Current(scene)) frame.sky = sky->Snapshot();
  if (const Light* light = Light::Current(scene)) light->ApplyTo(frame);

  RenderCollector out(frame, engine.GetTime().ScaledTime());
  CollectFigures(scene, out);
  for (const auto& root : scene.Roots()) Walk(*root, out);
}

}  // namespace platform
