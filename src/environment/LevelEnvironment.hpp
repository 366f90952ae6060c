#pragma once

#include <vector>

#include "environment/EnvType.hpp"
#include "field/Tribune.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// The root of an environment template: its kind, the stand whose fans celebrate, the aim line's tint
// in it, an optional sky of its own (which a neutral palette then leaves alone) and the sea pictures
// that the beach palette swaps.
//   { "type": "LevelEnvironment", "EnvType": "Beach", "finalTribune": "Stands/Tribune",
//     "colorForLines": "#ffffff", "SeaSpriteRenderers": ["Sea"] }
class LevelEnvironment : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LevelEnvironment";
  static void Describe(platform::FieldBuilder<LevelEnvironment>& f) {
    f.Field("finalTribune", &LevelEnvironment::finalTribune)
        .Field("colorForLines", &LevelEnvironment::colorForLines)
        .Field("EnvType", &LevelEnvironment::envType)
        .Field("Skybox", &LevelEnvironment::skybox)
        .Field("SeaSpriteRenderers", &LevelEnvironment::seaSpriteRenderers);
  }

  Tribune* FinalTribune() const { return finalTribune.Get(); }
  platform::Color ColorForLines() const { return colorForLines; }
  game::EnvType Type() const { return envType; }

  platform::Ref<Tribune> finalTribune;
  platform::Color colorForLines{1.0f, 1.0f, 1.0f, 1.0f};
  game::EnvType envType = game::EnvType::NonUnique;
  platform::MaterialPtr skybox;                                           // "Skybox" in data
  std::vector<platform::Ref<platform::MeshRenderer>> seaSpriteRenderers;  // "SeaSpriteRenderers" in data
};

}  // namespace game
