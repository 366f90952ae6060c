/*
 * Reads colour sets and the head table from data and answers lookups on them. Shop sections map to
 * a set's sprite and picture colour, and a body index maps to an extra head. The lookups return
 * references or pointers into the set or table, so these last only as long as their owner stays
 * unchanged.
 */
#include "economy/ColorContainer.hpp"

#include "economy/ShopSection.hpp"
#include "platform/data/AssetFile.hpp"
#include "platform/data/DataError.hpp"

namespace game {

void ColorContainer::Describe(platform::FieldBuilder<ColorContainer>& f) {
  f.Field("colors", &ColorContainer::colors)
      .Field("bodyColor", &ColorContainer::bodyColor)
      .Field("flagColor", &ColorContainer::flagColor)
      .Field("flagTextColor", &ColorContainer::flagTextColor)
      .Field("bodySprite", &ColorContainer::bodySprite)
      .Field("bootsSprite", &ColorContainer::bootsSprite)
      .Field("shortsSprite", &ColorContainer::shortsSprite)
      .Field("glovesSprite", &ColorContainer::glovesSprite)
      .Field("tShirtSprite", &ColorContainer::tShirtSprite)
      .Field("capSprite", &ColorContainer::capSprite);
}

// Rejects a set without clothing colours; the sprites and the other colours are not checked.
void ColorContainer::Validate() const {
  if (colors.empty()) throw platform::FieldError("colors: a colour set needs at least one clothing colour");
}

const std::string& ColorContainer::SpriteFor(ShopSection section) const {
  switch (section) {
    case ShopSection::Shorts:
      return shortsSprite;
    case ShopSection::TShirt:
      return tShirtSprite;
    case ShopSection::Boots:
      return bootsSprite;
    case ShopSection::Cap:
      return capSprite;
    case ShopSection::Gloves:
      return glovesSprite;
    // Body and Disk leave the switch and share the body sprite, as would a value outside the
    // listed sections.
    case ShopSection::Body:
    case ShopSection::Disk:
      break;
  }
  return bodySprite;
}

// A clothing section is shown in the set's first colour, the one SetColors gives to a part's first
// material. The empty check keeps front() valid for a set that was not read from data.
platform::Color ColorContainer::PictureColor(ShopSection section) const {
  if (section == ShopSection::Body || colors.empty()) return bodyColor;
  return colors.front();
}

// With 3 entries, index 2 reaches the last, and 3 or -1 gives null. An empty entry gives null too,
// so callers need to test only the pointer.
const platform::TemplateRef* HeadTable::HeadFor(int bodyIndex) const {
  if (bodyIndex < 0 || static_cast<size_t>(bodyIndex) >= heads.size()) return nullptr;
  const platform::TemplateRef& head = heads[static_cast<size_t>(bodyIndex)];
  return head ? &head : nullptr;
}

}  // namespace game

namespace platform {
void FieldCodec<game::ColorContainer>::Read(game::ColorContainer& v, const Json& j, BindContext& ctx) {
  ReadAssetOrInline(v, j, ctx);
}
void FieldCodec<game::HeadTable>::Read(game::HeadTable& v, const Json& j, BindContext& ctx) {
  ReadAssetOrInline(v, j, ctx);
}
}  // namespace platform
