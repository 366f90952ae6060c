/*
 * Builds a team's set of six clothing items and gives access to them by slot. The default
 * constructor turns every slot on by walking kClothingSlots, while the other turns on the body
 * alone. Only the version passes through WriteMembers, whichever output form is asked for.
 */
#include "core/save/ClothingState.hpp"

#include "core/save/StoredValues.hpp"

namespace game {

namespace {
// Follows the order of the ClothingSlot enumerators; the struct declares Boots before TShirt, so
// its member order does not fit here.
constexpr std::string_view kSlotNames[] = {"Body", "Shorts", "TShirt", "Boots", "Cap", "Gloves"};
}  // namespace

std::span<const std::string_view> EnumNames(ClothingSlot) {
  return kSlotNames;
}

ClothingState::ClothingState() {
  for (ClothingSlot slot : kClothingSlots) Item(slot).UnlockedState = true;
}

ClothingState::ClothingState(bool opponent) {
  Body.UnlockedState = true;
  if (opponent) Body.ItemIndex = 1;
}

ClothingItem& ClothingState::Item(ClothingSlot slot) {
  // Reuses the const lookup; casting const away is valid because this overload runs on a non-const
  // state.
  return const_cast<ClothingItem&>(static_cast<const ClothingState&>(*this).Item(slot));
}

const ClothingItem& ClothingState::Item(ClothingSlot slot) const {
  switch (slot) {
    case ClothingSlot::Body:
      return Body;
    case ClothingSlot::Shorts:
      return Shorts;
    case ClothingSlot::TShirt:
      return TShirt;
    case ClothingSlot::Boots:
      return Boots;
    case ClothingSlot::Cap:
      return Cap;
    case ClothingSlot::Gloves:
      return Gloves;
  }
  // Reached only by a value that is no enumerator.
  return Body;
}

// The items live in files of their own: the state's file holds its version only.
template <class Writer>
void ClothingState::WriteMembers(Writer& out) const {
  out.Member("dataVersion", dataVersion);
}

nlohmann::ordered_json ClothingState::ToJson() const {
  return stored::Document([&](auto& out) { WriteMembers(out); });
}

std::string ClothingState::ToText() const {
  return stored::Text([&](auto& out) { WriteMembers(out); });
}

}  // namespace game
