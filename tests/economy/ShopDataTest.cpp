// The shop's prices and data: a price for every count of owned items, checked when the scene loads;
// the attention mark against the price of the next item; the shipped colour sets, heads and skins.

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ShopWorld.hpp"
#include "economy/AttentionMark.hpp"
#include "economy/ClothColorManager.hpp"
#include "environment/ColorsManager.hpp"
#include "platform/data/DataError.hpp"

namespace {

using namespace shop_test;

// The world is built only to see whether loading throws. An empty result means the load succeeded,
// and exceptions other than DataError pass through to the test.
std::string LoadError(std::vector<platform::FieldOverrideSpec> overrides, ShopSave save = {}) {
  try {
    ShopWorld world(save, std::move(overrides));
  } catch (const platform::DataError& e) {
    return e.what();
  }
  return {};
}

// A copy of the game's data whose shop layout has `prices`, removed afterwards.
class DataCopy {
 public:
  // mkdtemp writes the final name over the six X characters, so the pattern has to be a writable
  // string and root_ is set only after the call.
  explicit DataCopy(const Json& prices) {
    std::string pattern = (std::filesystem::temp_directory_path() / "throwline-shopdata-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    std::filesystem::copy(test_support::DataFolder(), root_, std::filesystem::copy_options::recursive);
    Json layout = Json::parse(std::ifstream(root_ / "ui" / "shop.json"));
    // Only the prices of the shop screen component are replaced, so a load error can be traced to
    // them and not to other changes in the data.
    for (Json& component : layout["components"])
      if (component["type"] == "UI_ShopScreen") component["prices"] = prices;
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before a world loads it.
    std::ofstream(root_ / "ui" / "shop.json") << layout.dump(2);
  }
  ~DataCopy() {
    // Passing an error code selects the overload that reports failures without throwing, which
    // matters in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string Folder() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

TEST(ShopPrices, ALoadRejectsAListTooShortForItsSections) {
  // The copy must outlive the load that reads its folder. Three prices cannot cover the ten items
  // of a section.
  DataCopy data(Json::array({0, 100, 150}));
  ShopSave save;
  save.dataFolder = data.Folder();
  const std::string error = LoadError({}, save);
  EXPECT_NE(error.find("ui/shop.json: Shop: UI_ShopScreen.prices"), std::string::npos)
      << "names the file, the object and the field: " << error;
  EXPECT_NE(error.find("10 items"), std::string::npos) << error;
  // The same kind of short list given as an override has no file to blame, so the message has to
  // point to --set.
  const std::string set = LoadError({{"UI_ShopScreen", "prices", Json::array({0, 100})}});
  EXPECT_NE(set.find("--set"), std::string::npos) << set;
  // This list has ten entries and passes the length check, which leaves the -5 as the reason for
  // the rejection.
  EXPECT_NE(LoadError({{"UI_ShopScreen", "prices", Json::array({0, 100, -5, 1, 1, 1, 1, 1, 1, 1})}})
                .find("below 0"),
            std::string::npos);
}

TEST(ShopPrices, ALoadRejectsTooFewColourSets) {
  Json sets = Json::array();
  // Seven names, set_00 to set_06, fall one short of the required eight.
  for (int i = 0; i < 7; ++i) sets.push_back("clothing/colors/set_0" + std::to_string(i) + ".json");
  const std::string error = LoadError({{"ClothColorManager", "colorContainers", sets}});
  EXPECT_NE(error.find("ClothColorManager.colorContainers"), std::string::npos) << error;
  EXPECT_NE(error.find("at least 8"), std::string::npos) << error;
}

// Item 0 is owned from the start, so the count begins at 1 and the save unlocks items 1 to owned -
// 1. With three owned, items 1 and 2 are unlocked and the price is prices[3].
TEST(ShopPrices, FollowTheCountOfOwnedItemsAndStopAtTheLast) {
  for (int owned = 1; owned <= 10; ++owned) {
    ShopWorld world(Save(0, [owned](game::UserData& d) {
      for (int i = 1; i < owned; ++i) PlayerClothes(d).Gloves.Unlock(i);
    }));
    const auto& prices = world.Shop().prices.value;
    // With ten owned there is no prices[10], so the lookup has to stay at the last entry,
    // prices[9].
    EXPECT_EQ(world.Shop().GetCurrentPriceForSection(static_cast<int>(ShopSection::Gloves)),
              prices[std::min(owned, 9)])
        << owned << " owned";
    // Unlocking gloves must not raise the price of a body colour, because the count is taken per
    // section.
    EXPECT_EQ(world.Shop().GetCurrentPriceForSection(static_cast<int>(ShopSection::Body)), prices[1]);
  }
}

// The cap section has its own count so that it can be the one section with something left to buy
// while the others are complete.
struct MarkCase {
  const char* name;
  int money;
  int capsOwned;  // items of the cap section owned, item 0 included
  bool allOthersOwned;
  bool shown;
};

// Tests list their case by name.
inline void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << c.name;
}

class AttentionMarkFor : public testing::TestWithParam<MarkCase> {};

TEST_P(AttentionMarkFor, LightsWhenTheMoneyReachesTheNextItemOfASectionWithItemsLeft) {
  const MarkCase c = GetParam();
  ShopWorld world(Save(c.money, [c](game::UserData& d) {
    game::ClothingState& clothes = PlayerClothes(d);
    for (game::ClothingSlot slot : game::kClothingSlots) {
      // A count of 1 means just item 0 and 10 means a full section. In OnlyTheLastCapLeft nine
      // caps are owned, so the remaining item costs prices[9], which is 800, and the money matches
      // it exactly.
      const int owned = slot == game::ClothingSlot::Cap ? c.capsOwned : (c.allOthersOwned ? 10 : 1);
      for (int i = 1; i < owned; ++i) clothes.Item(slot).Unlock(i);
    }
  }));
  auto* mark = world.Find("UI/ShopButtons/Tab/Shop")->GetComponent<game::AttentionMark>();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->IsShown(), c.shown);
  // Closing the shop looks again: what the player has now.
  world.Data().saved.SetMoney(0);
  // In the cases that start with the mark lit, it can only go out if closing the shop compares the
  // price with the money again.
  world.Press("ShopButtonPressed");
  world.Press("CloseShopButtonPressed");
  EXPECT_FALSE(mark->IsShown());
}

// Prices: 100 for the second item, 800 for the tenth.
INSTANTIATE_TEST_SUITE_P(Money, AttentionMarkFor,
                         testing::Values(MarkCase{"NoMoney", 0, 1, false, false},
                                         MarkCase{"OneShort", 99, 1, false, false},
                                         MarkCase{"Exactly", 100, 1, false, true},
                                         MarkCase{"OnlyTheLastCapLeft", 800, 9, true, true},
                                         MarkCase{"TheLastCapCostsMore", 799, 9, true, false},
                                         MarkCase{"NothingLeftToBuy", 100000, 10, true, false}),
                         [](const testing::TestParamInfo<MarkCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ShippedShopData, PricesRiseWithTheOwnedCountAndCoverEveryCount) {
  ShopWorld world;
  const auto& prices = world.Shop().prices.value;
  // The number of colour sets is the number of items in a section, so the price list is measured
  // against it and not against a fixed ten.
  const size_t items = world.engine.GetScene().Instance<game::ClothColorManager>()->ColorContainers().size();
  ASSERT_GE(items, game::ClothColorManager::kMinColorSets);
  ASSERT_GE(prices.size(), items);
  // The comparison starts at index 2 because prices[0] is not charged: with item 0 owned, lookups
  // begin at prices[1].
  for (size_t i = 2; i < items; ++i) EXPECT_GT(prices[i], prices[i - 1]) << i;
  EXPECT_GT(prices[1], 0) << "the first purchase has a price";
}

TEST(ShippedShopData, EverySetHasAPictureForEverySectionAndEveryBodyAHeadEntry) {
  ShopWorld world;
  auto& colours = *world.engine.GetScene().Instance<game::ClothColorManager>();
  // One item index is used in these lists alike, so they need equal lengths for an index valid in
  // one to be valid in the others.
  EXPECT_EQ(colours.opponentColorContainers.size(), colours.colorContainers.size());
  // Only the number of entries is compared, since an entry may hold no head, as with index 0.
  EXPECT_EQ(colours.Heads().heads.size(), colours.colorContainers.size());
  for (const auto& set : colours.colorContainers) {
    for (ShopSection section : game::kClothingSections) EXPECT_FALSE(set.SpriteFor(section).empty());
  }
  for (const auto& skin : world.engine.GetScene().Instance<game::ColorsManager>()->DiscColorContainers())
    EXPECT_FALSE(skin.shopPreview.empty());
}

}  // namespace
