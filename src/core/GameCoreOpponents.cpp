// The opponent team's identity: its name through the championship's list, and its colours and
// clothes kept apart from the player's (OpponentIdentity).

#include <algorithm>

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "core/OpponentIdentity.hpp"
#include "economy/ClothColorManager.hpp"
#include "field/Level.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/engine/Engine.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/UI_Score.hpp"

namespace game {

// Leaves the saved name alone when the current championship's list contains it, and otherwise
// takes the first name of the list. Repeated calls therefore settle on one name, unlike
// UpdateOpponentTeamName, which moves on at each call.
void GameCore::UpdateOpponentTeamNameOnce() {
  const Championship* championship = CurrentChampionship();
  if (!championship || championship->OpponentTeamsNames.empty()) return;
  GameData& data = Single<GameData>();
  const auto& names = championship->OpponentTeamsNames;
  if (std::find(names.begin(), names.end(), data.saved.OpponentTeamName()) == names.end())
    data.saved.SetOpponentTeamName(names.front());
}

// Steps to the name after the saved one and wraps at the end: with A, B, C a saved B becomes C and
// a saved C becomes A. A name from another championship's list is not found and also leads to the
// first. Names within a list must differ, because the search stops at the first match and a
// repeated name would send the walk back to its earlier place.
void GameCore::UpdateOpponentTeamName() {
  const Championship* championship = CurrentChampionship();
  if (!championship || championship->OpponentTeamsNames.empty()) return;
  GameData& data = Single<GameData>();
  const auto& names = championship->OpponentTeamsNames;
  auto found = std::find(names.begin(), names.end(), data.saved.OpponentTeamName());
  if (found == names.end() || std::next(found) == names.end()) {
    data.saved.SetOpponentTeamName(names.front());
  } else {
    data.saved.SetOpponentTeamName(*std::next(found));
  }
}

// The three steps change the opponents' clothing state in place and save nothing themselves, so
// SaveClothes has to come last to store their combined result.
void GameCore::UpdateOpponentsOutfit() {
  auto rule = EnterRule("UpdateOpponentsOutfit");
  UpdateOpponentColor();
  UpdateOpponentOutfit();
  UpdateOpponentOutfitColor();
  Single<GameData>().saved.SaveClothes();
}

// Fills the three outputs even when it returns false, so a caller must test the result before it
// dereferences either pointer.
bool GameCore::ColorSearchInputs(ClothingState*& opponents, ClothingState*& player, int& colors) {
  GameData& data = Single<GameData>();
  opponents = data.saved.OpponentClothingState();
  player = data.saved.UserClothingState();
  colors = static_cast<int>(Single<ClothColorManager>().ColorContainers().size());
  return opponents && player;
}

// Edits the opponents' state in memory. Saving is left to the caller, which knows whether more
// changes follow or whether the search changed anything.
void GameCore::UpdateOpponentColor() {
  ClothingState *opponents = nullptr, *player = nullptr;
  int colors = 0;
  if (!ColorSearchInputs(opponents, player, colors)) return;
  OpponentIdentity::UpdateOpponentColor(*opponents, *player, colors, GetEngine().GetRandom());
}

void GameCore::UpdateOpponentOutfitColor() {
  ClothingState *opponents = nullptr, *player = nullptr;
  int colors = 0;
  if (!ColorSearchInputs(opponents, player, colors)) return;
  OpponentIdentity::UpdateOpponentOutfitColor(*opponents, *player, colors, GetEngine().GetRandom());
}

// Needs no colour count, so it fetches the two states itself. The championship may be null here
// and is passed on as it is.
void GameCore::UpdateOpponentOutfit() {
  GameData& data = Single<GameData>();
  ClothingState* opponents = data.saved.OpponentClothingState();
  ClothingState* player = data.saved.UserClothingState();
  if (!opponents || !player) return;
  OpponentIdentity::UpdateOpponentOutfit(*opponents, *player, CurrentChampionship(),
                                         data.saved.CurrentLeagueIndex(), data.saved.SectionUnlockProgress(),
                                         GetEngine().GetRandom());
}

// The two checks keep the teams apart at every level set-up; a colour they change is saved at once.
void GameCore::CheckShouldUpdateOpponentColor() {
  GameData& data = Single<GameData>();
  ClothingState* opponents = data.saved.OpponentClothingState();
  ClothingState* player = data.saved.UserClothingState();
  if (!opponents || !player || opponents->Body.ItemIndex != player->Body.ItemIndex) return;
  UpdateOpponentColor();
  // The pointers still refer to the live states, so this second comparison sees the result of the
  // search. With both bodies on 3, a search that moves the opponents to 5 is saved, while one that
  // leaves them on 3 writes nothing.
  if (opponents->Body.ItemIndex != player->Body.ItemIndex) data.saved.SaveClothes();
}

// Works like the body check, but compares the shirts alone: equal indices on other garments do not
// start a search.
void GameCore::CheckShouldUpdateOpponentOutfitColor() {
  GameData& data = Single<GameData>();
  ClothingState* opponents = data.saved.OpponentClothingState();
  ClothingState* player = data.saved.UserClothingState();
  if (!opponents || !player || opponents->TShirt.ItemIndex != player->TShirt.ItemIndex) return;
  UpdateOpponentOutfitColor();
  if (opponents->TShirt.ItemIndex != player->TShirt.ItemIndex) data.saved.SaveClothes();
}

// Also runs with no level built, when just the colour manager is updated. A zone handle can be
// empty and a zone can lack a figure, so both are tested before the outfit is refreshed.
void GameCore::UpdatePlayerTeamColors() {
  GameData& data = Single<GameData>();
  Single<ClothColorManager>().UpdateColorsPlayer();
  if (Level* level = data.CurrentLevel()) {
    for (auto& zone : level->Zones()) {
      Zone* z = zone.Get();
      if (Stickman* figure = z ? z->GetStickman() : nullptr) figure->UpdateOutfit();
    }
  }
}

// The player's new choice may now match the opponents' colours, so the two checks run after it.
// The general colour update comes last in order to include whatever the checks changed.
void GameCore::UpdateColorsOutOfShop() {
  auto rule = EnterRule("UpdateColorsOutOfShop");
  UpdatePlayerTeamColors();
  CheckShouldUpdateOpponentColor();
  CheckShouldUpdateOpponentOutfitColor();
  Single<ClothColorManager>().UpdateColors();
}

// UpdateOpponentsOutfit is an entry point too, so one call here traces both names, the inner one
// inside this rule's batch.
void GameCore::UpdateOpponents() {
  auto rule = EnterRule("UpdateOpponents");
  UpdateOpponentTeamName();
  UpdateOpponentsOutfit();
}

void GameCore::ChangePlayerName(const std::string& newName) {
  auto rule = EnterRule("ChangePlayerName");
  // An empty name is traced as a call but keeps the old team name. The score display may be
  // absent, and the new name is stored regardless.
  if (newName.empty()) return;
  Single<GameData>().saved.SetPlayerTeamName(newName);
  if (auto* flags = FindSingle<UI_Score>()) flags->UpdateFlags();
}

}  // namespace game
