/*
 * Builds the pose of a stick figure for the frame from its transform, its animator and its
 * clothing. Collect is the entry point: it takes a Snapshot, which reads the animation through
 * ReadFigureAnimation and the colours through Outfit, and hands it to the collector with the hand
 * and head objects. The methods are const and store nothing, so each call reflects the current
 * state of the scene.
 */
#include "platform/render/FigureRenderer.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/render/FigureAnimationSource.hpp"
#include "platform/render/RenderCollector.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

namespace {

// True for a reference that was never set (as opposed to one whose target has gone).
template <class T>
bool NeverSet(const Ref<T>& ref) {
  // An expired weak_ptr still shares ownership of its old control block, so it orders differently
  // from an empty one. Testing expired() could not tell the two apart.
  const std::weak_ptr<T>& weak = ref.Weak();
  const std::weak_ptr<T> empty;
  return !weak.owner_before(empty) && !empty.owner_before(weak);
}

}  // namespace

std::optional<Color> FigurePiece::WornColor() const {
  // A piece that was set but whose object is gone counts as taken off; only a reference that was
  // never set skips the activity test.
  if (!NeverSet(piece)) {
    const Object* shown = piece.Get();
    if (!shown || !shown->ActiveInHierarchy()) return std::nullopt;
  }
  if (material) return material->color;
  return color;
}

void FigureRenderer::Describe(FieldBuilder<FigureRenderer>& f) {
  f.Field("animator", &FigureRenderer::animator)
      .Field("hand", &FigureRenderer::hand)
      .Field("head", &FigureRenderer::head)
      .Field("body", &FigureRenderer::body)
      .Field("shirt", &FigureRenderer::shirt)
      .Field("shorts", &FigureRenderer::shorts)
      .Field("boots", &FigureRenderer::boots)
      .Field("cap", &FigureRenderer::cap)
      .Field("gloves", &FigureRenderer::gloves)
      .Field("castShadow", &FigureRenderer::castShadow)
      .Field("overlay", &FigureRenderer::overlay);
}

const Animator* FigureRenderer::DrivingAnimator() const {
  if (const Animator* chosen = animator.Get()) return chosen;
  return GetObject().GetComponentInParent<Animator>();
}

FigureOutfit FigureRenderer::Outfit() const {
  FigureOutfit out;
  // The body always needs a colour, so without a worn one it keeps FigureOutfit's default, while
  // the other pieces simply become empty.
  if (auto skin = body.WornColor()) out.body = *skin;
  out.shirt = shirt.WornColor();
  out.shorts = shorts.WornColor();
  out.boots = boots.WornColor();
  out.cap = cap.WornColor();
  out.gloves = gloves.WornColor();
  return out;
}

FigurePose FigureRenderer::Snapshot() const {
  FigurePose pose;
  pose.world = GetTransform().LocalToWorld();
  // Without an animator the animation fields keep FigurePose's defaults, and the figure is still
  // collected with its place and outfit.
  if (const Animator* driver = DrivingAnimator()) {
    FigureAnimationState state = ReadFigureAnimation(*driver);
    pose.state = std::move(state.state);
    pose.stateTime = state.stateTime;
    pose.previousState = std::move(state.previousState);
    pose.previousStateTime = state.previousStateTime;
    pose.blend = state.blend;
  }
  pose.outfit = Outfit();
  pose.castShadow = castShadow;
  pose.overlay = overlay;
  return pose;
}

void FigureRenderer::Collect(RenderCollector& out) const {
  const Object* holder = hand.Get();
  const Object* anchor = head.Get();
  // An inactive hand or head object is passed as null, the same as one that is not set.
  out.AddFigure(Snapshot(), holder && holder->ActiveInHierarchy() ? holder : nullptr,
                anchor && anchor->ActiveInHierarchy() ? anchor : nullptr);
}

}  // namespace platform
