#pragma once

#include <string>
#include <vector>

#include "platform/data/TemplateRef.hpp"
#include "platform/math/Color.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

enum class ShopSection;

// One colour set: shop item i of every clothing section is set i. `colors` colours the materials of a
// clothing part by position, `bodyColor` the team's body, `flagColor` and `flagTextColor` the team's
// flag when this set is the body's. The sprites are the shop's pictures of the set, one per section
// (built-in sprite names, drawn in the set's colour). Written inline or as the name of its file
// ("clothing/colors/set_00.json"), and checked when read.
struct ColorContainer {
  static constexpr const char* kAssetName = "ColorContainer";
  static void Describe(platform::FieldBuilder<ColorContainer>& f);
  void Validate() const;

  // The shop picture of this set in `section` (a clothing section) and the colour it is drawn in.
  const std::string& SpriteFor(ShopSection section) const;
  platform::Color PictureColor(ShopSection section) const;

  std::vector<platform::Color> colors;
  platform::Color bodyColor{1.0f};
  platform::Color flagColor{1.0f};
  platform::Color flagTextColor{1.0f};
  std::string bodySprite, bootsSprite, shortsSprite, glovesSprite, tShirtSprite, capSprite;
};

// The extra heads, by the body's colour-set index; an empty entry adds no head. Written inline or as
// the name of its file ("clothing/heads.json").
struct HeadTable {
  static constexpr const char* kAssetName = "HeadTable";
  static void Describe(platform::FieldBuilder<HeadTable>& f) { f.Field("heads", &HeadTable::heads); }

  // The head for body colour set `bodyIndex`, or null (none, or an index the table does not reach).
  const platform::TemplateRef* HeadFor(int bodyIndex) const;

  std::vector<platform::TemplateRef> heads;
};

}  // namespace game

namespace platform {
template <>
struct FieldCodec<game::ColorContainer> {
  static void Read(game::ColorContainer& v, const Json& j, BindContext& ctx);
};
template <>
struct FieldCodec<game::HeadTable> {
  static void Read(game::HeadTable& v, const Json& j, BindContext& ctx);
};
}  // namespace platform
