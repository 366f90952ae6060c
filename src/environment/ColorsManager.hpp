#pragma once

#include <string>
#include <vector>

#include "environment/DiscColorContainer.hpp"
#include "environment/EnvironmentPalettes.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

class GameData;
class LevelEnvironment;

// Applies palettes to the shared environment materials and the sky, and disc skins to the disc
// materials. The neutral environment's palettes are this component's own lists (entry i of each list
// is palette i, `stickmanColors` sets how many there are); the beach, snow and park bring their own
// palette assets. The materials are shared, so everything drawn with one changes at once.
class ColorsManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ColorsManager";
  static void Describe(platform::FieldBuilder<ColorsManager>& f);

  // --- Disc skins
  const std::vector<DiscColorContainer>& DiscColorContainers() const { return discColorContainers; }
  // The skin at the data record's current disc skin (the first one for an index the list does not
  // reach); null when there are no skins.
  const DiscColorContainer* CurrentDiscContainer();

  // The data record's colour index reduced modulo the number of neutral palettes (0 when there are
  // none).
  int CurrentColorIndex();

  // The palette of the current environment type, then the current disc skin.
  void UpdateColors();
  // Neutral palette `index`: the environment materials, then the sky (the current environment's own
  // sky when it has one).
  void SetColorsTo(int index);
  void UpdateDiscColor();
  void UpdateDiscColorByIndex(int index);
  void UpdateDiscColor(platform::Color color1, platform::Color color2, const std::string& texture);

  // What the designers' data lacks for the rules above (empty when it is complete).
  std::vector<std::string> DataProblems() const;

  // --- Designer data
  std::vector<DiscColorContainer> discColorContainers;
  std::vector<platform::Color> disk1Colors;  // kept for the designers; disc colours come from the skins
  platform::MaterialPtr disk1Material;
  std::vector<platform::Color> disk2Colors;  // kept for the designers
  std::vector<std::string> disk2Texture;     // kept for the designers
  platform::MaterialPtr disk2Material;
  platform::MaterialPtr trailMaterial;
  std::vector<platform::Color> fanatColors;
  platform::MaterialPtr fanatMaterial;
  std::vector<platform::Color> fieldColors;
  platform::MaterialPtr fieldMaterial;
  std::vector<platform::Color> groundColors;
  platform::MaterialPtr groundMaterial;
  std::vector<platform::Color> opponentColors;
  platform::MaterialPtr opponentMaterial;
  std::vector<platform::Color> stickmanColors;
  platform::MaterialPtr stickmanMaterial;
  std::vector<platform::Color> platformsColors;
  platform::MaterialPtr platformMaterial;
  std::vector<platform::Color> sit1Colors;
  platform::MaterialPtr sit1Material;
  std::vector<platform::Color> sit2Colors;
  platform::MaterialPtr sit2Material;
  std::vector<platform::Color> stageColors;
  platform::MaterialPtr stageMaterial;
  std::vector<platform::Color> stairsColors;
  platform::MaterialPtr stairsMaterial;
  std::vector<platform::Color> startFinishColors;
  platform::MaterialPtr startFinishMaterial;
  std::vector<platform::Color> stripesColors;
  platform::MaterialPtr stripesMaterial;
  std::vector<platform::Color> zaborColors;
  platform::MaterialPtr zaborMaterial;
  std::vector<platform::MaterialPtr> skyBoxes;
  SnowEnvironmentContainer snowEnvironmentContainer;
  ParkEnvironmentContainer parkEnvironmentContainer;
  SandEnvironmentContainer sandEnvironmentContainer;

 private:
  LevelEnvironment* CurrentEnvironment();
  void SayOnce(const std::string& problem);

  std::vector<std::string> said_;
};

}  // namespace game
