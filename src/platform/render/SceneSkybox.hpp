#pragma once

#include <memory>

#include "platform/render/Material.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

class Scene;

// The scene's sky: a vertical gradient from `bottom` (straight down) through `horizon` to `top`
// (overhead). With a skybox material its named colours "_SkyTop", "_SkyHorizon" and "_SkyBottom"
// win over the component's own (an unset one keeps the component's), so a palette can swap skies by
// assigning a material. The first active, enabled one in the scene is the sky of the frame.
//   { "type": "Skybox", "top": "#3d85ee", "horizon": "#b3dbff", "bottom": "#8cb38c" }
//   { "type": "Skybox", "material": "skyBeach" }
class SceneSkybox : public Component {
 public:
  static constexpr const char* kTypeName = "Skybox";
  static constexpr std::string_view kTopColor = "_SkyTop";
  static constexpr std::string_view kHorizonColor = "_SkyHorizon";
  static constexpr std::string_view kBottomColor = "_SkyBottom";
  static void Describe(FieldBuilder<SceneSkybox>& f) {
    f.Field("top", &SceneSkybox::top)
        .Field("horizon", &SceneSkybox::horizon)
        .Field("bottom", &SceneSkybox::bottom)
        .Field("material", &SceneSkybox::material);
  }

  Color top = Skybox{}.top;
  Color horizon = Skybox{}.horizon;
  Color bottom = Skybox{}.bottom;
  std::shared_ptr<Material> material;

  // The first active, enabled skybox of `scene` (of the running engine's scene), or null.
  static SceneSkybox* Current();
  static SceneSkybox* Current(const Scene& scene);

  Skybox Snapshot() const;
};

}  // namespace platform
