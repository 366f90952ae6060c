/*
 * Resolves an element's rectangle on demand by starting from the root canvas's frame and applying
 * each ancestor's layout in turn, top first. Nothing is cached: every query walks the hierarchy
 * again and sees the current values. Frame builds on ParentFrame, and the rect and pivot queries
 * build on Frame.
 */
#include "platform/ui/RectTransform.hpp"

#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"

namespace platform {

namespace {

// Objects from just below the root canvas (or the topmost ancestor) down to `last`, top first.
std::vector<const Object*> ChainBelowRoot(const Object& last) {
  Canvas* root = Canvas::RootOf(last);
  const Object* stop = root ? &root->GetObject() : nullptr;
  std::vector<const Object*> chain;
  for (const Object* o = &last; o && o != stop; o = o->Parent()) chain.push_back(o);
  return {chain.rbegin(), chain.rend()};
}

}  // namespace

LayoutFrame RectTransform::Resolve(const LayoutFrame& parent) const {
  Rect2D local = Layout().Place(parent.rect);
  glm::vec3 scale = HasOwner() ? GetTransform().LocalScale() : glm::vec3(1.0f);
  // The rect stays in unscaled local numbers and the scale goes into the mapping, so children
  // inherit it. An element's own scale leaves its pivot in place, which is why SetWorldPivot needs
  // only the parent's frame.
  return {local, parent.toCanvas.ScaledAbout(local.PointAt(pivot), {scale.x, scale.y})};
}

LayoutFrame RectTransform::ChildFrame(const LayoutFrame& parent, const Object& child) {
  auto* rect = child.GetComponent<RectTransform>();
  return rect ? rect->Resolve(parent) : parent;
}

LayoutFrame RectTransform::RootFrame(const Object& object, CanvasScale* scale) {
  CanvasScale found;
  if (Canvas* root = Canvas::RootOf(object)) {
    found = root->Scale();
  } else {
    glm::vec2 reference = Canvas::DefaultReferenceResolution();
    // Without a canvas or a scene the screen is taken to be the reference size, which makes one
    // unit one pixel.
    glm::ivec2 screen(reference);
    if (object.GetScene()) screen = object.GetScene()->GetEngine().GetInput().ScreenSize();
    found = CanvasScale::For(screen, reference);
  }
  if (scale) *scale = found;
  return {found.CanvasRect(), {}};
}

LayoutFrame RectTransform::ParentFrame() const {
  const Object& self = GetObject();
  LayoutFrame frame = RootFrame(self);
  auto chain = ChainBelowRoot(self);
  // The chain ends with the element itself, whose own layout must not count towards its parent's
  // frame. It is empty when the element is the root canvas's object.
  if (!chain.empty()) chain.pop_back();  // self
  for (const Object* o : chain) frame = ChildFrame(frame, *o);
  return frame;
}

LayoutFrame RectTransform::Frame() const {
  // The root canvas's object fills the screen whatever its anchors and scale say.
  if (Canvas* root = Canvas::RootOf(GetObject()); root && &root->GetObject() == &GetObject())
    return RootFrame(GetObject());
  return Resolve(ParentFrame());
}

Rect2D RectTransform::WorldRect() const {
  return Frame().CanvasRect();
}

Rect2D RectTransform::ScreenRect() const {
  CanvasScale scale;
  RootFrame(GetObject(), &scale);
  return scale.ToPixels(WorldRect());
}

glm::vec2 RectTransform::WorldPivot() const {
  LayoutFrame frame = Frame();
  return frame.toCanvas.Apply(frame.rect.PointAt(pivot));
}

void RectTransform::SetWorldPivot(glm::vec2 canvasPoint) {
  LayoutFrame parent = ParentFrame();
  // The target is brought into the parent's local space first, since anchoredPosition is measured
  // there, before the parent's scaling.
  anchoredPosition = Layout().AnchoredPositionFor(parent.rect, parent.toCanvas.Inverse(canvasPoint));
}

}  // namespace platform
