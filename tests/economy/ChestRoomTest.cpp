// The chest room: where the treasure lies for a seeded source, opening and refusal, the first room's
// disc, the buttons when the keys or the chests run out, the get-keys video, the room's way in and
// out from the end screen, and its data checked at load.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/GameServices.hpp"
#include "economy/ChestRoomWorld.hpp"
#include "economy/Key.hpp"
#include "economy/KeysBar.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/data/DataError.hpp"
#include "platform/random/Random.hpp"

namespace {

using chest_test::AtFinal;
using chest_test::ChestWorld;
using chest_test::kChests;
using chest_test::RoomOptions;
using screen_test::Ads;

// --- Where the treasure lies -----------------------------------------------------------------------

// The room's draws, in the order the room makes them: the best chest, the fraction (only when a disc
// can be won), the disc, the best sum, then for each money chest its place among those left and its
// sum.
struct Treasure {
  // Index of the chest with the best prize; -1 until it is drawn.
  int best = -1;
  // Whether the best chest holds a disc instead of its sum.
  bool disc = false;
  int chosenDisc = 0;
  // One sum per chest, indexed by chest number. The best chest has one too, even when its prize is
  // a disc.
  std::vector<int> money = std::vector<int>(kChests, 0);
};

// Repeats the room's draws on a second generator with the same seed. Both must ask for the same
// kinds of value in the same order, so a draw added, dropped or moved in the room shifts
// everything after it and the comparison fails.
Treasure Expected(std::uint64_t seed, const std::vector<int>& candidates) {
  const std::vector<int> low{10, 15, 20, 25, 30}, medium{35, 45, 55, 65, 75}, high{105, 110, 115, 120, 125},
      bestSums{200, 225, 250, 275, 300};
  platform::Random random(seed);
  Treasure t;
  t.best = random.Range(0, kChests);
  // Without a disc to win, neither of these two draws is made, so the sums that follow come from
  // earlier values of the sequence.
  if (!candidates.empty()) {
    // The disc below is drawn whether or not this comes out true, which keeps the number of draws
    // independent of the outcome.
    t.disc = random.Value() < 0.7f;
    t.chosenDisc = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  }
  t.money[static_cast<size_t>(t.best)] = bestSums[static_cast<size_t>(random.Range(0, 5))];
  std::vector<int> left;
  for (int i = 0; i < kChests; ++i)
    if (i != t.best) left.push_back(i);
  // Four low, three medium and one high sum fill the eight chests that remain beside the best one.
  for (auto [count, sums] : {std::pair{4, &low}, std::pair{3, &medium}, std::pair{1, &high}}) {
    for (int k = 0; k < count; ++k) {
      // Draws a place among the chests still left, not a chest number. With the best at 2 the list
      // is 0, 1, 3, 4 and so on, so a draw of 2 means chest 3. Erasing it afterwards keeps a chest
      // from being filled twice.
      auto at = left.begin() + random.Range(0, static_cast<int>(left.size()));
      t.money[static_cast<size_t>(*at)] = (*sums)[static_cast<size_t>(random.Range(0, 5))];
      left.erase(at);
    }
  }
  return t;
}

struct TreasureCase {
  const char* name;
  std::uint64_t seed;
  std::vector<int> freeDiscs;
};

void PrintTo(const TreasureCase& c, std::ostream* os) { *os << c.name; }

// The parameterised tests run under the name Seeds/Distribution, so the plain Distribution test
// further down does not clash with them.
class Distribution : public ::testing::TestWithParam<TreasureCase> {};

TEST_P(Distribution, FollowsTheDrawsInTheirOrder) {
  const TreasureCase& c = GetParam();
  RoomOptions options;
  options.save = AtFinal(1, 0, c.freeDiscs);  // not the first room
  ChestWorld world(options);
  world.OpenChests(c.seed);
  const Treasure want = Expected(c.seed, c.freeDiscs);
  EXPECT_EQ(world.Best(), want.best);
  EXPECT_EQ(world.Chest(want.best).isDisc, want.disc);
  if (!c.freeDiscs.empty()) {
    // Checked only when there were candidates, because no disc is drawn otherwise.
    EXPECT_EQ(world.Processor().chosenDiscIndex, want.chosenDisc);
  }
  EXPECT_EQ(world.Processor().bestPrizeChest.Get(), &world.Chest(want.best));
  for (int i = 0; i < kChests; ++i) {
    // This includes the best chest, whose sum is drawn even when it holds a disc.
    EXPECT_EQ(world.Chest(i).moneyAmount, want.money[static_cast<size_t>(i)]) << "chest " << i;
    EXPECT_TRUE(world.Chest(i).isLocked);
  }
  // The preview shows what the best chest holds.
  EXPECT_EQ(world.PageShows("BestPrize/Disc"), want.disc);
  EXPECT_EQ(world.PageShows("BestPrize/Money"), !want.disc);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Distribution,
                         ::testing::Values(TreasureCase{"Seed1", 1, {3, 5, 8}},
                                           TreasureCase{"Seed2", 2, {3, 5, 8}},
                                           TreasureCase{"Seed3", 3, {3, 5, 8}},
                                           TreasureCase{"Seed7", 7, {2, 11}}, TreasureCase{"Seed42", 42, {6}},
                                           TreasureCase{"NoDiscLeftSeed1", 1, {}},
                                           TreasureCase{"NoDiscLeftSeed9", 9, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The save leaves discs 4, 15 and 20 free, but with twelve skins the indexes end at 11, so 4 is
// the only valid choice. Twenty seeds are tried because a single one could land on 4 by chance.
TEST(Distribution, OnlyDiscsThatExistAndAreNotOwnedCanBeWon) {
  // Twelve disc skins exist; the save could name more than the room may reach.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    RoomOptions options;
    options.save = AtFinal(1, 0, {4, 15, 20});
    ChestWorld world(options);
    world.OpenChests(seed);
    EXPECT_EQ(world.Processor().chosenDiscIndex, 4) << "seed " << seed;
  }
}

// --- Opening and refusing ----------------------------------------------------------------------------

int ChestEvents(ChestWorld& world) {
  return static_cast<int>(world.Events("chest").size());
}

// Follows one ordinary opening through each place it must show: the lock, the keys, the money, the
// page, the money label and the trace.
TEST(OpenChest, SpendsAKeyShowsAndPaysThePrizeAndTracesIt) {
  ChestWorld world;
  world.OpenChests(3);
  // A money chest other than the best, so the prize is a plain sum and the best-prize backing has
  // to stay hidden.
  const int i = world.Ordinary()[0];
  const int prize = world.Chest(i).moneyAmount;
  world.Chest(i).UnlockChest();
  EXPECT_FALSE(world.Chest(i).isLocked);
  // The room starts with three keys, and one opening spends one.
  EXPECT_EQ(world.Data().KeysCount(), 2);
  EXPECT_EQ(world.Data().saved.Money(), prize);
  const std::string chest = "Grid/Chest" + std::to_string(i) + "/";
  EXPECT_TRUE(world.PageShows(chest + "Opened/Money"));
  EXPECT_FALSE(world.PageShows(chest + "Locked"));
  EXPECT_FALSE(world.PageShows(chest + "Opened/BestBack"));
  EXPECT_EQ(world.TextOf(chest_test::kPage + chest + "Opened/Money/Amount"), "$" + std::to_string(prize));
  EXPECT_EQ(world.TextOf("UI/MoneyUI/Panel/Amount"), "$" + std::to_string(prize));
  auto events = world.Events("chest");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["index"], i);
  EXPECT_EQ(events[0]["best"], false);
  EXPECT_EQ(events[0]["disc"], false);
  EXPECT_EQ(events[0]["prize"], prize);
  // Long enough for the key's fade to end, so that the alpha values below are final ones.
  world.Seconds(1.2);
  auto& bar = *world.Find(std::string(chest_test::kPage) + "KeysBar")->GetComponent<game::KeysBar>();
  EXPECT_FLOAT_EQ(bar.Slot(2)->Alpha(), 0.0f) << "the spent key faded out of the last slot";
  EXPECT_FLOAT_EQ(bar.Slot(1)->Alpha(), 1.0f);
}

TEST(OpenChest, ADiscPrizeBecomesThePlayersAndTheOneInUse) {
  RoomOptions options;
  options.save = AtFinal(1, 0, {3, 5, 8});
  // Makes the disc certain, so the test does not depend on what the seed draws for the chance.
  options.overrides = {{"ChestRoomProcessor", "discIsPrizeChance", 1.0}};
  ChestWorld world(options);
  world.OpenChests(5);
  const int best = world.Best();
  const int disc = world.Processor().chosenDiscIndex;
  world.Chest(best).UnlockChest();
  EXPECT_TRUE(world.Data().saved.DiskSkinUnlockState()[static_cast<size_t>(disc)]);
  EXPECT_EQ(world.Data().saved.CurrentDiskSkin(), disc);
  // The best chest has a sum as well, but a disc prize must not pay it out.
  EXPECT_EQ(world.Data().saved.Money(), 0);
  EXPECT_EQ(world.store->Read()->currentDiskSkin, disc) << "saved at once";
  EXPECT_TRUE(world.PageShows("Grid/Chest" + std::to_string(best) + "/Opened/Disc"));
  EXPECT_TRUE(world.PageShows("Grid/Chest" + std::to_string(best) + "/Opened/BestBack"));
  auto events = world.Events("chest");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["best"], true);
  EXPECT_EQ(events[0]["disc"], true);
  // For a disc the traced prize is the disc's index; for money, as in the test before, it is the
  // sum.
  EXPECT_EQ(events[0]["prize"], disc);
}

// A tap that must be refused, described by the keys held at that moment and by whether the chest
// is already open.
struct RefusalCase {
  const char* name;
  int keys;
  bool openFirst;  // the tapped chest was opened before
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ChangesNothing) {
  const RefusalCase& c = GetParam();
  ChestWorld world;
  world.OpenChests(3);
  const int i = world.Ordinary()[0];
  if (c.openFirst) world.Chest(i).UnlockChest();
  // Set after the optional first opening, because that opening spends a key itself.
  world.Data().SetKeysCount(c.keys);
  // Taken after the preparation, so that the money and the event of a first opening do not count
  // as changes.
  const int money = world.Data().saved.Money(), events = ChestEvents(world);
  world.Chest(i).UnlockChest();
  EXPECT_EQ(world.Data().KeysCount(), c.keys);
  EXPECT_EQ(world.Data().saved.Money(), money);
  EXPECT_EQ(ChestEvents(world), events);
  // The lock has to stay as the preparation left it: open if the chest was opened before, closed
  // otherwise.
  EXPECT_EQ(world.Chest(i).isLocked, !c.openFirst);
}

TEST(Refusal, ATapWithoutAKeyShakesTheGetKeysButton) {
  ChestWorld world;
  world.OpenChests(3);
  for (int i : {0, 1, 2}) world.Chest(i).UnlockChest();
  // The get-keys button appears half a second after the last key is spent, and its Animator is
  // needed next.
  world.Seconds(0.6);
  auto* shake = world.Find(std::string(chest_test::kPage) + "GetKeys")->GetComponent<platform::Animator>();
  // Asserted first, so that the "pop" seen below can only come from the refused tap.
  ASSERT_EQ(shake->CurrentState(), "idle");
  world.Chest(5).UnlockChest();
  world.Frames(1);
  EXPECT_EQ(shake->CurrentState(), "pop");
  EXPECT_TRUE(world.Chest(5).isLocked);
}

// OpenChest still has two keys, so its refusal comes from the chest being open and not from a lack
// of keys.
INSTANTIATE_TEST_SUITE_P(Taps, Refusal,
                         ::testing::Values(RefusalCase{"NoKey", 0, false}, RefusalCase{"OpenChest", 2, true},
                                           RefusalCase{"OpenChestNoKey", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The first room's disc -----------------------------------------------------------------------------

struct GuaranteeCase {
  // A room described by its championship and the discs still to be won. A guaranteed disc needs
  // both championship 0 and a free disc.
  const char* name;
  int championship;
  std::vector<int> freeDiscs;
  bool discFound;  // the last key finds the disc
};

void PrintTo(const GuaranteeCase& c, std::ostream* os) { *os << c.name; }

class FirstRoom : public ::testing::TestWithParam<GuaranteeCase> {};

TEST_P(FirstRoom, TheLastKeyFindsTheDiscWhenOneCanBeWon) {
  const GuaranteeCase& c = GetParam();
  RoomOptions options;
  options.save = AtFinal(c.championship, 0, c.freeDiscs);
  // With the chance at zero the draw itself cannot give a disc, so one that turns up comes from
  // the first room's guarantee.
  options.overrides = {{"ChestRoomProcessor", "discIsPrizeChance", 0.0}};  // the best prize is money
  ChestWorld world(options);
  world.OpenChests(11);
  const int best = world.Best();
  const int bestMoney = world.Chest(best).moneyAmount;
  // Best chest and ordinary chests are noted before anything is opened, because the third opening
  // can take the best mark away from its chest.
  const std::vector<int> ordinary = world.Ordinary();
  world.Chest(ordinary[0]).UnlockChest();
  world.Chest(ordinary[1]).UnlockChest();
  const int moneyBefore = world.Data().saved.Money();
  const int last = ordinary[2];
  // Read before the opening, which may turn this chest's prize into a disc.
  const int lastMoney = world.Chest(last).moneyAmount;
  world.Chest(last).UnlockChest();
  const auto& saved = world.Data().saved;
  if (c.discFound) {
    const int disc = world.Processor().chosenDiscIndex;
    EXPECT_TRUE(world.Chest(last).isDisc);
    EXPECT_TRUE(saved.DiskSkinUnlockState()[static_cast<size_t>(disc)]);
    EXPECT_EQ(saved.CurrentDiskSkin(), disc);
    // The disc replaces the sum; the player does not get both.
    EXPECT_EQ(saved.Money(), moneyBefore);
    EXPECT_FALSE(world.Chest(best).isBest);
    EXPECT_EQ(world.Chest(best).moneyAmount, 100) << "the best chest now holds 100";
    EXPECT_TRUE(world.Processor().isFirstDiscFounded);
  } else {
    EXPECT_FALSE(world.Chest(last).isDisc);
    EXPECT_EQ(saved.Money(), moneyBefore + lastMoney);
    EXPECT_EQ(saved.CurrentDiskSkin(), 0) << "no owned disc is handed out again";
    EXPECT_TRUE(world.Chest(best).isBest);
    // Without the guarantee the third opening has no effect on the chest that is still closed.
    EXPECT_EQ(world.Chest(best).moneyAmount, bestMoney);
  }
}

// The second and third rows each take away one condition: the free discs, then the first
// championship. In both the third key simply pays its sum.
INSTANTIATE_TEST_SUITE_P(Rooms, FirstRoom,
                         ::testing::Values(GuaranteeCase{"FirstRoomWithADisc", 0, {3, 5, 8}, true},
                                           GuaranteeCase{"FirstRoomWithoutADisc", 0, {}, false},
                                           GuaranteeCase{"LaterRoom", 1, {3, 5, 8}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The best chest gives its disc to the first key, which already meets the guarantee. The third
// key, spent on ordinary[1], therefore has to pay money although this is the first room.
TEST(FirstRoom, ABestChestOpenedFirstKeepsItsDiscAndTheLastKeyOpensAsUsual) {
  RoomOptions options;
  options.overrides = {{"ChestRoomProcessor", "discIsPrizeChance", 1.0}};
  ChestWorld world(options);
  world.OpenChests(4);
  const int best = world.Best();
  world.Chest(best).UnlockChest();
  ASSERT_TRUE(world.Processor().isFirstDiscFounded);
  const std::vector<int> ordinary = world.Ordinary();
  world.Chest(ordinary[0]).UnlockChest();
  const int money = world.Data().saved.Money();
  world.Chest(ordinary[1]).UnlockChest();
  EXPECT_FALSE(world.Chest(ordinary[1]).isDisc);
  EXPECT_EQ(world.Data().saved.Money(), money + world.Chest(ordinary[1]).moneyAmount);
}

// --- When the keys or the chests run out ---------------------------------------------------------------

struct OutCase {
  const char* name;
  Ads ads;
  bool getKeys;
};

void PrintTo(const OutCase& c, std::ostream* os) { *os << c.name; }

class OutOfKeys : public ::testing::TestWithParam<OutCase> {};

TEST_P(OutOfKeys, OffersMoreKeysHalfASecondLaterWhenAnAdIsReady) {
  const OutCase& c = GetParam();
  RoomOptions options;
  options.ads = c.ads;
  ChestWorld world(options);
  world.OpenChests(2);
  for (int i : {0, 1, 2}) world.Chest(i).UnlockChest();
  EXPECT_EQ(world.Data().KeysCount(), 0);
  EXPECT_TRUE(world.PageShows("KeysBar"));
  // Stops just short of the half second, and the next step goes just past it to 0.55, so the delay
  // is pinned from both sides.
  world.Seconds(0.45);
  EXPECT_FALSE(world.PageShows("NoThanks"));
  world.Seconds(0.1);
  EXPECT_FALSE(world.PageShows("KeysBar"));
  // Only the offer depends on the ad; the bar disappears and NoThanks appears in both cases.
  EXPECT_EQ(world.Offers("GetKeysButtonPressed"), c.getKeys);
  EXPECT_TRUE(world.PageShows("NoThanks"));
  EXPECT_FALSE(world.PageShows("NextGame"));
}

INSTANTIATE_TEST_SUITE_P(Ads, OutOfKeys,
                         ::testing::Values(OutCase{"Ready", Ads::Ready, true},
                                           OutCase{"None", Ads::None, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once no chest is closed, more keys would be of no use, so the room has to offer the way on and
// no video, whether 0 or 2 keys remain.
TEST(OutOfChests, TheLastChestLeadsToTheWayOnWithKeysLeftOrNot) {
  for (int keysLeft : {0, 2}) {
    ChestWorld world;
    world.OpenChests(6);
    for (int i = 0; i < kChests - 1; ++i) {
      // Filled up before each opening, so the keys never run out and the out-of-keys offer cannot
      // appear before the last chest.
      world.Data().SetKeysCount(3);
      world.Chest(i).UnlockChest();
    }
    // The last opening spends one key, so 1 leaves 0 and 3 leaves 2.
    world.Data().SetKeysCount(keysLeft + 1);
    world.Chest(kChests - 1).UnlockChest();
    world.Seconds(0.6);
    EXPECT_TRUE(world.Offers("CloseChestRoomButtonPressed")) << keysLeft << " keys left";
    EXPECT_FALSE(world.Offers("GetKeysButtonPressed"));
    EXPECT_FALSE(world.PageShows("NoThanks"));
  }
}

TEST(GetKeys, AWatchedVideoGivesThreeKeysAndTheBarComesBack) {
  ChestWorld world;
  world.OpenChests(2);
  for (int i : {0, 1, 2}) world.Chest(i).UnlockChest();
  world.Seconds(0.6);
  ASSERT_TRUE(world.Ui().ClickByHandler("GetKeysButtonPressed"));
  EXPECT_EQ(world.Data().KeysCount(), 3);
  EXPECT_TRUE(world.PageShows("KeysBar"));
  EXPECT_FALSE(world.PageShows("GetKeys"));
  EXPECT_FALSE(world.PageShows("NoThanks"));
  // Lets the returning bar finish its change before the slots are examined.
  world.Seconds(0.5);
  auto& bar = *world.Find(std::string(chest_test::kPage) + "KeysBar")->GetComponent<game::KeysBar>();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bar.Slot(i)->Shown()) << i;
  // The treasure stays where it was: the chests opened stay open.
  EXPECT_FALSE(world.Chest(0).isLocked);
  EXPECT_EQ(world.CountAds("Rewarded", "box_mfzs"), 1);
  // The new keys must open chests in the same room, and this one takes three down to two.
  world.Chest(3).UnlockChest();
  EXPECT_EQ(world.Data().KeysCount(), 2);
}

// A declined video is an answer too: the keys stay at 0, and the button remains so that the player
// can try again.
TEST(GetKeys, ADeclinedVideoGivesNothingAndTheOfferStays) {
  RoomOptions options;
  options.ads = Ads::Decline;
  ChestWorld world(options);
  world.OpenChests(2);
  for (int i : {0, 1, 2}) world.Chest(i).UnlockChest();
  world.Seconds(0.6);
  ASSERT_TRUE(world.Ui().ClickByHandler("GetKeysButtonPressed"));
  EXPECT_EQ(world.Data().KeysCount(), 0);
  EXPECT_TRUE(world.Offers("GetKeysButtonPressed"));
}

TEST(GetKeys, AnAnswerAfterTheRoomClosedGivesTheKeysOnce) {
  RoomOptions options;
  // Holds the video's answer back until the test gives it, which makes room for closing the room
  // in between.
  options.answersFromScript = true;
  ChestWorld world(options);
  world.OpenChests(2);
  for (int i : {0, 1, 2}) world.Chest(i).UnlockChest();
  world.Seconds(0.6);
  ASSERT_TRUE(world.Ui().ClickByHandler("GetKeysButtonPressed"));
  world.Room().DeacivateTab();  // the player leaves while the video plays
  EXPECT_TRUE(world.publisher->AnswerReward(true));
  // The reward was earned, so it counts although the room is already closed.
  EXPECT_EQ(world.Data().KeysCount(), 3);
  // The first answer used up the waiting request. A second one finds nothing to answer and cannot
  // pay again.
  EXPECT_FALSE(world.publisher->AnswerReward(true));
  // The late answer must not bring the room back onto the screen.
  EXPECT_FALSE(world.Room().IsOpen());
}

// --- In and out of the room --------------------------------------------------------------------------

TEST(ChestRoomFlow, AWonLeagueFinalOpensTheRoomOverTheEndScreenAndLeavesItAsItWas) {
  RoomOptions options;
  ChestWorld world(options);
  world.WinPoint();
  // Until gives a negative result when the condition is not met within the 5 seconds, and the test
  // stops there, as the rest needs an open room.
  ASSERT_GE(world.Until([&] { return world.Room().IsOpen(); }, 5.0), 0.0);
  EXPECT_TRUE(world.Shown("UI/ChestRoom/Tab/Entrance"));
  EXPECT_FALSE(world.Shown("UI/LevelPassed/Tab/EarnedMoney/Holder/Amount")) << "the label makes way";
  EXPECT_EQ(world.Data().KeysCount(), 3);
  // Only the room's own button can be pressed: its backdrop covers the end screen.
  auto* ui = &world.Ui();
  auto* next = ui->FindButton("GetMoneyMultButtonPressed");
  ASSERT_NE(next, nullptr);
  // Asks which button lies at the centre of the end screen's button. That button still exists, so
  // finding it is no proof that it can be pressed.
  EXPECT_NE(ui->ButtonAt(next->GetObject().GetComponent<platform::RectTransform>()->ScreenRect().Centre()),
            next);
  ASSERT_TRUE(ui->ClickByHandler("OpenChestRoomButtonPressed"));
  EXPECT_TRUE(world.Shown("UI/ChestRoom/Tab/Chests"));
  EXPECT_FALSE(world.Shown("UI/ChestRoom/Tab/Entrance"));
  // Spends the three keys, so that half a second later the refusal button used below is there to
  // press.
  for (int i : {0, 1, 2}) world.Chest(i).UnlockChest();
  world.Seconds(0.6);
  ASSERT_TRUE(ui->ClickByHandler("GetKeysNoButtonPressed"));
  EXPECT_FALSE(world.Room().IsOpen());
  EXPECT_FALSE(world.Shown("UI/ChestRoom/Back"));
  // The label hidden while the room was open must be back.
  EXPECT_TRUE(world.Shown("UI/LevelPassed/Tab/EarnedMoney/Holder/Amount"));
  EXPECT_EQ(world.CountAds("OpenAd", "game_fail"), 1);
  auto changes = world.ScreenChanges();
  // One entry and one exit: the room must not open again when the end screen returns.
  EXPECT_EQ(std::count_if(changes.begin(), changes.end(), [](auto& c) { return c.first == "+ChestRoom"; }),
            1);
  EXPECT_EQ(std::count_if(changes.begin(), changes.end(), [](auto& c) { return c.first == "-ChestRoom"; }),
            1);
}

TEST(ChestRoomFlow, APrizeIsSavedAtOnceAndARelaunchNeitherLosesNorRepeatsIt) {
  auto store = std::make_shared<game::MemorySaveStore>();
  RoomOptions options;
  options.store = store;
  // Declared outside the block, because the first world is gone by the time the amount is
  // compared.
  int paid = 0;
  {
    ChestWorld world(options);
    world.WinPoint();
    ASSERT_GE(world.Until([&] { return world.Room().IsOpen(); }, 5.0), 0.0);
    world.Input().OpenChestRoomButtonPressed();
    const int i = world.Ordinary()[0];
    world.Chest(i).UnlockChest();
    paid = world.Data().saved.Money();
    // Read from the store and not from the running game, with no frame in between, so a save put
    // off to a later frame would fail here.
    EXPECT_EQ(store->Read()->money, paid) << "on disk before anything else happens";
  }
  // The process dies here. The next start settles the final and goes on to the next league.
  options.save = nullptr;
  // The store is still passed on, but the callback that prepared the record is cleared; run again,
  // it would alter what the first world saved.
  ChestWorld again(options);
  again.Seconds(1.0);
  // The same amount as before shows both things at once: less would be a lost prize, more a prize
  // paid twice.
  EXPECT_EQ(again.Data().saved.Money(), paid);
  EXPECT_EQ(again.Data().saved.CurrentLeagueIndex(), 1);
  EXPECT_FALSE(again.Room().IsOpen());
  // The final counts as settled, so the second run goes on without handing out treasure again.
  EXPECT_TRUE(again.Events("chest").empty());
}

// --- The room's data -----------------------------------------------------------------------------------

struct DataCase {
  const char* name;
  // A piece of JSON placed inside the processor's component, so each row breaks one thing and
  // leaves the other fields at their defaults.
  const char* fields;
  // The text expected right after "ChestRoomProcessor." in the message; the start of it is enough.
  const char* error;
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class RoomData : public ::testing::TestWithParam<DataCase> {};

TEST_P(RoomData, BrokenTuningDoesNotLoad) {
  namespace fs = std::filesystem;
  const DataCase& c = GetParam();
  // Named after the case, so that rows running at the same time do not overwrite each other's
  // file.
  const fs::path dir = fs::temp_directory_path() / ("throwline-room-" + std::string(c.name));
  fs::create_directories(dir);
  std::string chests, list;
  // Builds three chest objects, C0 to C2, and the list of their names by which the processor
  // refers to them. The comma goes before each entry but the first.
  for (int i = 0; i < 3; ++i) {
    chests += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
              R"(", "components": [{"type": "ChestUI"}]})";
    list += std::string(i ? "," : "") + "\"C" + std::to_string(i) + "\"";
  }
  // The stream is a temporary, so it is closed at the end of this statement and the file is
  // complete before the library reads it.
  std::ofstream(dir / "room.json") << R"({"name": "Room", "children": [)" << chests
                                   << R"(], "components": [{"type": "ChestRoomProcessor", "chests": [)"
                                   << list << "], " << c.fields << "}]}";
  platform::ComponentRegistry registry;
  app::RegisterGameComponents(registry);
  platform::TemplateLibrary library(dir, registry);
  try {
    library.Load("room.json");
    // Reached only when loading did not throw, which is the failure this test looks for.
    ADD_FAILURE() << "loaded " << c.fields;
  } catch (const platform::DataError& e) {
    // The message has to name the file, the object and the field, so that someone editing the data
    // can find the place.
    EXPECT_NE(std::string(e.what()).find(std::string("room.json: Room: ChestRoomProcessor.") + c.error),
              std::string::npos)
        << e.what();
  }
  fs::remove_all(dir);
}

// One low, one medium, the default one high and the best chest make 4, more than the 3 present;
// the default counts need 4 + 3 + 1 + 1 = 9. The two rows with empty amounts also have just three
// chests under the default counts, so the amounts have to be checked before the number of chests.
INSTANTIATE_TEST_SUITE_P(
    Fields, RoomData,
    ::testing::Values(
        DataCase{"TooFewChests", R"("lowMoneyChestsCount": 1, "mediumMoneyChestsCount": 1)",
                 "chests: the room needs 4 chests (the best one and every money chest), has 3"},
        DataCase{"DefaultCounts", R"("discIsPrizeChance": 0.5)", "chests: the room needs 9 chests"},
        DataCase{"NoLowAmounts", R"("lowMoneyAmount": [])", "lowMoneyAmount: must not be empty"},
        DataCase{"NoBestAmounts", R"("bestMoneyAmount": [])", "bestMoneyAmount: must not be empty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
