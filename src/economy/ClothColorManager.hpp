#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/ColorContainer.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

struct ClothingState;

// The two teams' colours. Each side's stick figures share one material per clothing part (and one
// for the body), so recolouring a material recolours the whole team at once; this turns each side's
// saved clothing state into those colours and answers the flag colours of the score display.
//
// Colour set i is shop item i of every clothing section. The player's parts take their colours from
// `colorContainers`, the opponents' from `opponentColorContainers`; the opponents' body colour comes
// from the player's list (as their flags come from their own).
class ClothColorManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ClothColorManager";
  static void Describe(platform::FieldBuilder<ClothColorManager>& f);

  // Both teams' colour searches end for every draw only with this many colour sets.
  static constexpr size_t kMinColorSets = 8;

  const std::vector<ColorContainer>& ColorContainers() const { return colorContainers; }
  const HeadTable& Heads() const { return headHang; }

  // Both teams.
  void UpdateColors();
  void UpdateColorsPlayer();
  void UpdateOpponentColors();
  // Entry i of `colors.colors` for each material i of `clothes` that is set.
  static void SetColors(const std::vector<platform::MaterialPtr>& clothes, const ColorContainer& colors);

  // The flag colours of each side's body colour set (none without colour sets).
  std::optional<platform::Color> PlayerFlagColor() const;
  std::optional<platform::Color> PlayerFlagTextColor() const;
  std::optional<platform::Color> OpponentFlagColor() const;
  std::optional<platform::Color> OpponentFlagTextColor() const;

  // --- Designer data
  std::vector<ColorContainer> colorContainers;
  std::vector<platform::MaterialPtr> playerBoots, playerShorts, playerTShirt, playerGloves, playerCap;
  platform::MaterialPtr playerBody;
  std::vector<ColorContainer> opponentColorContainers;
  std::vector<platform::MaterialPtr> opponentBoots, opponentShorts, opponentTShirt, opponentGloves,
      opponentCap;
  platform::MaterialPtr opponentBody;
  HeadTable headHang;

 protected:
  // Checks what only the whole component can tell: both lists cover every colour index the
  // searches give, and every set has a colour for every material it is applied to.
  void Awake() override;

 private:
  struct Side {
    const std::vector<ColorContainer>* sets;
    const std::vector<platform::MaterialPtr>* boots;
    const std::vector<platform::MaterialPtr>* shorts;
    const std::vector<platform::MaterialPtr>* tShirt;
    const std::vector<platform::MaterialPtr>* gloves;
    const std::vector<platform::MaterialPtr>* cap;
  };
  void ApplyParts(const Side& side, const ClothingState& state);
  // Set `index` of `sets`, or the first set for an index the list does not reach (an older save).
  const ColorContainer* SetAt(const std::vector<ColorContainer>& sets, int index) const;
  const ClothingState* PlayerState() const;
  const ClothingState* OpponentState() const;
  // A colour of the set of a side's body: the player's from `colorContainers`, the opponents' from
  // `opponentColorContainers`.
  std::optional<platform::Color> BodySetColor(bool opponents, platform::Color ColorContainer::*color) const;
};

}  // namespace game
