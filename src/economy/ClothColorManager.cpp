/*
 * Paints both teams by writing colours into their shared materials. Loading checks the colour sets
 * in two stages, each list's size as it is read and then the lists against each other and the
 * materials in Awake. An update reads a side's saved clothing state, looks up a set for each
 * part's item index and copies its colours over, with the body handled separately. The flag
 * getters use the same lookup but change no material.
 */
#include "economy/ClothColorManager.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/ui/UiBinding.hpp"

namespace game {

namespace {

// Builds the size check given to both set lists in Describe. A list of 7 sets throws a FieldError
// that names the count; 8 passes.
auto EnoughSets() {
  return [](const std::vector<ColorContainer>& sets) {
    if (sets.size() < ClothColorManager::kMinColorSets)
      throw platform::FieldError("needs at least " + std::to_string(ClothColorManager::kMinColorSets) +
                                 " colour sets (so that the opponents' colour searches always end), got " +
                                 std::to_string(sets.size()));
  };
}

}  // namespace

void ClothColorManager::Describe(platform::FieldBuilder<ClothColorManager>& f) {
  using M = ClothColorManager;
  f.Field("colorContainers", &M::colorContainers, EnoughSets())
      .Field("playerBoots", &M::playerBoots)
      .Field("playerShorts", &M::playerShorts)
      .Field("playerTShirt", &M::playerTShirt)
      .Field("playerGloves", &M::playerGloves)
      .Field("playerCap", &M::playerCap)
      .Field("playerBody", &M::playerBody)
      .Field("opponentColorContainers", &M::opponentColorContainers, EnoughSets())
      .Field("opponentBoots", &M::opponentBoots)
      .Field("opponentShorts", &M::opponentShorts)
      .Field("opponentTShirt", &M::opponentTShirt)
      .Field("opponentGloves", &M::opponentGloves)
      .Field("opponentCap", &M::opponentCap)
      .Field("opponentBody", &M::opponentBody)
      .Field("headHang", &M::headHang)
      .Operation("UpdateColors", &M::UpdateColors)
      .Operation("UpdateColorsPlayer", &M::UpdateColorsPlayer)
      .Operation("UpdateOpponentColors", &M::UpdateOpponentColors);
}

// Throws a DataError naming the object and field, so bad designer data stops here and does not
// show up later as wrong colours.
void ClothColorManager::Awake() {
  auto fail = [this](const std::string& what) {
    throw platform::DataError(platform::ObjectPath(GetObject()) + ": " + kTypeName + "." + what);
  };
  // With 10 player sets, 10 or 12 opponent sets pass and 9 fail: index 9 would be the player's
  // last set but lie past the end of the opponents' list.
  if (opponentColorContainers.size() < colorContainers.size())
    fail("opponentColorContainers: has " + std::to_string(opponentColorContainers.size()) +
         " colour sets, fewer than the " + std::to_string(colorContainers.size()) +
         " of colorContainers (an outfit colour indexes both)");
  // The longest material list of both sides together sets the bar for every colour set. If the
  // largest part has 3 materials, a set with 2 colours fails, even one in the other side's list.
  // The bodies are left out because each is a single material painted from bodyColor.
  size_t longest = 0;
  for (const auto* list : {&playerBoots, &playerShorts, &playerTShirt, &playerGloves, &playerCap,
                           &opponentBoots, &opponentShorts, &opponentTShirt, &opponentGloves, &opponentCap})
    longest = std::max(longest, list->size());
  auto check = [&](const std::vector<ColorContainer>& sets, const char* field) {
    for (size_t i = 0; i < sets.size(); ++i) {
      if (sets[i].colors.size() < longest)
        fail(std::string(field) + "[" + std::to_string(i) + "].colors: has " +
             std::to_string(sets[i].colors.size()) + " colours, but a clothing part has " +
             std::to_string(longest) + " materials");
    }
  };
  check(colorContainers, "colorContainers");
  check(opponentColorContainers, "opponentColorContainers");
}

// With 10 sets, index 9 gives the last one, while 10 and -1 both give the first; only an empty
// list gives null. The pointer refers into the list itself, so it must not be kept across a change
// to that list.
const ColorContainer* ClothColorManager::SetAt(const std::vector<ColorContainer>& sets, int index) const {
  if (sets.empty()) return nullptr;
  if (index < 0 || static_cast<size_t>(index) >= sets.size()) return &sets.front();
  return &sets[static_cast<size_t>(index)];
}

const ClothingState* ClothColorManager::PlayerState() const {
  return Single<GameData>().saved.UserClothingState();
}

const ClothingState* ClothColorManager::OpponentState() const {
  return Single<GameData>().saved.OpponentClothingState();
}

void ClothColorManager::SetColors(const std::vector<platform::MaterialPtr>& clothes,
                                  const ColorContainer& colors) {
  // Stops at the shorter list, so surplus colours are ignored. Materials beyond the last colour
  // would keep their previous colour, which is what the length check in Awake prevents.
  const size_t n = std::min(clothes.size(), colors.colors.size());
  for (size_t i = 0; i < n; ++i) {
    if (clothes[i]) clothes[i]->color = colors.colors[i];
  }
}

// Only ItemIndex matters here: a part that is not worn is coloured too, and whether it is visible
// is decided in ClothingInGame.
void ClothColorManager::ApplyParts(const Side& side, const ClothingState& state) {
  auto apply = [&](const std::vector<platform::MaterialPtr>& materials, const ClothingItem& item) {
    if (const ColorContainer* set = SetAt(*side.sets, item.ItemIndex)) SetColors(materials, *set);
  };
  apply(*side.boots, state.Boots);
  apply(*side.shorts, state.Shorts);
  apply(*side.tShirt, state.TShirt);
  apply(*side.gloves, state.Gloves);
  apply(*side.cap, state.Cap);
}

void ClothColorManager::UpdateColors() {
  UpdateColorsPlayer();
  UpdateOpponentColors();
}

// Without a saved state the materials keep the colours they have.
void ClothColorManager::UpdateColorsPlayer() {
  const ClothingState* state = PlayerState();
  if (!state) return;
  // The braces fill Side in its declaration order: sets, boots, shorts, tShirt, gloves, cap. The
  // five material lists have the same type, so swapping two would compile and paint the wrong
  // parts.
  ApplyParts({&colorContainers, &playerBoots, &playerShorts, &playerTShirt, &playerGloves, &playerCap},
             *state);
  const ColorContainer* body = SetAt(colorContainers, state->Body.ItemIndex);
  if (playerBody && body) playerBody->color = body->bodyColor;
}

void ClothColorManager::UpdateOpponentColors() {
  const ClothingState* state = OpponentState();
  if (!state) return;
  ApplyParts({&opponentColorContainers, &opponentBoots, &opponentShorts, &opponentTShirt, &opponentGloves,
              &opponentCap},
             *state);
  // The opponents' body colour is drawn from the player's sets, as their body index is searched there.
  const ColorContainer* body = SetAt(colorContainers, state->Body.ItemIndex);
  if (opponentBody && body) opponentBody->color = body->bodyColor;
}

// The member pointer picks which colour of the set is returned, so one lookup serves all four flag
// getters. Unlike the updates, a missing state does not end the call: it counts as index 0 and
// answers from the first set. Nothing is returned only when the side's list is empty.
std::optional<platform::Color> ClothColorManager::BodySetColor(bool opponents,
                                                               platform::Color ColorContainer::*color) const {
  const ClothingState* state = opponents ? OpponentState() : PlayerState();
  const ColorContainer* set =
      SetAt(opponents ? opponentColorContainers : colorContainers, state ? state->Body.ItemIndex : 0);
  if (!set) return std::nullopt;
  return set->*color;
}

std::optional<platform::Color> ClothColorManager::PlayerFlagColor() const {
  return BodySetColor(false, &ColorContainer::flagColor);
}

std::optional<platform::Color> ClothColorManager::PlayerFlagTextColor() const {
  return BodySetColor(false, &ColorContainer::flagTextColor);
}

std::optional<platform::Color> ClothColorManager::OpponentFlagColor() const {
  return BodySetColor(true, &ColorContainer::flagColor);
}

std::optional<platform::Color> ClothColorManager::OpponentFlagTextColor() const {
  return BodySetColor(true, &ColorContainer::flagTextColor);
}

}  // namespace game
