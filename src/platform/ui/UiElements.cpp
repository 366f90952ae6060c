/*
 * Flattens the canvases of a scene into one list in drawing order. Each enabled root canvas is
 * walked depth first, with layout frame, group alpha and interaction flags handed down by value,
 * so a change affects only the subtree below it. Every canvas, nested or not, fills a layer of its
 * own; the layers are then sorted and joined.
 */
#include "platform/ui/UiElements.hpp"

#include <algorithm>

#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {

struct Layer {
  int sortOrder = 0;
  std::vector<UiElement> elements;
};

struct WalkState {
  LayoutFrame frame;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks = true;
  // An index, not a pointer, since the layer vector may reallocate as nested canvases add to it.
  size_t layer = 0;
};

// Walks one root canvas, sending the elements of nested canvases to layers of their own.
class CanvasWalker {
 public:
  CanvasWalker(std::vector<Layer>& layers, CanvasScale scale) : layers_(layers), scale_(scale) {}

  void Visit(Object& object, WalkState state, bool isRoot) {
    if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && !isRoot) {
      if (!canvas->Enabled()) return;
      // The nested canvas competes by its own sortOrder with all layers, not just within its
      // parent, and its descendants follow it there.
      layers_.push_back({canvas->sortOrder, {}});
      state.layer = layers_.size() - 1;
    }
    ApplyGroups(object, state);
    if (auto* rect = object.GetComponent<RectTransform>()) {
      // The root canvas keeps the full canvas frame it was given; others are laid out within their
      // parent's.
      if (!isRoot) state.frame = rect->Resolve(state.frame);
      layers_[state.layer].elements.push_back(
          {&object, rect, state.frame.CanvasRect(), scale_, state.alpha, state.interactable, state.blocks});
    }
    for (auto& child : object.Children()) Visit(*child, state, false);
  }

 private:
  static void ApplyGroups(const Object& object, WalkState& state) {
    object.ForEachComponent<CanvasGroup>([&state](const CanvasGroup& group) {
      if (!group.Enabled()) return;
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
      state.alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
      state.interactable = state.interactable && group.interactable;
      state.blocks = state.blocks && group.blocksRaycasts;
    });
  }

  std::vector<Layer>& layers_;
  CanvasScale scale_;
};

}  // namespace

std::vector<UiElement> CollectUiElements(const Scene& scene) {
  std::vector<Layer> layers;
  for (Canvas* canvas : scene.FindObjectsOfType<Canvas>(false)) {
    // Nested canvases are skipped here because the walk from their root reaches them.
    if (!canvas->IsRoot() || !canvas->Enabled() || canvas->GetObject().IsDestroyRequested()) continue;
    CanvasScale scale = canvas->Scale();
    layers.push_back({canvas->sortOrder, {}});
    WalkState state;
    state.frame = {scale.CanvasRect(), {}};
    state.layer = layers.size() - 1;
    // Groups above the canvas count too (a canvas may sit under a faded object).
    if (Object* parent = canvas->GetObject().Parent()) {
      state.alpha = CanvasGroupAlpha(*parent);
      state.interactable = CanvasGroupsAllowInteraction(*parent);
    }
    CanvasWalker(layers, scale).Visit(canvas->GetObject(), state, true);
  }
  // Stability keeps scene order among equals: layers A(0), its nested N(5) and B(0) come out as A,
  // B, N.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer& a, const Layer& b) { return a.sortOrder < b.sortOrder; });
  std::vector<UiElement> out;
  for (auto& layer : layers) out.insert(out.end(), layer.elements.begin(), layer.elements.end());
  return out;
}

}  // namespace platform
