/*
 * Paints shared materials, the sky and the disc from indices kept in GameData. UpdateColors
 * branches on the environment type: the neutral kind goes through SetColorsTo and this component's
 * own lists, while beach, snow and park pass a saved counter to their container. Whatever the
 * branch, UpdateDiscColor runs last. Gaps in the data met on the way are logged through SayOnce
 * and the rest is still painted; DataProblems collects such gaps into a list without logging or
 * changing anything.
 */
#include "environment/ColorsManager.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "environment/LevelEnvironment.hpp"
#include "field/Frisbee.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/data/AssetFile.hpp"

namespace game {

namespace {

// Points into a ColorsManager and owns nothing, so a pair must not outlive the manager it was
// built from. The pointers are to const, yet the material behind the MaterialPtr can still be
// painted, which SetColorsTo relies on.
struct NeutralPair {
  const char* name;
  const std::vector<platform::Color>* colors;
  const platform::MaterialPtr* material;
};

// The neutral palette's lists in the order they are applied.
std::vector<NeutralPair> NeutralPairs(const ColorsManager& m) {
  // The name becomes part of the messages: "sit1" is reported as "sit1Colors has fewer entries".
  // The stickman, opponent and fanat lists are not in this table, so SetColorsTo leaves their
  // materials alone; stickmanColors serves as the palette count.
  return {{"field", &m.fieldColors, &m.fieldMaterial},
          {"ground", &m.groundColors, &m.groundMaterial},
          {"platforms", &m.platformsColors, &m.platformMaterial},
          {"sit1", &m.sit1Colors, &m.sit1Material},
          {"sit2", &m.sit2Colors, &m.sit2Material},
          {"stage", &m.stageColors, &m.stageMaterial},
          {"stairs", &m.stairsColors, &m.stairsMaterial},
          {"startFinish", &m.startFinishColors, &m.startFinishMaterial},
          {"stripes", &m.stripesColors, &m.stripesMaterial},
          {"zabor", &m.zaborColors, &m.zaborMaterial}};
}

void DescribeDisc(platform::FieldBuilder<ColorsManager>& f) {
  f.Field("discColorContainers", &ColorsManager::discColorContainers)
      .Field("disk1Colors", &ColorsManager::disk1Colors)
      .Field("disk1Material", &ColorsManager::disk1Material)
      .Field("disk2Colors", &ColorsManager::disk2Colors)
      .Field("disk2Texture", &ColorsManager::disk2Texture)
      .Field("disk2Material", &ColorsManager::disk2Material)
      .Field("trailMaterial", &ColorsManager::trailMaterial);
}

void DescribeNeutral(platform::FieldBuilder<ColorsManager>& f) {
  f.Field("fanatColors", &ColorsManager::fanatColors)
      .Field("fanatMaterial", &ColorsManager::fanatMaterial)
      .Field("fieldColors", &ColorsManager::fieldColors)
      .Field("fieldMaterial", &ColorsManager::fieldMaterial)
      .Field("groundColors", &ColorsManager::groundColors)
      .Field("groundMaterial", &ColorsManager::groundMaterial)
      .Field("opponentColors", &ColorsManager::opponentColors)
      .Field("opponentMaterial", &ColorsManager::opponentMaterial)
      .Field("stickmanColors", &ColorsManager::stickmanColors)
      .Field("stickmanMaterial", &ColorsManager::stickmanMaterial)
      .Field("platformsColors", &ColorsManager::platformsColors)
      .Field("platformMaterial", &ColorsManager::platformMaterial)
      .Field("sit1Colors", &ColorsManager::sit1Colors)
      .Field("sit1Material", &ColorsManager::sit1Material)
      .Field("sit2Colors", &ColorsManager::sit2Colors)
      .Field("sit2Material", &ColorsManager::sit2Material)
      .Field("stageColors", &ColorsManager::stageColors)
      .Field("stageMaterial", &ColorsManager::stageMaterial)
      .Field("stairsColors", &ColorsManager::stairsColors)
      .Field("stairsMaterial", &ColorsManager::stairsMaterial)
      .Field("startFinishColors", &ColorsManager::startFinishColors)
      .Field("startFinishMaterial", &ColorsManager::startFinishMaterial)
      .Field("stripesColors", &ColorsManager::stripesColors)
      .Field("stripesMaterial", &ColorsManager::stripesMaterial)
      .Field("zaborColors", &ColorsManager::zaborColors)
      .Field("zaborMaterial", &ColorsManager::zaborMaterial)
      .Field("skyBoxes", &ColorsManager::skyBoxes);
}

}  // namespace

void ColorsManager::Describe(platform::FieldBuilder<ColorsManager>& f) {
  DescribeDisc(f);
  DescribeNeutral(f);
  f.Field("snowEnvironmentContainer", &ColorsManager::snowEnvironmentContainer)
      .Field("parkEnvironmentContainer", &ColorsManager::parkEnvironmentContainer)
      .Field("sandEnvironmentContainer", &ColorsManager::sandEnvironmentContainer)
      .Operation("UpdateColors", &ColorsManager::UpdateColors);
}

// May be null when the match has no environment; the callers here either test it or pass it on to
// functions that accept null.
LevelEnvironment* ColorsManager::CurrentEnvironment() {
  GameData& data = Single<GameData>();
  return data.match.CurrentEnvironment.Get();
}

void ColorsManager::SayOnce(const std::string& problem) {
  // The whole text is the key, so each distinct message is logged once in the component's life.
  // "there is no disc skin 7" and "there is no disc skin 8" count as two.
  if (std::find(said_.begin(), said_.end(), problem) != said_.end()) return;
  said_.push_back(problem);
  GetEngine().Log().Error("ColorsManager: " + problem);
}

std::vector<std::string> ColorsManager::DataProblems() const {
  std::vector<std::string> problems;
  // This count is the yardstick for the other neutral lists: with 5 stickman colours, a
  // fieldColors of 4 is reported and one of 6 is not. With 0 no list can be too short, hence the
  // separate message below.
  const size_t n = stickmanColors.size();
  if (n == 0) problems.push_back("stickmanColors is empty: there is no neutral palette");
  for (const NeutralPair& pair : NeutralPairs(*this)) {
    if (pair.colors->size() < n)
      problems.push_back(std::string(pair.name) + "Colors has fewer entries than stickmanColors");
    if (!*pair.material) problems.push_back(std::string(pair.name) + " material is not set");
  }
  if (skyBoxes.size() < n) problems.push_back("skyBoxes has fewer entries than stickmanColors");
  // Adds one message for each unset sky, so the same text can appear several times in the result.
  for (const auto& sky : skyBoxes) {
    if (!sky) problems.push_back("skyBoxes holds an entry that is not set");
  }
  if (!disk1Material || !disk2Material || !trailMaterial) problems.push_back("a disc material is not set");
  if (discColorContainers.empty()) problems.push_back("discColorContainers is empty: there is no disc skin");
  // In the palette containers the length of groundColors is the number of palettes, so an empty
  // one means that UpdateColor would do nothing.
  if (sandEnvironmentContainer.groundColors.empty()) problems.push_back("the beach palette has no palettes");
  if (snowEnvironmentContainer.groundColors.empty()) problems.push_back("the snow palette has no palettes");
  if (parkEnvironmentContainer.groundColors.empty()) problems.push_back("the park palette has no palettes");
  return problems;
}

// The result points into discColorContainers and is valid only until that list changes. With 5
// skins, a saved index of 7 or -1 gives the first skin, whereas UpdateDiscColorByIndex turns such
// an index away.
const DiscColorContainer* ColorsManager::CurrentDiscContainer() {
  if (discColorContainers.empty()) return nullptr;
  GameData& data = Single<GameData>();
  const int index = data.saved.CurrentDiskSkin();
  if (index < 0 || static_cast<size_t>(index) >= discColorContainers.size())
    return &discColorContainers.front();
  return &discColorContainers[static_cast<size_t>(index)];
}

int ColorsManager::CurrentColorIndex() {
  GameData& data = Single<GameData>();
  // A saved counter of 7 with 5 palettes gives 2. PaletteIndex answers -1 when there are none, and
  // the max below lifts that to 0.
  const int index = PaletteIndex(data.saved.ColorIndex(), stickmanColors.size());
  return std::max(index, 0);
}

void ColorsManager::UpdateColors() {
  GameData& data = Single<GameData>();
  const EnvType type = data.CurrentEnvironmentType();
  LevelEnvironment* environment = CurrentEnvironment();
  switch (type) {
    case EnvType::NonUnique:
      // An empty list is only reported: the index is then 0, and SetColorsTo still paints entry 0
      // of each list that has one.
      if (stickmanColors.empty()) SayOnce("stickmanColors is empty: there is no neutral palette");
      SetColorsTo(CurrentColorIndex());
      break;
    case EnvType::Beach:
      // UpdateColor returns silently when the container has no palettes, so the message has to
      // come from here. The same holds for snow and park below.
      if (sandEnvironmentContainer.groundColors.empty()) SayOnce("the beach palette has no palettes");
      sandEnvironmentContainer.UpdateColor(data.saved.BeachColorIndex(), environment);
      break;
    case EnvType::Snow:
      if (snowEnvironmentContainer.groundColors.empty()) SayOnce("the snow palette has no palettes");
      snowEnvironmentContainer.UpdateColor(data.saved.SnowColorIndex(), environment);
      break;
    case EnvType::Park:
      if (parkEnvironmentContainer.groundColors.empty()) SayOnce("the park palette has no palettes");
      parkEnvironmentContainer.UpdateColor(data.saved.ParkColorIndex(), environment);
      break;
    // A stadium has no palette to apply: its materials and sky stay as they are, and only the disc
    // is painted.
    case EnvType::Stadium:
      break;
  }
  UpdateDiscColor();
}

void ColorsManager::SetColorsTo(int index) {
  // The index is used as it stands, without wrapping; CurrentColorIndex does the reduction for
  // UpdateColors. A negative one is ignored, because the cast below would turn it into a huge
  // position.
  if (index < 0) return;
  // The empty list is left out here because UpdateColors has its own message for it.
  if (static_cast<size_t>(index) >= stickmanColors.size() && !stickmanColors.empty())
    SayOnce("there is no neutral palette " + std::to_string(index));
  const size_t i = static_cast<size_t>(index);
  for (const NeutralPair& pair : NeutralPairs(*this)) {
    const platform::MaterialPtr& material = *pair.material;
    // Each list is checked on its own, so a short one leaves its material in the previous colour
    // while the others still change. For index 4, a list of 4 entries ends at 3 and is reported.
    if (material && i < pair.colors->size()) {
      material->color = (*pair.colors)[i];
    } else if (material) {
      SayOnce(std::string(pair.name) + "Colors has no palette " + std::to_string(index));
    }
  }
  LevelEnvironment* environment = CurrentEnvironment();
  // A sky that belongs to the environment wins over the palette's. Without one, an index past the
  // end of skyBoxes leaves the current sky in place.
  if (environment && environment->skybox) {
    SetEnvironmentSky(environment, environment->skybox);
  } else if (i < skyBoxes.size()) {
    SetEnvironmentSky(environment, skyBoxes[i]);
  }
}

void ColorsManager::UpdateDiscColor() {
  // With no skins at all the disc materials keep their colours and the mesh is not refreshed.
  if (const DiscColorContainer* skin = CurrentDiscContainer())
    UpdateDiscColor(skin->discColor1, skin->discColor2, skin->discTexuture);
}

// Shows a skin without changing the saved choice, so a later UpdateDiscColor brings the saved one
// back. An index outside the list changes nothing, and is logged only if there are skins to choose
// from.
void ColorsManager::UpdateDiscColorByIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= discColorContainers.size()) {
    if (!discColorContainers.empty()) SayOnce("there is no disc skin " + std::to_string(index));
    return;
  }
  const DiscColorContainer& skin = discColorContainers[static_cast<size_t>(index)];
  UpdateDiscColor(skin.discColor1, skin.discColor2, skin.discTexuture);
}

void ColorsManager::UpdateDiscColor(platform::Color color1, platform::Color color2,
                                    const std::string& texture) {
  // Both other ways of setting the disc end here. The first colour goes to the trail's tint and
  // the first disc material, the second colour and the texture to the second disc material; an
  // unset material is skipped without holding up the others.
  if (trailMaterial) trailMaterial->SetColor(platform::Material::kTintColor, color1);
  if (disk1Material) disk1Material->color = color1;
  if (disk2Material) {
    disk2Material->color = color2;
    disk2Material->SetTexture(platform::Material::kMainTexture, texture);
  }
  GameData& data = Single<GameData>();
  // The skin's shape is not among the arguments, so the disc in play, if there is one, is asked to
  // update its own mesh once the materials are set.
  if (Frisbee* disc = data.match.CurrentFrisbee.Get()) disc->UpdateMesh();
}

}  // namespace game

namespace platform {
// Defined in the platform namespace because it belongs to a specialisation of
// platform::FieldCodec, which cannot be defined inside game.
void FieldCodec<game::DiscColorContainer>::Read(game::DiscColorContainer& v, const Json& j,
                                                BindContext& ctx) {
  ReadAssetOrInline(v, j, ctx);
}
}  // namespace platform
