#pragma once

#include <nlohmann/json.hpp>

#include "core/save/ClothingItem.hpp"
#include "core/save/ClothingSlot.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// A team's clothing: one item per slot. The items are stored in files of their own; the state's own
// file holds only its version.
struct ClothingState : SecureData {
  // Six fresh items, every slot worn.
  ClothingState();
  // Six fresh items with only the body worn; the opponents start in body colour 1, the player in 0.
  explicit ClothingState(bool opponent);
  static ClothingState NewPlayer() { return ClothingState(false); }
  static ClothingState NewOpponent() { return ClothingState(true); }

  ClothingItem Body, Shorts, Boots, TShirt, Cap, Gloves;

  static void Describe(platform::FieldBuilder<ClothingState>& f) {
    f.Field("Body", &ClothingState::Body)
        .Field("Shorts", &ClothingState::Shorts)
        .Field("Boots", &ClothingState::Boots)
        .Field("TShirt", &ClothingState::TShirt)
        .Field("Cap", &ClothingState::Cap)
        .Field("Gloves", &ClothingState::Gloves);
  }

  ClothingItem& Item(ClothingSlot slot);
  const ClothingItem& Item(ClothingSlot slot) const;

  nlohmann::ordered_json ToJson() const;  // {"dataVersion": ...}
  std::string ToText() const;             // the same as compact text, as its file holds it

  bool operator==(const ClothingState&) const = default;

 private:
  template <class Writer>
  void WriteMembers(Writer& out) const;
};

}  // namespace game
