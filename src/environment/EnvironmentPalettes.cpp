#include "environment/EnvironmentPalettes.hpp"

#include "environment/LevelEnvironment.hpp"
#include "platform/data/DataError.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SceneSkybox.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "progression/AssetFile.hpp"

namespace game {

namespace {

template <class List>
void NeedEntries(const List& list, size_t count, const char* field) {
  if (list.size() < count)
    throw platform::FieldError(std::string(field) + ": " + std::to_string(list.size()) + " entries for " +
                               std::to_string(count) + " palettes");
}

void NeedMaterials(const std::vector<platform::MaterialPtr>& list, const char* field) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) throw platform::FieldError(std::string(field) + ": [" + std::to_string(i) + "] is not set");
  }
}

void NeedMaterial(const platform::MaterialPtr& material, const char* field) {
  if (!material) throw platform::FieldError(std::string(field) + ": the material is not set");
}

void NeedPalettes(size_t count) {
  if (count == 0) throw platform::FieldError("groundColors: a palette asset holds at least one palette");
}

void Paint(const platform::MaterialPtr& material, const std::vector<platform::Color>& colors, size_t p) {
  if (material && p < colors.size()) material->color = colors[p];
}

template <class List>
const typename List::value_type* At(const List& list, int p) {
  return p >= 0 && static_cast<size_t>(p) < list.size() ? &list[static_cast<size_t>(p)] : nullptr;
}

}  // namespace

int PaletteIndex(int counter, size_t paletteCount) {
  if (paletteCount == 0) return -1;
  const long long count = static_cast<long long>(paletteCount);
  const long long index = ((static_cast<long long>(counter) % count) + count) % count;
  return static_cast<int>(index);
}

void SetEnvironmentSky(LevelEnvironment* environment, const platform::MaterialPtr& material) {
  platform::SceneSkybox* sky =
      environment ? environment->GetObject().GetComponentInChildren<platform::SceneSkybox>(true) : nullptr;
  if (!sky && platform::Engine::HasCurrent()) sky = platform::SceneSkybox::Current();
  if (sky) sky->material = material;
}

// --- Beach ----------------------------------------------------------------------------------------

void SandEnvironmentContainer::Describe(platform::FieldBuilder<SandEnvironmentContainer>& f) {
  f.Field("groundColors", &SandEnvironmentContainer::groundColors)
      .Field("stripesColors", &SandEnvironmentContainer::stripesColors)
      .Field("fieldColors", &SandEnvironmentContainer::fieldColors)
      .Field("startFinishColors", &SandEnvironmentContainer::startFinishColors)
      .Field("seaSprites", &SandEnvironmentContainer::seaSprites)
      .Field("skyBoxes", &SandEnvironmentContainer::skyBoxes)
      .Field("groundMat", &SandEnvironmentContainer::groundMat)
      .Field("stripesMat", &SandEnvironmentContainer::stripesMat)
      .Field("fieldMat", &SandEnvironmentContainer::fieldMat)
      .Field("startFinishMat", &SandEnvironmentContainer::startFinishMat);
}

void SandEnvironmentContainer::Validate() const {
  const size_t n = groundColors.size();
  NeedPalettes(n);
  NeedEntries(stripesColors, n, "stripesColors");
  NeedEntries(fieldColors, n, "fieldColors");
  NeedEntries(startFinishColors, n, "startFinishColors");
  NeedEntries(seaSprites, n, "seaSprites");
  NeedEntries(skyBoxes, n, "skyBoxes");
  NeedMaterials(seaSprites, "seaSprites");
  NeedMaterials(skyBoxes, "skyBoxes");
  NeedMaterial(groundMat, "groundMat");
  NeedMaterial(stripesMat, "stripesMat");
  NeedMaterial(fieldMat, "fieldMat");
  NeedMaterial(startFinishMat, "startFinishMat");
}

void SandEnvironmentContainer::UpdateColor(int indexCounter, LevelEnvironment* environment) const {
  const int p = CurrentIndex(indexCounter);
  if (p < 0) return;
  const size_t i = static_cast<size_t>(p);
  Paint(groundMat, groundColors, i);
  Paint(stripesMat, stripesColors, i);
  Paint(fieldMat, fieldColors, i);
  Paint(startFinishMat, startFinishColors, i);
  if (const platform::MaterialPtr* sky = At(skyBoxes, p)) SetEnvironmentSky(environment, *sky);
  const platform::MaterialPtr* sea = At(seaSprites, p);
  if (!environment || !sea) return;
  for (const auto& renderer : environment->seaSpriteRenderers) {
    if (platform::MeshRenderer* target = renderer.Get()) target->SetSharedMaterial(*sea);
  }
}

// --- Snow and park --------------------------------------------------------------------------------

void FencedEnvironmentContainer::Describe(platform::FieldBuilder<FencedEnvironmentContainer>& f) {
  f.Field("groundColors", &FencedEnvironmentContainer::groundColors)
      .Field("stripesColors", &FencedEnvironmentContainer::stripesColors)
      .Field("fieldColors", &FencedEnvironmentContainer::fieldColors)
      .Field("startFinishColors", &FencedEnvironmentContainer::startFinishColors)
      .Field("zaborNogaColors", &FencedEnvironmentContainer::zaborNogaColors)
      .Field("zaborPalkaColors", &FencedEnvironmentContainer::zaborPalkaColors)
      .Field("skyBoxes", &FencedEnvironmentContainer::skyBoxes)
      .Field("groundMat", &FencedEnvironmentContainer::groundMat)
      .Field("stripesMat", &FencedEnvironmentContainer::stripesMat)
      .Field("fieldMat", &FencedEnvironmentContainer::fieldMat)
      .Field("startFinishMat", &FencedEnvironmentContainer::startFinishMat)
      .Field("zaborNogaMat", &FencedEnvironmentContainer::zaborNogaMat)
      .Field("zaborPalkaMat", &FencedEnvironmentContainer::zaborPalkaMat);
}

void FencedEnvironmentContainer::Validate() const {
  const size_t n = groundColors.size();
  NeedPalettes(n);
  NeedEntries(stripesColors, n, "stripesColors");
  NeedEntries(fieldColors, n, "fieldColors");
  NeedEntries(startFinishColors, n, "startFinishColors");
  NeedEntries(zaborNogaColors, n, "zaborNogaColors");
  NeedEntries(zaborPalkaColors, n, "zaborPalkaColors");
  NeedEntries(skyBoxes, n, "skyBoxes");
  NeedMaterials(skyBoxes, "skyBoxes");
  NeedMaterial(groundMat, "groundMat");
  NeedMaterial(stripesMat, "stripesMat");
  NeedMaterial(fieldMat, "fieldMat");
  NeedMaterial(startFinishMat, "startFinishMat");
  NeedMaterial(zaborNogaMat, "zaborNogaMat");
  NeedMaterial(zaborPalkaMat, "zaborPalkaMat");
}

void FencedEnvironmentContainer::UpdateColor(int indexCounter, LevelEnvironment* environment) const {
  const int p = CurrentIndex(indexCounter);
  if (p < 0) return;
  const size_t i = static_cast<size_t>(p);
  Paint(groundMat, groundColors, i);
  Paint(stripesMat, stripesColors, i);
  Paint(fieldMat, fieldColors, i);
  Paint(startFinishMat, startFinishColors, i);
  Paint(zaborNogaMat, zaborNogaColors, i);
  Paint(zaborPalkaMat, zaborPalkaColors, i);
  if (const platform::MaterialPtr* sky = At(skyBoxes, p)) SetEnvironmentSky(environment, *sky);
}

}  // namespace game

namespace platform {
void FieldCodec<game::SandEnvironmentContainer>::Read(game::SandEnvironmentContainer& v, const Json& j,
                                                      BindContext& ctx) {
  game::ReadAssetOrInline(v, j, ctx);
}
void FieldCodec<game::FencedEnvironmentContainer>::Read(game::FencedEnvironmentContainer& v, const Json& j,
                                                        BindContext& ctx) {
  game::ReadAssetOrInline(v, j, ctx);
}
}  // namespace platform
