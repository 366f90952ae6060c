#pragma once

#include <memory>
#include <optional>

#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

class Animator;
class Object;

// One piece of a stick figure's clothing (or its body). Its colour is the main colour of `material`
// (a team's shared material, so recolouring the team recolours every figure), else `color`. With a
// `piece` object the piece is worn only while that object is active, so showing or hiding the
// clothing objects dresses the figure; without one it is worn whenever it has a colour.
struct FigurePiece {
  std::shared_ptr<Material> material;
  std::optional<Color> color;
  Ref<Object> piece;

  static void Describe(FieldBuilder<FigurePiece>& f) {
    f.Field("material", &FigurePiece::material)
        .Field("color", &FigurePiece::color)
        .Field("piece", &FigurePiece::piece);
  }

  // The colour when worn, or nothing.
  std::optional<Color> WornColor() const;
};

// Marks its object as a stick figure that the renderer poses: the object's origin is between the
// feet, it faces +z. The pose comes from `animator` (an Animator of the template; when unset, the
// Animator on this object or the nearest parent), the clothing from the pieces, whatever mesh sits
// under `hand` (the disc while held) is drawn in the figure's right hand, and whatever meshes sit
// under `head` (an extra head: hair, a band) are worn on its head, wherever the pose puts it.
//   { "type": "FigureRenderer", "animator": ".", "hand": "Hand", "head": "Head",
//     "body": { "material": "playerBody" },
//     "shirt": { "material": "playerShirt", "piece": "Clothes/TShirt" }, ... }
class FigureRenderer : public RenderComponent {
 public:
  static constexpr const char* kTypeName = "FigureRenderer";
  static void Describe(FieldBuilder<FigureRenderer>& f);

  Ref<Animator> animator;
  Ref<Object> hand;
  Ref<Object> head;
  FigurePiece body, shirt, shorts, boots, cap, gloves;
  bool castShadow = true;
  bool overlay = false;  // drawn over the interface (see FigurePose::overlay)

  // The animator that poses the figure, or null.
  const Animator* DrivingAnimator() const;
  FigureOutfit Outfit() const;
  FigurePose Snapshot() const;
  void Collect(RenderCollector& out) const override;
};

}  // namespace platform
