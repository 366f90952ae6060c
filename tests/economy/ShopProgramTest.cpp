// The real program in the shops: a scripted visit on a save with $500 buys twice, wears an item, picks
// an owned disc skin and leaves, and a restart finds it all in the save files; the autoplay bot goes
// shopping now and then and only buys what it can pay.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class ShopProgram : public test_support::ProgramRun {
 protected:
  ShopProgram() : ProgramRun("shop") {}

  Json SaveFile(const std::string& key) {
    std::ifstream in(folder / "player" / "data" / (key + ".json"));
    return Json::parse(in);
  }
  void WriteSaveFile(const std::string& key, const Json& json) {
    std::ofstream(folder / "player" / "data" / (key + ".json")) << json.dump();
  }
};

// The clothing shop's prices as the game's data gives them, by the count of items owned.
std::vector<int> ShopPrices() {
  std::ifstream in(test_support::DataFile("ui/shop.json"));
  const Json layout = Json::parse(in);
  for (const Json& component : layout["components"])
    if (component["type"] == "UI_ShopScreen") return component["prices"].get<std::vector<int>>();
  return {};
}

std::vector<int> Owned(const Json& flags) {
  std::vector<int> owned;
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i].get<bool>()) owned.push_back(static_cast<int>(i));
  return owned;
}

TEST_F(ShopProgram, AScriptedVisitSpendsByThePricesAndARestartFindsTheItemsAndTheSkin) {
  ASSERT_EQ(Run("--frames 1"), 0);
  Json record = SaveFile("USER_DATA");
  record["level"] = 11;
  record["money"] = 500;
  record["diskSkinUnlockState"][3] = true;
  WriteSaveFile("USER_DATA", record);

  // The first cell of the body colours is colour 0 (owned from the start); the fourth of the first row
  // of the disc shop is skin 3.
  const std::string script = Script(
      "at 1.0 button ShopButtonPressed\n"
      "at 2.0 button UnlockRandomButtonPressed\n"
      "at 8.5 button UnlockRandomButtonPressed\n"
      "at 15.0 press 0.141 0.594\n"
      "at 15.05 release\n"
      "at 16.0 button CloseShopButtonPressed\n"
      "at 17.0 button DiscShopButtonPressed\n"
      "at 18.0 press 0.797 0.56\n"
      "at 18.05 release\n"
      "at 19.0 button CloseDiscShopButtonPressed\n"
      "at 20.0 quit\n");
  ASSERT_EQ(Run("--seed 7 --script '" + script + "'"), 0);
  const std::vector<Json> shop = Events("shop");
  ASSERT_EQ(shop.size(), 4u);
  // Item 0 comes with the game: the first purchase is at the price for one item owned.
  const std::vector<int> prices = ShopPrices();
  ASSERT_GE(prices.size(), 3u);
  const int left = 500 - prices[1] - prices[2];
  EXPECT_EQ(shop[0]["op"], "buy");
  EXPECT_EQ(shop[0]["price"], prices[1]);
  EXPECT_EQ(shop[0]["money"], 500 - prices[1]);
  EXPECT_EQ(shop[1]["op"], "buy");
  EXPECT_EQ(shop[1]["price"], prices[2]);
  EXPECT_EQ(shop[1]["money"], left);
  EXPECT_NE(shop[0]["item"], shop[1]["item"]);
  EXPECT_EQ(shop[2], (Json{{"f", shop[2]["f"]},
                           {"t", shop[2]["t"]},
                           {"ev", "shop"},
                           {"op", "pick"},
                           {"section", "Body"},
                           {"item", 0},
                           {"price", 0},
                           {"money", left}}));
  EXPECT_EQ(shop[3]["section"], "Disk");
  EXPECT_EQ(shop[3]["item"], 3);
  const int first = shop[0]["item"], second = shop[1]["item"];

  ASSERT_EQ(Run("--frames 2"), 0);  // a restart: the files are read and written back
  EXPECT_EQ(SaveFile("USER_DATA")["money"], left);
  EXPECT_EQ(SaveFile("USER_DATA")["currentDiskSkin"], 3);
  const Json body = SaveFile("uBody");
  EXPECT_EQ(body["ItemIndex"], 0);
  const std::vector<int> owned = Owned(body["UnlockedItemIndex"]);
  EXPECT_EQ(owned.size(), 3u);
  EXPECT_NE(std::find(owned.begin(), owned.end(), first), owned.end());
  EXPECT_NE(std::find(owned.begin(), owned.end(), second), owned.end());
  EXPECT_FALSE(fs::exists(folder / "player" / "data" / "SaveCommit.json"));
  bool counter = false;
  for (const Json& e : Events("ui"))
    counter |= e["path"] == "UI/MoneyUI/Panel/Amount" && e["text"] == "$" + std::to_string(left);
  EXPECT_TRUE(counter) << "the restarted game shows the money left";
}

TEST_F(ShopProgram, TheBotGoesShoppingAndBuysOnlyWhatItCanPay) {
  ASSERT_EQ(Run("--autoplay 40 --seed 1"), 0);
  int visits = 0;
  for (const Json& e : Events("screen"))
    visits += e["active"] == true && (e["name"] == "Shop" || e["name"] == "DiscShop");
  EXPECT_GT(visits, 0);
  int buys = 0;
  for (const Json& e : Events("shop")) {
    if (e["op"] != "buy") continue;
    ++buys;
    EXPECT_GE(e["money"].get<int>(), 0) << e;
  }
  EXPECT_GT(buys, 0);
}

}  // namespace
