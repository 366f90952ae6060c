#pragma once

#include "environment/EnvType.hpp"
#include "field/Tribune.hpp"
#include "platform/math/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class Tribune;

// The root of an environment template: its kind, the stand whose fans celebrate and the aim line's
// tint. (Palettes, skyboxes and props come with the environments themselves.)
class LevelEnvironment : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LevelEnvironment";
  static void Describe(platform::FieldBuilder<LevelEnvironment>& f) {
    f.Field("finalTribune", &LevelEnvironment::finalTribune)
        .Field("colorForLines", &LevelEnvironment::colorForLines)
        .Field("EnvType", &LevelEnvironment::envType);
  }

  Tribune* FinalTribune() const { return finalTribune.Get(); }

  platform::Ref<Tribune> finalTribune;
  platform::Color colorForLines{1.0f, 1.0f, 1.0f, 1.0f};
  game::EnvType envType = game::EnvType::NonUnique;
};

}  // namespace game
