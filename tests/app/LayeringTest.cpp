// The include rules of the layers, read off the sources: a header a layer may not see is a build
// that leans the wrong way, found here before it spreads. The README's layout section says the same.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/TestPaths.hpp"

namespace {

namespace fs = std::filesystem;

// The game's folders in two tiers: the match (the record, the field, its presentation and
// environments) and what stands around it (screens and progression, money and the shop, the
// publisher's services, settings and naming). The match sees only itself; what stands around it
// sees the match and itself.
const std::set<std::string> kMatch = {"core", "field", "presentation", "environment"};
const std::set<std::string> kAround = {"progression", "economy", "services", "ui"};

// The places where the match reaches out, each for a reason of its own.
const std::vector<std::pair<std::regex, std::regex>> kCrossings = {
    // The match controller drives the screens, the money, the tournament and the services.
    {std::regex("core/GameCore[A-Za-z]*\\.(cpp|hpp)"), std::regex(".*")},
    // The interface's button handlers open screens and ads.
    {std::regex("field/GameInputButtons\\.cpp"), std::regex(".*")},
    // What an offer grants is named by the rewarded buttons.
    {std::regex("field/GameInput\\.hpp"), std::regex("services/RewardFor\\.hpp")},
    // The record's queries: the stadium of a league's final, the remote's level length.
    {std::regex("core/GameDataQueries\\.cpp"),
     std::regex("progression/ChampionshipManager\\.hpp|progression/League\\.hpp|services/BrellowManager\\.hpp")},
    // The opponents' names come from the championship's teams.
    {std::regex("core/OpponentIdentity\\.(cpp|hpp)"), std::regex("progression/Championship\\.hpp")},
    // Start-up starts crash reporting with the identifier of the deployment settings.
    {std::regex("core/LoadCore\\.cpp"), std::regex("services/CorvaneAppConfig\\.hpp")},
    // A figure dresses in its side's clothing (the shop's outfits).
    {std::regex("field/Stickman\\.cpp"), std::regex("economy/ClothingInGame\\.hpp")},
};

std::string FolderOf(const std::string& relative) { return relative.substr(0, relative.find('/')); }

bool Crossing(const std::string& file, const std::string& header) {
  for (const auto& [from, to] : kCrossings)
    if (std::regex_match(file, from) && std::regex_match(header, to)) return true;
  return false;
}

// Whether `file` (relative to src/) may include `header` (relative to src/).
bool Allowed(const std::string& file, const std::string& header) {
  const std::string from = FolderOf(file), to = FolderOf(header);
  if (to == "platform") return true;  // everyone stands on the engine
  if (from == "platform") return false;
  if (from == "render") return to == "render";
  if (from == "app") return to != "render" || file.rfind("app/window/", 0) == 0;
  if (from == "main.cpp") return to == "app";
  if (to == "app" || to == "render") return false;  // the game never sees the program or the renderer
  if (kAround.count(from)) return kMatch.count(to) || kAround.count(to);
  if (kMatch.count(from)) return kMatch.count(to) || Crossing(file, header);
  return false;
}

struct Include {
  std::string file, header;
  int line;
};

std::vector<Include> Includes() {
  std::vector<Include> out;
  const fs::path src = fs::path(test_support::SourceDir()) / "src";
  const std::regex include("^#include \"([a-z_]+/[^\"]+)\"");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".hpp") continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::smatch m;
      if (std::regex_search(line, m, include)) out.push_back({file, m[1].str(), number});
    }
  }
  return out;
}

TEST(Layering, EveryIncludeLeansTheWayTheLayersAllow) {
  const std::vector<Include> includes = Includes();
  ASSERT_GT(includes.size(), 500u) << "the sources were not found under " << test_support::SourceDir();
  for (const Include& i : includes)
    EXPECT_TRUE(Allowed(i.file, i.header)) << "src/" << i.file << ":" << i.line << " includes " << i.header;
}

TEST(Layering, TheRulesRefuseWhatTheyShould) {
  EXPECT_FALSE(Allowed("platform/scene/Scene.hpp", "core/GameData.hpp"));
  EXPECT_FALSE(Allowed("core/GameData.cpp", "progression/GameUI.hpp"));
  EXPECT_FALSE(Allowed("field/Frisbee.cpp", "economy/MoneyUI.hpp"));
  EXPECT_FALSE(Allowed("economy/MoneyUI.cpp", "render/Renderer.hpp"));
  EXPECT_FALSE(Allowed("app/Program.cpp", "render/Renderer.hpp"));
  EXPECT_TRUE(Allowed("app/window/WindowFrontEnd.cpp", "render/Renderer.hpp"));
  EXPECT_TRUE(Allowed("core/GameCoreOutcome.cpp", "progression/GameUI.hpp"));
  EXPECT_TRUE(Allowed("progression/GameUI.cpp", "field/Level.hpp"));
}

}  // namespace
