// The opponent team's colours and clothing sections.

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <map>

#include "core/OpponentIdentity.hpp"
#include "platform/random/Random.hpp"
#include "progression/Championship.hpp"

namespace game {
namespace {

// Checks how OpponentIdentity picks the opponents' body colour, outfit colour and worn sections so
// that they stay apart from the player's. SearchColor is tested first, with named cases and then a
// sweep over small lists, because the random colour updates depend on its result. The outfit tests
// follow the player's unlocked sections through NextUnlockingSection into ChooseOutfit, and
// finally into a ClothingState. Random generators get fixed seeds, so each run repeats the same
// draws.
struct SearchCase {
  const char* name;
  int start, player, count, step, wrapTo, expected;
};

// Tests list their case by name.
inline void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << c.name;
}

class ColorSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ColorSearch, FindsTheIndexTheStepsReach) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(OpponentIdentity::SearchColor(c.start, c.player, c.count, c.step, c.wrapTo), c.expected);
}

// The wrap cases can be followed by hand. From 6 with step 2 in a list of 8, the search passes the
// end to 0, which the player wears, and goes on to 2. With three sets and step 3 from 0 it would
// only return to 0, so it moves singly, skips the player's 1 and ends at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorSearch,
    ::testing::Values(
        // Eight colour sets, opponents in 2, the player in 3: a step of 1 skips the player's colour.
        SearchCase{"BodyStepOneSkipsThePlayer", 2, 3, 8, 1, 0, 4},
        SearchCase{"BodyStepThree", 2, 3, 8, 3, 0, 5}, SearchCase{"BodyWrapsToZero", 7, 3, 8, 1, 0, 0},
        SearchCase{"BodyWrapsPastThePlayer", 6, 0, 8, 2, 0, 2},
        // The outfit never takes colour 0 after a step.
        SearchCase{"OutfitWrapsToOne", 7, 3, 8, 1, 1, 1},
        SearchCase{"OutfitWrapsPastThePlayerToTwo", 7, 1, 8, 1, 1, 2},
        SearchCase{"OutfitFromColourZero", 0, 2, 8, 1, 1, 1},
        // Short cycles the steps can never leave: the search moves one at a time instead.
        SearchCase{"ThreeSetsStepThreeReturnsToTheStart", 0, 1, 3, 3, 0, 2},
        SearchCase{"FourSetsStepTwoOnlyMeetsThePlayer", 0, 2, 4, 2, 0, 1},
        SearchCase{"FourOutfitsStepThree", 1, 2, 4, 3, 1, 3},
        // No colour to move to: the result stays.
        SearchCase{"OneSet", 0, 0, 1, 2, 0, 0}, SearchCase{"TwoSetsBothTaken", 0, 1, 2, 1, 0, 0},
        SearchCase{"TwoOutfitsOnlyOneColour", 1, 0, 2, 3, 1, 1}, SearchCase{"NoSets", 0, 0, 0, 1, 0, 0},
        // A stored index beyond the list comes back inside it.
        SearchCase{"StartBeyondTheList", 15, 3, 8, 1, 0, 0}, SearchCase{"NegativeStart", -4, 1, 8, 1, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Every search ends; whenever some colour differs from both the start and the player's, the result
// is such a colour, inside the list.
TEST(ColorSearchSweep, EndsAndAvoidsBothColoursWheneverOneIsLeft) {
  for (int wrapTo : {0, 1}) {
    for (int count = 0; count <= 12; ++count) {
      // The range runs one past the list on both sides, so stored indices that no longer fit are
      // searched from as well.
      for (int start = -1; start <= count; ++start) {
        // The lower bound of 1 gives the empty list one round with player 0. Otherwise a count of
        // 0 would never reach SearchColor.
        for (int player = 0; player < std::max(count, 1); ++player) {
          for (int step = 1; step <= 3; ++step) {
            const int result = OpponentIdentity::SearchColor(start, player, count, step, wrapTo);
            bool exists = false;
            // Whether a colour is left is found by trying each index, independently of the search.
            // With count 2, start 0, player 1 and wrapTo 0 none is left, and then the test only
            // requires that the call returns.
            for (int i = wrapTo; i < count; ++i) exists = exists || (i != start && i != player);
            SCOPED_TRACE(::testing::Message() << "count " << count << " start " << start << " player "
                                              << player << " step " << step << " wrapTo " << wrapTo);
            if (exists) {
              EXPECT_NE(result, start);
              EXPECT_NE(result, player);
              EXPECT_GE(result, wrapTo);
              EXPECT_LT(result, count);
            }
          }
        }
      }
    }
  }
}

TEST(OpponentColours, NeverEqualThePlayersOverManyMatches) {
  platform::Random random(5);
  ClothingState player(false), opponents(true);
  std::map<int, int> bodies;
  for (int match = 0; match < 500; ++match) {
    // The body colour changes with every match and the T-shirt colour with every third, so the two
    // drift apart: match 10 gives body 2 and T-shirt 3. The opponents keep their state between
    // matches, so each search starts from the previous result.
    player.Body.ItemIndex = match % 8;
    player.TShirt.ItemIndex = (match / 3) % 8;
    OpponentIdentity::UpdateOpponentColor(opponents, player, 8, random);
    OpponentIdentity::UpdateOpponentOutfitColor(opponents, player, 8, random);
    ASSERT_NE(opponents.Body.ItemIndex, player.Body.ItemIndex);
    ASSERT_NE(opponents.TShirt.ItemIndex, player.TShirt.ItemIndex);
    // Colour 0 is never an outfit colour, whatever the player wears.
    ASSERT_NE(opponents.TShirt.ItemIndex, 0);
    for (ClothingSlot slot :
         {ClothingSlot::Shorts, ClothingSlot::Boots, ClothingSlot::Cap, ClothingSlot::Gloves})
      ASSERT_EQ(opponents.Item(slot).ItemIndex, opponents.TShirt.ItemIndex);
    ++bodies[opponents.Body.ItemIndex];
  }
  EXPECT_EQ(bodies.size(), 8u) << "every body colour is drawn at some point";
}

TEST(OpponentColours, StepsOfOneTwoAndThreeAreAllDrawn) {
  platform::Random random(9);
  std::map<int, int> results;
  // From 0 in a list of 10 with the player at 7, no step meets the player or the end. The result
  // therefore equals the step drawn: 1, 2 or 3.
  for (int i = 0; i < 300; ++i) ++results[OpponentIdentity::NextBodyColor(0, 7, 10, random)];
  EXPECT_EQ(results.size(), 3u);
  EXPECT_TRUE(results.count(1) && results.count(2) && results.count(3));
}

// Unlocks the first sections in slot order and locks the rest: 3 gives body, shorts and T-shirt.
// Locked ones are written too, so the result does not depend on the defaults of ClothingState.
ClothingState PlayerWithSections(int unlocked) {
  ClothingState player(false);
  for (int b = 0; b < OpponentIdentity::kSections; ++b)
    player.Item(kClothingSlots[static_cast<size_t>(b)]).UnlockedState = b < unlocked;
  return player;
}

TEST(OpponentOutfit, NextUnlockingSectionIsThePlayersFirstLockedOne) {
  EXPECT_EQ(OpponentIdentity::NextUnlockingSection(PlayerWithSections(1)), 1);
  EXPECT_EQ(OpponentIdentity::NextUnlockingSection(PlayerWithSections(3)), 3);
  // With nothing locked the result is 6, one past the last section index.
  EXPECT_EQ(OpponentIdentity::NextUnlockingSection(PlayerWithSections(6)), 6);
  ClothingState gap = PlayerWithSections(6);
  // A locked section in the middle counts even when later ones are unlocked, so the T-shirt's
  // index 2 is returned and not 6.
  gap.TShirt.UnlockedState = false;
  EXPECT_EQ(OpponentIdentity::NextUnlockingSection(gap), 2);
}

// Second league, no world cup, the player has body, shorts and T-shirt and is 70 % towards boots.
TEST(OpponentOutfit, SecondLeagueWearsWhatThePlayerHasAndTheNextSection) {
  platform::Random random(3);
  std::array<int, 6> worn{};
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    auto outfit = OpponentIdentity::ChooseOutfit(false, 1, 3, 0.7f, random);
    for (size_t b = 0; b < worn.size(); ++b) worn[b] += outfit[b];
  }
  EXPECT_EQ(worn[0], 0) << "body";
  // A chance of 0.97 gives about 3880 of 4000 draws. The bounds of 3800 and 3960 leave room for
  // chance but still rule out a section that is always worn.
  for (size_t b : {1u, 2u}) {  // shorts, T-shirt: 0.97
    EXPECT_GT(worn[b], kDraws * 0.95) << b;
    EXPECT_LT(worn[b], kDraws * 0.99) << b;
  }
  // The section being unlocked is worn in all draws once progress is high enough, so its count has
  // to be exact.
  EXPECT_EQ(worn[3], kDraws) << "boots, the next section at 70 %";
  EXPECT_EQ(worn[4], 0) << "cap";
  EXPECT_EQ(worn[5], 0) << "gloves";
}

// Inputs of ChooseOutfit with the sections expected in slot order. The league counts from 0, and
// next is the index NextUnlockingSection returns, so 6 stands for a player with everything
// unlocked.
struct OutfitCase {
  const char* name;
  bool worldCup;
  int league, next;
  float progress;
  std::array<bool, 6> worn;  // with every draw succeeding
};

// Tests list their case by name.
inline void PrintTo(const OutfitCase& c, std::ostream* os) {
  *os << c.name;
}

class OutfitLimits : public ::testing::TestWithParam<OutfitCase> {};

TEST_P(OutfitLimits, SectionsWornByLeagueAndUnlocks) {
  const OutfitCase& c = GetParam();
  // A draw of 0.97 or less always wears the section; find a seed where all draws of this case pass.
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    // Two generators with the same seed produce the same values. One is used up to look ahead at
    // six draws, one for each section at most, and the other stays untouched for ChooseOutfit.
    platform::Random random(seed), check(seed);
    bool allPass = true;
    for (int i = 0; i < 6; ++i)
      allPass = allPass && check.Value() <= OpponentIdentity::kUnlockedSectionChance;
    if (!allPass) continue;
    EXPECT_EQ(OpponentIdentity::ChooseOutfit(c.worldCup, c.league, c.next, c.progress, random), c.worn);
    // One suitable seed settles the case. If none is found the loop falls through to the failure
    // below, so the test cannot pass without a comparison.
    return;
  }
  FAIL() << "no seed";
}

// The league limits how far down the slots an outfit goes: to the T-shirt in the first, the cap in
// the second and the gloves in the third. The section being unlocked joins from a progress of 0.6,
// not at 0.59, and still only within that limit: boots at 0.9 stay off in the first league.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutfitLimits,
    ::testing::Values(
        OutfitCase{"WorldCupWearsAll", true, 5, 1, 0.0f, {true, true, true, true, true, true}},
        OutfitCase{"FirstLeagueAllUnlocked", false, 0, 6, 0.0f, {false, true, true, false, false, false}},
        OutfitCase{"SecondLeagueAllUnlocked", false, 1, 6, 0.0f, {false, true, true, true, true, false}},
        OutfitCase{"ThirdLeagueAllUnlocked", false, 2, 6, 0.0f, {false, true, true, true, true, true}},
        OutfitCase{"FourthLeagueWearsNothing", false, 3, 6, 1.0f, {false, false, false, false, false, false}},
        OutfitCase{"OnlyTheBodyUnlocked", false, 2, 1, 0.59f, {false, false, false, false, false, false}},
        OutfitCase{"NextSectionAtSixtyPercent", false, 2, 1, 0.6f, {false, true, false, false, false, false}},
        OutfitCase{"NextSectionBeyondTheLimit", false, 0, 3, 0.9f, {false, true, true, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpponentOutfit, AppliesToTheClothingStateAndAWorldCupDressesEverySlot) {
  platform::Random random(1);
  Championship cup;
  cup.IsWorldCap = true;
  ClothingState opponents(true);
  // The player has only the body unlocked and no progress, so the world cup alone accounts for
  // every slot being worn.
  OpponentIdentity::UpdateOpponentOutfit(opponents, PlayerWithSections(1), &cup, 0, 0.0f, random);
  for (ClothingSlot slot : kClothingSlots) EXPECT_TRUE(opponents.Item(slot).UnlockedState);
  Championship plain;
  // The same opponents are dressed again, still wearing everything from the cup. An outfit with
  // nothing in it must therefore take sections off, not just leave them as they were.
  OpponentIdentity::UpdateOpponentOutfit(opponents, PlayerWithSections(1), &plain, 0, 0.0f, random);
  for (ClothingSlot slot : kClothingSlots) EXPECT_FALSE(opponents.Item(slot).UnlockedState);
}

}  // namespace
}  // namespace game
