// The shipped clothing data that the opponents' colour searches and outfits draw from.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/OpponentIdentity.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/random/Random.hpp"
#include "support/TestPaths.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Reads the shipped clothing files from the data folder and checks that they give the colour
// searches and the outfits enough to work with. One test loads both folders of colour sets,
// compares their sizes and fields, and then runs SearchColor over every pair of indices the
// shipped count allows. The other checks the head table against the number of player sets and
// loads each named head through the template library.
const fs::path kData = test_support::DataFolder();

std::vector<Json> ColourSets(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kData / "clothing" / folder)) files.push_back(entry.path());
  // A directory is listed in no fixed order. Sorting by path gives each set the same index on
  // every machine.
  std::sort(files.begin(), files.end());
  std::vector<Json> sets;
  for (const auto& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    sets.push_back(Json::parse(text.str()));
  }
  return sets;
}

TEST(OpponentClothingData, EnoughColourSetsOnBothSidesForEverySearch) {
  const auto player = ColourSets("colors");
  const auto opponents = ColourSets("opponent_colors");
  // With 8 or more sets every body and outfit search ends within its first steps, whatever it draws.
  ASSERT_GE(player.size(), 8u);
  EXPECT_EQ(opponents.size(), player.size()) << "an outfit colour indexes both lists";
  std::set<std::string> bodies;
  for (auto* sets : {&player, &opponents}) {
    for (const Json& set : *sets) {
      for (const char* field : {"colors", "bodyColor", "flagColor", "flagTextColor", "bodySprite",
                                "bootsSprite", "shortsSprite", "glovesSprite", "tShirtSprite", "capSprite"})
        EXPECT_TRUE(set.contains(field)) << field;
      EXPECT_GE(set["colors"].size(), 1u);
    }
  }
  // The first entry of colors stands for the whole set here. Two sets sharing it would collapse in
  // the set of strings and make the sizes differ.
  for (const Json& set : player) bodies.insert(set["colors"][0].get<std::string>());
  EXPECT_EQ(bodies.size(), player.size()) << "every set has a colour of its own";

  // The searches over the shipped count always find another colour in a single pass of their step.
  const int count = static_cast<int>(player.size());
  for (int start = 0; start < count; ++start)
    for (int other = 0; other < count; ++other)
      for (int step = 1; step <= 3; ++step) {
        const int body = OpponentIdentity::SearchColor(start, other, count, step, 0);
        EXPECT_TRUE(body != start && body != other && body < count);
        // Outfit searches use the range from 1 up, so pairs containing colour 0 are left to the
        // body check above.
        if (start == 0 || other == 0) continue;
        const int outfit = OpponentIdentity::SearchColor(start, other, count, step, 1);
        EXPECT_TRUE(outfit != start && outfit != other && outfit >= 1 && outfit < count);
      }
}

TEST(OpponentClothingData, TheHeadTableNamesAHeadOrNoneForEveryBodyColour) {
  std::ifstream in(kData / "clothing" / "heads.json");
  std::stringstream text;
  text << in.rdbuf();
  const Json table = Json::parse(text.str());
  ASSERT_TRUE(table["heads"].is_array());
  EXPECT_EQ(table["heads"].size(), ColourSets("colors").size());
  platform::ComponentRegistry registry;
  // The components have to be registered before the library loads templates that use them.
  platform::RegisterEngineComponents(registry);
  platform::TemplateLibrary library(kData, registry);
  int heads = 0;
  for (const Json& head : table["heads"]) {
    // A null entry means that body colour has no head, which is allowed and not counted.
    if (head.is_null()) continue;
    ++heads;
    EXPECT_NO_THROW(library.Load(head.get<std::string>())) << head;
  }
  EXPECT_GE(heads, 2);
}

}  // namespace
}  // namespace game
