#pragma once

#include <string>

#include "platform/math/Color.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// One disc skin: the two disc colours (the first also tints the trail), the texture of the second
// disc material, the shop's picture of it and the disc's shape. Written inline or as the name of its
// file ("environments/disc_skins/skin_00.json").
struct DiscColorContainer {
  static constexpr const char* kAssetName = "DiscColorContainer";
  static void Describe(platform::FieldBuilder<DiscColorContainer>& f) {
    f.Field("discColor1", &DiscColorContainer::discColor1)
        .Field("discColor2", &DiscColorContainer::discColor2)
        .Field("discTexuture", &DiscColorContainer::discTexuture)
        .Field("shopPreview", &DiscColorContainer::shopPreview)
        .Field("frisbeeMesh", &DiscColorContainer::frisbeeMesh);
  }

  platform::Color discColor1{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Color discColor2{1.0f, 1.0f, 1.0f, 1.0f};
  std::string discTexuture = "disc";  // one of the renderer's texture names
  std::string shopPreview;            // a sprite name
  platform::MeshKind frisbeeMesh = platform::MeshKind::Disc;
};

}  // namespace game

namespace platform {
template <>
struct FieldCodec<game::DiscColorContainer> {
  static void Read(game::DiscColorContainer& v, const Json& j, BindContext& ctx);
};
}  // namespace platform
