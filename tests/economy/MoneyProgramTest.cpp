// The real program, headless, with the autoplay bot: it plays through a league's final into the
// chest room and opens chests like a player; the money of every "state" event is what the trace
// credited and spent until then, and every credit has its cause in the same frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestPaths.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::vector<Json> RunAutoplay(const fs::path& folder, const std::string& args) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + test_support::ProgramPath() +
                              "' --headless --data-dir '" + (folder / "player").string() + "' --trace '" +
                              (folder / "trace.jsonl").string() + "' " + args + " > '" +
                              (folder / "out.txt").string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::vector<Json> events;
  std::ifstream in(folder / "trace.jsonl");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) events.push_back(Json::parse(line));
  fs::remove_all(folder);
  return events;
}

// What in the same frame explains a change of the money.
std::string CauseOf(const Json& money, const std::vector<Json>& frame) {
  for (const Json& e : frame) {
    if (e["ev"] == "chest" && !e["disc"].get<bool>() && e["prize"] == money["change"]) return "chest";
    if (e["ev"] == "call" && e["name"] == "AddMoneyOnRewarded") return "multiplier";
    if (e["ev"] == "state" && e["after"] == "LevelPassed" &&
        (e["gameState"] == "GameWin" || e["gameState"] == "LeagueWin" || e["gameState"] == "ChampionshipWin"))
      return "won game";
    if (e["ev"] == "analytics" && e.value("name", "") == "buttonGet100") return "shop video";
    if (e["ev"] == "shop") return "shop";
  }
  return "";
}

TEST(MoneyProgram, AutoplayReachesTheChestRoomAndTheMoneyAddsUp) {
  const auto events = RunAutoplay(test_support::NewTempFolder("money-program"), "--autoplay 40 --seed 3");
  ASSERT_FALSE(events.empty());
  std::map<long, std::vector<Json>> frames;
  for (const Json& e : events) frames[e["f"].get<long>()].push_back(e);

  int room = 0, chests = 0, states = 0, running = 0;
  std::map<std::string, int> credited;
  for (const Json& e : events) {
    if (e["ev"] == "screen" && e["name"] == "ChestRoom" && e["active"].get<bool>()) ++room;
    if (e["ev"] == "chest") ++chests;
    if (e["ev"] == "money") {
      running += e["change"].get<int>();
      EXPECT_EQ(e["money"], running);
      const std::string cause = CauseOf(e, frames[e["f"].get<long>()]);
      EXPECT_FALSE(cause.empty()) << "a change of the money without a cause: " << e.dump();
      credited[cause] += e["change"].get<int>();
    }
    if (e["ev"] == "state") {
      ++states;
      EXPECT_EQ(e["money"], running) << "frame " << e["f"];
      EXPECT_GE(e["keys"].get<int>(), 0);
      EXPECT_LE(e["keys"].get<int>(), 3);
    }
  }
  EXPECT_EQ(states, 40);
  EXPECT_GE(room, 1) << "a league's final was won";
  EXPECT_GE(chests, 3) << "the bot opened the chests its keys allowed";
  EXPECT_GT(credited["won game"], 0);
  EXPECT_GT(running, 0);
}

}  // namespace
