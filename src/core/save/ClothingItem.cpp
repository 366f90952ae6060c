/*
 * Converts one clothing slot to its stored form and back. ToJson and ToText both run WriteMembers,
 * so the document and the direct text keep the same members in the same order. ReadJson fills an
 * existing item through a checking reader, and dataVersion is written but not read back here.
 */
#include "core/save/ClothingItem.hpp"

#include "core/save/StoredValues.hpp"

namespace game {

ClothingItem::ClothingItem() : UnlockedItemIndex(kItemCount, false) {
  UnlockedItemIndex[0] = true;
}

bool ClothingItem::IsUnlocked(int index) const {
  // An index outside the list counts as locked: -1 and 1000 give false without touching the
  // vector.
  return index >= 0 && static_cast<size_t>(index) < UnlockedItemIndex.size() && UnlockedItemIndex[index];
}

void ClothingItem::Unlock(int index) {
  if (index >= 0 && static_cast<size_t>(index) < UnlockedItemIndex.size()) UnlockedItemIndex[index] = true;
}

template <class Writer>
void ClothingItem::WriteMembers(Writer& out) const {
  out.Member("dataVersion", dataVersion);
  out.Member("UnlockedState", UnlockedState);
  out.Member("ItemIndex", ItemIndex);
  out.Member("UnlockedItemIndex", UnlockedItemIndex);
}

nlohmann::ordered_json ClothingItem::ToJson() const {
  return stored::Document([&](auto& out) { WriteMembers(out); });
}

std::string ClothingItem::ToText() const {
  return stored::Text([&](auto& out) { WriteMembers(out); }, kTextSize);
}

void ClothingItem::ReadJson(const nlohmann::json& stored, std::vector<std::string>& problems) {
  stored::Reader in(stored, problems);
  in.Bool("UnlockedState", UnlockedState);
  // Indexes 0 to 999 are accepted, matching the unlock list's length.
  in.Int("ItemIndex", ItemIndex, 0, static_cast<int>(kItemCount) - 1);
  in.Bools("UnlockedItemIndex", UnlockedItemIndex, kItemCount);
  // The first item of every slot is always available.
  UnlockedItemIndex[0] = true;
}

}  // namespace game
