#pragma once

// The palette assets of the beach, snow and park environments. Entry i of every list belongs to
// palette i; the number of palettes is the length of `groundColors`, and no other list is shorter.
// Each asset is written inline or as the name of its file ("environments/palettes/beach.json") and is
// checked when read.

#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class LevelEnvironment;

// Palette p for a counter that only ever grows: the counter reduced modulo the palette count (a
// negative counter, from a damaged save, counts from the end). -1 when there are no palettes.
int PaletteIndex(int counter, size_t paletteCount);

// The beach: sand, sea pictures and skies.
struct SandEnvironmentContainer {
  static constexpr const char* kAssetName = "SandEnvironmentContainer";
  static void Describe(platform::FieldBuilder<SandEnvironmentContainer>& f);
  void Validate() const;

  int CurrentIndex(int indexCounter) const { return PaletteIndex(indexCounter, groundColors.size()); }
  // Recolours the shared materials, sets the sky and swaps the current environment's sea pictures.
  void UpdateColor(int indexCounter, LevelEnvironment* environment) const;

  std::vector<platform::Color> groundColors, stripesColors, fieldColors, startFinishColors;
  std::vector<platform::MaterialPtr> seaSprites;  // what the sea renderers show, one per palette
  std::vector<platform::MaterialPtr> skyBoxes;
  platform::MaterialPtr groundMat, stripesMat, fieldMat, startFinishMat;
};

// The snow field and the park, which also colour their fences (posts and rails).
struct FencedEnvironmentContainer {
  static constexpr const char* kAssetName = "EnvironmentContainer";
  static void Describe(platform::FieldBuilder<FencedEnvironmentContainer>& f);
  void Validate() const;

  int CurrentIndex(int indexCounter) const { return PaletteIndex(indexCounter, groundColors.size()); }
  void UpdateColor(int indexCounter, LevelEnvironment* environment) const;

  std::vector<platform::Color> groundColors, stripesColors, fieldColors, startFinishColors;
  std::vector<platform::Color> zaborNogaColors, zaborPalkaColors;  // fence posts, fence rails
  std::vector<platform::MaterialPtr> skyBoxes;
  platform::MaterialPtr groundMat, stripesMat, fieldMat, startFinishMat, zaborNogaMat, zaborPalkaMat;
};

using SnowEnvironmentContainer = FencedEnvironmentContainer;
using ParkEnvironmentContainer = FencedEnvironmentContainer;

// Sets `material` as the sky of `environment` (its own skybox component), or of the scene when the
// environment has none.
void SetEnvironmentSky(LevelEnvironment* environment, const platform::MaterialPtr& material);

}  // namespace game

namespace platform {
template <>
struct FieldCodec<game::SandEnvironmentContainer> {
  static void Read(game::SandEnvironmentContainer& v, const Json& j, BindContext& ctx);
};
template <>
struct FieldCodec<game::FencedEnvironmentContainer> {
  static void Read(game::FencedEnvironmentContainer& v, const Json& j, BindContext& ctx);
};
}  // namespace platform
