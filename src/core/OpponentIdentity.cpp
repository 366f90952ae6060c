/*
 * Picks which clothing sections the opponents wear and in which colours, based on the player's
 * clothing. The Update methods write the results into the opponents' ClothingState and only read
 * the player's; the choices come from functions that work on their arguments and the random
 * source. Body and outfit colours share one search and differ in their lowest index. Worn flags,
 * body colour and outfit colour are separate values, so the three updates do not depend on each
 * other's order.
 */
#include "core/OpponentIdentity.hpp"

#include "platform/random/Random.hpp"
#include "progression/Championship.hpp"

namespace game {

namespace {

constexpr int kMaxStep = 3;
// How many sections, in unlock order, the opponents of each league may wear.
constexpr std::array<int, 3> kLeagueLimits = {3, 5, 6};

}  // namespace

// Walks the indexes from `wrapTo` to `count` - 1 and returns the first that is neither `start` nor
// `player`. With start 2, player 4, count 6, step 2 and wrapTo 0, it meets 4, rejects it, and
// returns 0.
int OpponentIdentity::SearchColor(int start, int player, int count, int step, int wrapTo) {
  const bool startInList = start >= wrapTo && start < count;
  if (count <= wrapTo) return start;
  // An index outside the list enters it at `wrapTo` after one move.
  auto move = [&](int i) { return (i < wrapTo - 1 || i + 1 >= count) ? wrapTo : i + 1; };
  auto allowed = [&](int i) { return i != start && i != player; };
  // Moves of `step` from `start` visit at most `count` indexes before they repeat.
  int i = start;
  for (int round = 0; step > 0 && round <= count; ++round) {
    for (int s = 0; s < step; ++s) i = move(i);
    if (allowed(i)) return i;
  }
  // The moves of `step` go round a cycle without an allowed index: one index at a time reaches all.
  i = start;
  for (int round = 0; round <= count; ++round) {
    i = move(i);
    if (allowed(i)) return i;
  }
  // Reached when no other index is free: count 2 with start 0 and player 1 keeps 0. A start
  // outside the list falls back to `wrapTo`, even if the player has it.
  return startInList ? start : wrapTo;
}

int OpponentIdentity::NextBodyColor(int opponentBody, int playerBody, int count, platform::Random& random) {
  const int step = random.Range(1, kMaxStep + 1);
  return SearchColor(opponentBody, playerBody, count, step, 0);
}

int OpponentIdentity::NextOutfitColor(int opponentTShirt, int playerTShirt, int count,
                                      platform::Random& random) {
  const int step = random.Range(1, kMaxStep + 1);
  // Starting at 1 keeps index 0 out of the outfit's choices.
  return SearchColor(opponentTShirt, playerTShirt, count, step, 1);
}

int OpponentIdentity::NextUnlockingSection(const ClothingState& player) {
  for (int b = 0; b < kSections; ++b) {
    if (!player.Item(kClothingSlots[static_cast<size_t>(b)]).UnlockedState) return b;
  }
  // With nothing locked, the result lies past the last section, so ChooseOutfit treats them all as
  // unlocked.
  return kSections;
}

std::array<bool, OpponentIdentity::kSections> OpponentIdentity::ChooseOutfit(bool worldCup, int leagueIndex,
                                                                             int nextUnlockingSection,
                                                                             float sectionUnlockProgress,
                                                                             platform::Random& random) {
  std::array<bool, kSections> worn{};
  if (worldCup) {
    worn.fill(true);
    return worn;
  }
  if (leagueIndex < 0 || leagueIndex >= static_cast<int>(kLeagueLimits.size())) return worn;
  const int limit = kLeagueLimits[static_cast<size_t>(leagueIndex)];
  // Section 0 stays false outside the world cup. In league 0 only sections 1 and 2 can be worn: if
  // the player's next is 2, section 1 is left to chance and 2 needs enough progress. No limit may
  // exceed kSections, since `b` indexes `worn`.
  for (int b = 1; b < limit; ++b) {
    if (b < nextUnlockingSection) {
      worn[static_cast<size_t>(b)] = random.Value() <= kUnlockedSectionChance;
    } else if (b == nextUnlockingSection && sectionUnlockProgress >= kNextSectionProgress) {
      worn[static_cast<size_t>(b)] = true;
    }
  }
  return worn;
}

void OpponentIdentity::UpdateOpponentOutfit(ClothingState& opponents, const ClothingState& player,
                                            const Championship* current, int leagueIndex,
                                            float sectionUnlockProgress, platform::Random& random) {
  const bool worldCup = current && current->IsWorldCap;
  const auto worn =
      ChooseOutfit(worldCup, leagueIndex, NextUnlockingSection(player), sectionUnlockProgress, random);
  for (int b = 0; b < kSections; ++b) {
    // For the opponents this flag means worn. Every section is overwritten, so nothing remains
    // from the last outfit.
    opponents.Item(kClothingSlots[static_cast<size_t>(b)]).UnlockedState = worn[static_cast<size_t>(b)];
  }
}

void OpponentIdentity::UpdateOpponentColor(ClothingState& opponents, const ClothingState& player, int count,
                                           platform::Random& random) {
  opponents.Body.ItemIndex = NextBodyColor(opponents.Body.ItemIndex, player.Body.ItemIndex, count, random);
}

void OpponentIdentity::UpdateOpponentOutfitColor(ClothingState& opponents, const ClothingState& player,
                                                 int count, platform::Random& random) {
  // Chosen once, before the loop overwrites the T-shirt's index, so all pieces match. The body
  // keeps its own colour.
  const int colour = NextOutfitColor(opponents.TShirt.ItemIndex, player.TShirt.ItemIndex, count, random);
  for (ClothingSlot slot : kClothingSlots) {
    if (slot != ClothingSlot::Body) opponents.Item(slot).ItemIndex = colour;
  }
}

}  // namespace game
