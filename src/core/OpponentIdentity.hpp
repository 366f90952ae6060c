#pragma once

#include <array>

#include "core/save/ClothingState.hpp"

namespace platform {
class Random;
}

namespace game {

struct Championship;

// The opponent team's clothes: body and outfit colours drawn so that they never equal the player's,
// and the clothing sections the opponents wear, which depend on the league and on what the player
// has unlocked in the shop. GameCore runs these when a match ends, at every level set-up and when the
// player leaves the shop; the names are its own (they follow the championship's list).
class OpponentIdentity {
 public:
  // The number of clothing sections, in unlock order: Body, Shorts, TShirt, Boots, Cap, Gloves.
  static constexpr int kSections = 6;
  // Chance that a section the player has unlocked is worn by the opponents.
  static constexpr float kUnlockedSectionChance = 0.97f;
  // Progress towards the player's next section from which the opponents wear it too.
  static constexpr float kNextSectionProgress = 0.6f;

  // The colour search. From `start`, move `step` indexes on at a time, each move going one index
  // further and wrapping to `wrapTo` past the last index (`count` − 1), until the index differs from
  // both `start` and `player`. When the moves of `step` can never reach such an index (a short cycle),
  // the search moves one index at a time instead; when no such index exists at all, the result is
  // `start` (or `wrapTo` when `start` is no index of the list). Always ends.
  static int SearchColor(int start, int player, int count, int step, int wrapTo);
  // A new body colour for the opponents: the search over all `count` colour sets with a step drawn
  // from 1, 2 and 3.
  static int NextBodyColor(int opponentBody, int playerBody, int count, platform::Random& random);
  // A new outfit colour: the same, wrapping to colour set 1, so that an outfit never takes set 0
  // (which shows no piece).
  static int NextOutfitColor(int opponentTShirt, int playerTShirt, int count, platform::Random& random);

  // The player's first clothing section, in unlock order, that is not yet unlocked; kSections when
  // every one is.
  static int NextUnlockingSection(const ClothingState& player);
  // Which sections the opponents wear, in unlock order. In a world cup they wear all; otherwise the
  // league index gives a limit (league 0: 3 sections, 1: 5, 2: 6, any other: none worn) and each
  // section before it but the body is worn when the player has unlocked it (with a chance of 0.97),
  // or when it is the player's next section and `sectionUnlockProgress` ≥ 0.6.
  static std::array<bool, kSections> ChooseOutfit(bool worldCup, int leagueIndex, int nextUnlockingSection,
                                                  float sectionUnlockProgress, platform::Random& random);

  // The same on a clothing state: `UnlockedState` of each slot set from ChooseOutfit.
  static void UpdateOpponentOutfit(ClothingState& opponents, const ClothingState& player,
                                   const Championship* current, int leagueIndex, float sectionUnlockProgress,
                                   platform::Random& random);
  // A new body colour (`Body.ItemIndex`).
  static void UpdateOpponentColor(ClothingState& opponents, const ClothingState& player, int count,
                                  platform::Random& random);
  // A new outfit colour, given to the shorts, T-shirt, boots, cap and gloves alike.
  static void UpdateOpponentOutfitColor(ClothingState& opponents, const ClothingState& player, int count,
                                        platform::Random& random);
};

}  // namespace game
