/*
 * Checks and applies the palettes of the beach, snow and park. Validate throws a FieldError at the
 * first gap it finds, naming the field. UpdateColor turns an ever-growing counter into a palette
 * index, paints the shared field materials and the sky, and then does the container's own part:
 * sea pictures or fences. The templates carry what both containers share and depend on their
 * members having equal names. PaletteIndex and SetEnvironmentSky also serve the neutral palettes
 * of ColorsManager.
 */
#include "environment/EnvironmentPalettes.hpp"

#include "environment/LevelEnvironment.hpp"
#include "platform/data/DataError.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SceneSkybox.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/data/AssetFile.hpp"

namespace game {

namespace {

// A template because the lists hold colours or materials. Only a shortage fails: 4 entries for 5
// palettes throws "fieldColors: 4 entries for 5 palettes", while surplus entries pass and are
// never selected.
template <class List>
void NeedEntries(const List& list, size_t count, const char* field) {
  if (list.size() < count)
    throw platform::FieldError(std::string(field) + ": " + std::to_string(list.size()) + " entries for " +
                               std::to_string(count) + " palettes");
}

// Looks at every entry, including any beyond the palette count; the position in the message counts
// from 0.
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

// Does nothing for an unset material or a position past the list, so the material keeps its
// previous colour.
void Paint(const platform::MaterialPtr& material, const std::vector<platform::Color>& colors, size_t p) {
  if (material && p < colors.size()) material->color = colors[p];
}

// Gives a pointer into the list, or null outside it, so the caller can test and use the entry in
// one step.
template <class List>
const typename List::value_type* At(const List& list, int p) {
  return p >= 0 && static_cast<size_t>(p) < list.size() ? &list[static_cast<size_t>(p)] : nullptr;
}

// The four palettes every container has, with their materials: the ground, the mowing stripes, the
// field and the start and finish areas. Both containers name them alike.
template <class Container>
void DescribeFieldPalettes(platform::FieldBuilder<Container>& f) {
  f.Field("groundColors", &Container::groundColors)
      .Field("stripesColors", &Container::stripesColors)
      .Field("fieldColors", &Container::fieldColors)
      .Field("startFinishColors", &Container::startFinishColors)
      .Field("groundMat", &Container::groundMat)
      .Field("stripesMat", &Container::stripesMat)
      .Field("fieldMat", &Container::fieldMat)
      .Field("startFinishMat", &Container::startFinishMat);
}

template <class Container>
void ValidateFieldPalettes(const Container& c) {
  const size_t n = c.groundColors.size();
  // Has to come before the length checks: with a count of 0 every list would be long enough and an
  // empty asset would pass.
  NeedPalettes(n);
  NeedEntries(c.stripesColors, n, "stripesColors");
  NeedEntries(c.fieldColors, n, "fieldColors");
  NeedEntries(c.startFinishColors, n, "startFinishColors");
  NeedEntries(c.skyBoxes, n, "skyBoxes");
  NeedMaterials(c.skyBoxes, "skyBoxes");
  NeedMaterial(c.groundMat, "groundMat");
  NeedMaterial(c.stripesMat, "stripesMat");
  NeedMaterial(c.fieldMat, "fieldMat");
  NeedMaterial(c.startFinishMat, "startFinishMat");
}

// Palette p of the field and the sky.
template <class Container>
void PaintField(const Container& c, int p, LevelEnvironment* environment) {
  // Both UpdateColor methods return on a negative palette before calling this, so the cast keeps
  // the value.
  const size_t i = static_cast<size_t>(p);
  Paint(c.groundMat, c.groundColors, i);
  Paint(c.stripesMat, c.stripesColors, i);
  Paint(c.fieldMat, c.fieldColors, i);
  Paint(c.startFinishMat, c.startFinishColors, i);
  if (const platform::MaterialPtr* sky = At(c.skyBoxes, p)) SetEnvironmentSky(environment, *sky);
}

}  // namespace

int PaletteIndex(int counter, size_t paletteCount) {
  if (paletteCount == 0) return -1;
  const long long count = static_cast<long long>(paletteCount);
  // C++ gives a remainder the sign of its dividend, so the count is added and the remainder taken
  // again. With 5 palettes, -1 gives -1, then 4, and stays 4; 7 gives 2, then 7, and ends at 2.
  // The signed long long keeps a negative counter negative, which size_t would not, and leaves
  // room for the addition.
  const long long index = ((static_cast<long long>(counter) % count) + count) % count;
  return static_cast<int>(index);
}

void SetEnvironmentSky(LevelEnvironment* environment, const platform::MaterialPtr& material) {
  platform::SceneSkybox* sky =
      environment ? environment->GetObject().GetComponentInChildren<platform::SceneSkybox>(true) : nullptr;
  // The scene's sky is looked up only when the environment brought none and an engine is current.
  // If neither yields a sky, the call changes nothing.
  if (!sky && platform::Engine::HasCurrent()) sky = platform::SceneSkybox::Current();
  if (sky) sky->material = material;
}

// --- Beach ----------------------------------------------------------------------------------------

void SandEnvironmentContainer::Describe(platform::FieldBuilder<SandEnvironmentContainer>& f) {
  DescribeFieldPalettes(f);
  f.Field("seaSprites", &SandEnvironmentContainer::seaSprites)
      .Field("skyBoxes", &SandEnvironmentContainer::skyBoxes);
}

void SandEnvironmentContainer::Validate() const {
  ValidateFieldPalettes(*this);
  // Runs after the shared checks, so groundColors is known to hold at least one palette by now.
  NeedEntries(seaSprites, groundColors.size(), "seaSprites");
  NeedMaterials(seaSprites, "seaSprites");
}

void SandEnvironmentContainer::UpdateColor(int indexCounter, LevelEnvironment* environment) const {
  const int p = CurrentIndex(indexCounter);
  // A negative index means that the container has no palettes; materials, sky and sea then all
  // stay as they were.
  if (p < 0) return;
  PaintField(*this, p, environment);
  const platform::MaterialPtr* sea = At(seaSprites, p);
  // The field and the sky are already painted at this point and need no environment. The sea
  // pictures do, since their renderers are listed in it.
  if (!environment || !sea) return;
  for (const auto& renderer : environment->seaSpriteRenderers) {
    // The sea changes by giving each renderer another material, not by recolouring a shared one.
    // References that lead to no renderer are skipped.
    if (platform::MeshRenderer* target = renderer.Get()) target->SetSharedMaterial(*sea);
  }
}

// --- Snow and park --------------------------------------------------------------------------------

void FencedEnvironmentContainer::Describe(platform::FieldBuilder<FencedEnvironmentContainer>& f) {
  DescribeFieldPalettes(f);
  f.Field("zaborNogaColors", &FencedEnvironmentContainer::zaborNogaColors)
      .Field("zaborPalkaColors", &FencedEnvironmentContainer::zaborPalkaColors)
      .Field("skyBoxes", &FencedEnvironmentContainer::skyBoxes)
      .Field("zaborNogaMat", &FencedEnvironmentContainer::zaborNogaMat)
      .Field("zaborPalkaMat", &FencedEnvironmentContainer::zaborPalkaMat);
}

void FencedEnvironmentContainer::Validate() const {
  ValidateFieldPalettes(*this);
  NeedEntries(zaborNogaColors, groundColors.size(), "zaborNogaColors");
  NeedEntries(zaborPalkaColors, groundColors.size(), "zaborPalkaColors");
  NeedMaterial(zaborNogaMat, "zaborNogaMat");
  NeedMaterial(zaborPalkaMat, "zaborPalkaMat");
}

// Snow and park are the same type under two names, so a change here affects both; they differ only
// in their data and in the counter passed in.
void FencedEnvironmentContainer::UpdateColor(int indexCounter, LevelEnvironment* environment) const {
  const int p = CurrentIndex(indexCounter);
  if (p < 0) return;
  PaintField(*this, p, environment);
  // The fences have colours of their own but follow the same palette index as the field, which
  // Validate backs by requiring as many entries as groundColors.
  Paint(zaborNogaMat, zaborNogaColors, static_cast<size_t>(p));
  Paint(zaborPalkaMat, zaborPalkaColors, static_cast<size_t>(p));
}

}  // namespace game

namespace platform {
void FieldCodec<game::SandEnvironmentContainer>::Read(game::SandEnvironmentContainer& v, const Json& j,
                                                      BindContext& ctx) {
  ReadAssetOrInline(v, j, ctx);
}
void FieldCodec<game::FencedEnvironmentContainer>::Read(game::FencedEnvironmentContainer& v, const Json& j,
                                                        BindContext& ctx) {
  ReadAssetOrInline(v, j, ctx);
}
}  // namespace platform
