// A visit to the clothing shop and the disc shop through the buttons a player presses: section and
// item states, buying at random with enough and too little money, wearing what is owned, and the
// save a restart reads.

#include <gtest/gtest.h>

#include "ShopWorld.hpp"
#include "core/GameData.hpp"
#include "economy/ClothColorManager.hpp"
#include "economy/MoneyUI.hpp"
#include "economy/UI_UnlockRandomShopButton.hpp"
#include "economy/UnlockShopSectionsManager.hpp"
#include "environment/ColorsManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Material.hpp"
#include "presentation/AudioManager.hpp"

namespace {

using namespace shop_test;
using game::ShopSectionState;
// Tests start from a save at level 11 with a chosen sum and a callback that edits it, then click
// buttons through ShopWorld, whose press helpers run one frame after the click. Results are
// compared in three places: the states the buttons show, the live GameData, and the snapshot
// store, which holds copies and so shows what was really written. A finished purchase or pick is
// recognised by a new "shop" event, so a test must know how many events there were before it waits
// for another.
constexpr ShopItemState L = ShopItemState::Locked, U = ShopItemState::Unlocked, P = ShopItemState::Picked,
                        H = ShopItemState::PickedForUnlock;
constexpr const char* kBuyRandomItem = "UnlockRandomButtonPressed";

// Shorts items 0 and 3 owned, 3 worn.
void OwnsShorts03(game::UserData& d) {
  // Item 0 needs no Unlock call: the Shorts row expected after this setup is U, L, L, P, so it is
  // owned from the start. ItemIndex is set directly, because unlocking and wearing are separate
  // fields of the save.
  game::ClothingItem& shorts = PlayerClothes(d).Shorts;
  shorts.Unlock(3);
  shorts.ItemIndex = 3;
}

// Reads the volume of the live music source, which is expected to be 0.5 while the shop is held
// open and 1.0 once it has closed.
float MusicVolume(ShopWorld& world) {
  return world.engine.GetScene().Instance<game::AudioManager>()->musicSource.Get()->volume;
}

// Runs the frames of a random unlock until it has settled; the seconds it took, or -1.
double UntilSettled(ShopWorld& world, size_t events) {
  // The limit is 480 frames, eight seconds at 60 per second. The event count is tested before a
  // frame is run, so a purchase that is already complete gives 0.0 and one that appears after 90
  // frames gives 1.5. Callers assert a result above 0.0, which rejects both the timeout and a
  // purchase without a highlight.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    if (world.ShopEvents().size() > events) return frame / 60.0;
    world.Frames(1);
  }
  return -1.0;
}

// A save from before every section was open: the first five closed, some progress toward the next.
void SectionsClosed(game::UserData& d) {
  // Body is not in the list and stays as the save has it, so the next section to open is number 1.
  game::ClothingState& clothes = PlayerClothes(d);
  for (game::ClothingSlot slot :
       {game::ClothingSlot::Shorts, game::ClothingSlot::TShirt, game::ClothingSlot::Boots,
        game::ClothingSlot::Cap, game::ClothingSlot::Gloves})
    clothes.Item(slot).UnlockedState = false;
  // A value other than zero lets the tests tell progress that was reset from progress that was
  // kept.
  d.sectionUnlockProgress = 0.4f;
}

TEST(ShopSections, AreAllOpenedOnTheFirstFrameAndSavedSo) {
  // No Frames call follows, because constructing the world already brings the scene past the
  // opening of the sections.
  ShopWorld world(Save(0, SectionsClosed));
  auto& sections = *world.engine.GetScene().Instance<game::UnlockShopSectionsManager>();
  // The six sections have positions 0 to 5, so 6 means that none is left to open.
  EXPECT_EQ(sections.NextUnlockingSection(), 6);
  EXPECT_FLOAT_EQ(world.Data().saved.SectionUnlockProgress(), 0.0f);
  for (game::ClothingSlot slot : game::kClothingSlots)
    EXPECT_TRUE(world.Stored().clothingState->Item(slot).UnlockedState) << static_cast<int>(slot);
  EXPECT_FLOAT_EQ(world.Stored().sectionUnlockProgress, 0.0f);

  // The same save with unlockAllAtStart overridden to false: the closed sections stay closed, and
  // the 0.4 of progress survives.
  ShopWorld byProgress(Save(0, SectionsClosed), {{"UnlockShopSectionsManager", "unlockAllAtStart", false}});
  EXPECT_EQ(byProgress.engine.GetScene().Instance<game::UnlockShopSectionsManager>()->NextUnlockingSection(),
            1);
  EXPECT_FLOAT_EQ(byProgress.Data().saved.SectionUnlockProgress(), 0.4f);
}

TEST(ShopVisit, OpeningShowsEverySectionOpenAndTheItemsAsOwnedAndWorn) {
  ShopWorld world(Save(0, OwnsShorts03));
  ASSERT_TRUE(world.Press("ShopButtonPressed"));
  ASSERT_TRUE(world.Shop().IsOpen());
  // Every section was opened on the first frame; the one shown is picked.
  std::vector<ShopSectionState> tabs;
  // Tabs are read by their position in the shop, not by ShopSection, so this also fixes the order
  // in which they are laid out.
  for (size_t i = 0; i < 6; ++i) tabs.push_back(world.Section(world.Shop(), i).State());
  EXPECT_EQ(tabs, (std::vector<ShopSectionState>{ShopSectionState::Picked, ShopSectionState::Unlocked,
                                                 ShopSectionState::Unlocked, ShopSectionState::Unlocked,
                                                 ShopSectionState::Unlocked, ShopSectionState::Unlocked}));
  // This save changed only the Shorts, so Body shows its starting state: item 0 owned and worn,
  // the other nine locked.
  EXPECT_EQ(world.ItemStates(ShopSection::Body), (std::vector<ShopItemState>{P, L, L, L, L, L, L, L, L, L}));
  EXPECT_TRUE(world.Shown("UI/Shop/Tab/Panel/Grids/Body"));
  EXPECT_FALSE(world.Shown("UI/Shop/Tab/Panel/Grids/Shorts"));

  ASSERT_TRUE(world.PressTab(ShopSection::Shorts));
  EXPECT_EQ(world.Section(ShopSection::Shorts).State(), ShopSectionState::Picked);
  EXPECT_EQ(world.Section(ShopSection::Body).State(), ShopSectionState::Unlocked);
  EXPECT_EQ(world.ItemStates(ShopSection::Shorts),
            (std::vector<ShopItemState>{U, L, L, P, L, L, L, L, L, L}));
  EXPECT_TRUE(world.Shown("UI/Shop/Tab/Panel/Grids/Shorts"));
  EXPECT_FALSE(world.Shown("UI/Shop/Tab/Panel/Grids/Body"));
  // Two of ten owned: the price for two.
  EXPECT_EQ(world.TextOf("UI/Shop/Tab/Panel/Buy/Button/Price"),
            "$" + std::to_string(world.Shop().prices.value[2]));

  ASSERT_TRUE(world.Press("CloseShopButtonPressed"));
  EXPECT_FALSE(world.Shop().IsOpen());
}

TEST(ShopVisit, BuyingWithEnoughMoneyRunsTheHighlightThenSpendsAndGrantsOnce) {
  ShopWorld world(Save(500));
  world.Press("ShopButtonPressed");
  // The price must be read before buying, because CurrentPrice follows the number of items owned.
  // With one owned it is prices.value[1], which is 100, so the first purchase leaves 400 of the
  // 500.
  const int price = world.Shop().CurrentPrice();
  ASSERT_EQ(price, world.Shop().prices.value[1]);
  // Taken as a baseline because the store may have been written before the purchase; only the
  // difference of one matters below.
  const int writesBefore = world.snapshots->jointWrites;
  ASSERT_TRUE(world.Press(kBuyRandomItem));
  EXPECT_TRUE(world.Locked());
  const auto states = world.ItemStates(ShopSection::Body);
  EXPECT_EQ(std::count(states.begin(), states.end(), H), 1) << "one locked item is highlighted";
  EXPECT_EQ(world.Data().saved.Money(), 500) << "nothing is spent before the highlight stops";

  // No shop event has been logged yet, hence the 0. The result must be above 0.0, so at least one
  // frame has to pass after the press.
  ASSERT_GT(UntilSettled(world, 0), 0.0);
  EXPECT_FALSE(world.Locked());
  // ShopEvents returns a new vector by value, so the element is copied; a reference into it would
  // dangle after this statement.
  const Json event = world.ShopEvents().at(0);
  EXPECT_EQ(event["op"], "buy");
  EXPECT_EQ(event["section"], "Body");
  EXPECT_EQ(event["price"], price);
  EXPECT_EQ(event["money"], 500 - price);
  // The choice is random, so the item number comes from the event and is then looked up in the
  // shop and in the store.
  const int item = event["item"];
  EXPECT_EQ(world.Item(ShopSection::Body, item).State(), P) << "the new item is worn at once";
  EXPECT_EQ(world.Data().saved.Money(), 500 - price);
  // The item and the money reached the save in one write.
  EXPECT_EQ(world.snapshots->jointWrites, writesBefore + 1);
  EXPECT_EQ(world.Stored().money, 500 - price);
  EXPECT_TRUE(world.StoredItem(ShopSection::Body).IsUnlocked(item));
  EXPECT_EQ(world.StoredItem(ShopSection::Body).ItemIndex, item);

  // The next item costs the price for two owned.
  EXPECT_EQ(world.Shop().CurrentPrice(), world.Shop().prices.value[2]);
  // One event already exists, so the wait that follows is for a second one.
  world.Press(kBuyRandomItem);
  ASSERT_GT(UntilSettled(world, 1), 0.0);
  // The second price is taken as prices.value[2], since CurrentPrice has by now moved on to the
  // price for three owned.
  EXPECT_EQ(world.Data().saved.Money(), 500 - price - world.Shop().prices.value[2]);
  EXPECT_EQ(world.ShopEvents().size(), 2u);
}

TEST(ShopVisit, TooLittleMoneyShowsTheTipAndSpendsNothing) {
  // One less than the price of 100, the largest sum that must still be refused.
  ShopWorld world(Save(99));
  world.Press("ShopButtonPressed");
  ASSERT_EQ(world.Shop().CurrentPrice(), 100);
  // Drops the events logged while the shop opened, so that the tip counted below can come only
  // from the buy press.
  world.ClearTrace();
  world.Press(kBuyRandomItem);
  EXPECT_FALSE(world.Locked());
  int tips = 0;
  for (const Json& e : world.Events("ui")) tips += e["text"] == "Not enough money to buy!";
  EXPECT_EQ(tips, 1) << "the floating tip, in the player's language";
  // Leaves time for a delayed purchase to show itself before the money and items are compared.
  world.Seconds(3);
  EXPECT_TRUE(world.ShopEvents().empty());
  EXPECT_EQ(world.Data().saved.Money(), 99);
  EXPECT_EQ(world.ItemStates(ShopSection::Body), (std::vector<ShopItemState>{P, L, L, L, L, L, L, L, L, L}));
}

TEST(ShopVisit, MoneyEqualToThePriceIsEnough) {
  // The boundary case: 100 against a price of 100 must buy and leave exactly 0.
  ShopWorld world(Save(100));
  world.Press("ShopButtonPressed");
  world.Press(kBuyRandomItem);
  ASSERT_GT(UntilSettled(world, 0), 0.0);
  EXPECT_EQ(world.Data().saved.Money(), 0);
}

TEST(ShopVisit, PressesDuringTheHighlightAreIgnored) {
  // Enough for several purchases, so a second one could not be prevented merely by a lack of
  // money.
  ShopWorld world(Save(1000, OwnsShorts03));
  world.Press("ShopButtonPressed");
  world.Press(kBuyRandomItem);
  ASSERT_TRUE(world.Locked());
  EXPECT_FALSE(world.Press(kBuyRandomItem)) << "the buy button is not pressable while it runs";
  world.Press("CloseShopButtonPressed");
  EXPECT_TRUE(world.Shop().IsOpen()) << "the shop cannot be closed under it";
  EXPECT_FLOAT_EQ(MusicVolume(world), 0.5f) << "and its music stays halved";
  // The result of the press is ignored; what counts is that Body is still the current section
  // afterwards.
  world.PressTab(ShopSection::Shorts);
  EXPECT_EQ(world.Shop().CurrentSection, ShopSection::Body);
  // Calls the handler directly, past the button, to check that the handler itself refuses while a
  // purchase is running.
  world.Shop().UnlockRandomButtonPressed();
  ASSERT_GT(UntilSettled(world, 0), 0.0);
  EXPECT_EQ(world.ShopEvents().size(), 1u) << "one purchase, however often it was pressed";
  world.Seconds(6);
  EXPECT_EQ(world.ShopEvents().size(), 1u);
  world.Press("CloseShopButtonPressed");
  EXPECT_FALSE(world.Shop().IsOpen());
  EXPECT_FLOAT_EQ(MusicVolume(world), 1.0f);
}

TEST(ShopVisit, TheLastLockedItemIsGrantedAtOnceAndThenNothingIsForSale) {
  ShopWorld world(Save(5000, [](game::UserData& d) {
    // Items 1 to 8 join item 0, so nine of ten are owned and only item 9 is locked. That makes the
    // price prices.value[9] and the result of the random choice certain.
    for (int i = 1; i < 9; ++i) PlayerClothes(d).Cap.Unlock(i);
  }));
  world.Press("ShopButtonPressed");
  world.PressTab(ShopSection::Cap);
  const int price = world.Shop().CurrentPrice();
  EXPECT_EQ(price, world.Shop().prices.value[9]);
  world.Press(kBuyRandomItem);
  EXPECT_FALSE(world.Locked()) << "no highlight for one item";
  // The event is there after the single frame that Press runs. UntilSettled would return 0.0 here,
  // so it is not used.
  ASSERT_EQ(world.ShopEvents().size(), 1u);
  EXPECT_EQ(world.ShopEvents()[0]["item"], 9);
  EXPECT_EQ(world.Data().saved.Money(), 5000 - price);
  // Every item owned: no buy button, and the handler refuses without spending.
  EXPECT_FALSE(world.Shown("UI/Shop/Tab/Panel/Buy"));
  world.Shop().UnlockRandomButtonPressed();
  world.Seconds(6);
  EXPECT_EQ(world.ShopEvents().size(), 1u);
  EXPECT_EQ(world.Data().saved.Money(), 5000 - price);
  EXPECT_FALSE(world.Locked());
}

TEST(ShopVisit, WearingAnOwnedItemRecoloursTheTeamAndSavesTheClothes) {
  ShopWorld world(Save(0, [](game::UserData& d) { PlayerClothes(d).TShirt.Unlock(5); }));
  world.Press("ShopButtonPressed");
  world.PressTab(ShopSection::TShirt);
  ASSERT_EQ(world.Item(ShopSection::TShirt, 5).State(), U);
  world.PressItem(ShopSection::TShirt, 7);  // not owned: nothing changes
  EXPECT_EQ(world.Data().saved.UserClothingState()->TShirt.ItemIndex, 0);
  world.PressItem(ShopSection::TShirt, 5);
  EXPECT_EQ(world.Item(ShopSection::TShirt, 5).State(), P);
  EXPECT_EQ(world.Item(ShopSection::TShirt, 0).State(), U);
  EXPECT_EQ(world.StoredItem(ShopSection::TShirt).ItemIndex, 5);
  auto& colours = *world.engine.GetScene().Instance<game::ClothColorManager>();
  EXPECT_EQ(colours.playerTShirt.at(0)->color, colours.colorContainers.at(5).colors.at(0));
  // The first event is the pick of item 5, which shows that the refused press on item 7 logged
  // nothing.
  const Json pick = world.ShopEvents().at(0);
  EXPECT_EQ(pick["op"], "pick");
  EXPECT_EQ(pick["section"], "TShirt");
  EXPECT_EQ(pick["item"], 5);
  EXPECT_EQ(pick["price"], 0);
  EXPECT_EQ(pick["money"], 0);
  // The demonstration figure wears it.
  EXPECT_TRUE(world.Shown("GameCamera/ShopPuppet/Clothes/TShirt"));
}

TEST(ShopVisit, PickingAnOwnedDiscSkinPutsItOnTheDiscAndItsTrail) {
  ShopWorld world(Save(0, [](game::UserData& d) { d.diskSkinUnlockState[4] = true; }));
  world.Press("DiscShopButtonPressed");
  ASSERT_TRUE(world.DiscShop().IsOpen());
  EXPECT_EQ(world.ItemStates(ShopSection::Disk)[0], P);
  EXPECT_EQ(world.ItemStates(ShopSection::Disk)[4], U);
  EXPECT_TRUE(world.Shown("UI/DiscShop/Tab/Panel/Condition")) << "more skins to win";
  world.PressItem(ShopSection::Disk, 6);  // not owned
  EXPECT_EQ(world.Data().saved.CurrentDiskSkin(), 0);
  world.PressItem(ShopSection::Disk, 4);
  EXPECT_EQ(world.Data().saved.CurrentDiskSkin(), 4);
  EXPECT_EQ(world.Stored().currentDiskSkin, 4) << "saved at once";
  EXPECT_EQ(world.ItemStates(ShopSection::Disk)[4], P);
  auto& colours = *world.engine.GetScene().Instance<game::ColorsManager>();
  // The first colour goes to disk1Material and the trail's tint, the second colour and the texture
  // to disk2Material.
  const game::DiscColorContainer& skin = colours.discColorContainers.at(4);
  EXPECT_EQ(colours.disk1Material->color, skin.discColor1);
  EXPECT_EQ(colours.disk2Material->color, skin.discColor2);
  EXPECT_EQ(colours.disk2Material->MainTexture(), skin.discTexuture);
  EXPECT_EQ(colours.trailMaterial->GetColor(platform::Material::kTintColor), skin.discColor1);
  EXPECT_EQ(world.ShopEvents().at(0)["section"], "Disk");
  world.Press("CloseDiscShopButtonPressed");
  EXPECT_FALSE(world.DiscShop().IsOpen());
}

TEST(ShopVisit, TheCounterShowsWhileTheShopIsOpenAndIsPutBackAsItWas) {
  ShopWorld world(Save(0));
  auto& counter = *world.engine.GetScene().Instance<game::MoneyUI>();
  for (bool shownBefore : {false, true}) {
    // Both starting states are tried, because a shop that simply hid the counter on closing would
    // pass with false alone.
    counter.ActivateTab(shownBefore);
    world.Press("ShopButtonPressed");
    EXPECT_TRUE(counter.IsActive());
    world.Press("CloseShopButtonPressed");
    EXPECT_EQ(counter.IsActive(), shownBefore);
  }
}

TEST(ShopVisit, PurchasesAndPicksAreThereAfterARestart) {
  // Declared outside the block so that the store outlives the first world, as a save outlives the
  // program.
  std::shared_ptr<SnapshotStore> kept;
  int bought = -1;
  {
    ShopWorld world(Save(500, [](game::UserData& d) { d.diskSkinUnlockState[2] = true; }));
    world.Press("ShopButtonPressed");
    world.Press(kBuyRandomItem);
    ASSERT_GT(UntilSettled(world, 0), 0.0);
    bought = world.ShopEvents()[0]["item"];
    world.Press("CloseShopButtonPressed");
    world.Press("DiscShopButtonPressed");
    world.PressItem(ShopSection::Disk, 2);
    kept = world.snapshots;
  }
  // This constructor passes no save callback, so the world starts from what the store holds. The
  // money is 500 - 100 = 400, as picking the disc skin costs nothing.
  ShopWorld again(kept);
  EXPECT_EQ(again.Data().saved.Money(), 400);
  EXPECT_EQ(again.Data().saved.CurrentDiskSkin(), 2);
  const game::ClothingItem& body = again.Data().saved.UserClothingState()->Body;
  EXPECT_TRUE(body.IsUnlocked(bought));
  EXPECT_EQ(body.ItemIndex, bought);
}

}  // namespace
