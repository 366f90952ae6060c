// What a player reads, from the trace of the real program: the level number on every plain level,
// and on the scoring levels both team names in capitals and the score after every point, as the
// "state" events record it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "progression/TeamName.hpp"
#include "support/TestPaths.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The test starts the built program as a separate process, lets it play by itself, and reads the
// trace it leaves behind. Text events are folded into a map from screen path to latest text, and
// each state event is then compared with that map. This depends on the order of the trace: a text
// must be written before the state event that goes with it. Levels below 11 are checked for their
// caption, later ones for team names and scores.
constexpr const char* kCaption = "UI/LevelBarUI/Bar/Caption";
constexpr const char* kFlags = "UI/ScoreUI/Tab/";

std::vector<Json> RunAutoplay(const fs::path& folder, int levels, int seed) {
  // Anything left from an earlier run is removed first, because old player data would change where
  // the run starts.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The paths are quoted so that spaces in them survive the shell. Leak detection is turned off
  // for builds with the address sanitizer, so that leaks do not change the exit code.
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + test_support::ProgramPath() +
                              "' --headless --autoplay " + std::to_string(levels) + " --seed " +
                              std::to_string(seed) + " --data-dir '" + (folder / "player").string() +
                              "' --trace '" + (folder / "trace.jsonl").string() + "' > '" +
                              (folder / "out.txt").string() + "' 2>&1";
  // A failed run is recorded without stopping, so whatever the trace holds is still read.
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::vector<Json> events;
  std::ifstream in(folder / "trace.jsonl");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) events.push_back(Json::parse(line));
  return events;
}

TEST(ProgressTrace, EveryLevelAndEveryPointIsReadOnScreenAsTheStateRecordsIt) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path folder =
      fs::temp_directory_path() / ("throwline-progress-trace-" + std::to_string(::getpid()));
  const std::vector<Json> events = RunAutoplay(folder, 17, 1);
  std::map<std::string, std::string> shown;  // path → what it reads now
  int plainLevels = 0, points = 0;
  for (const Json& e : events) {
    // A later text at the same path replaces the earlier one, as it does on the screen.
    if (e["ev"] == "ui") shown[e["path"]] = e["text"];
    if (e["ev"] != "state") continue;
    const int level = e["level"];
    SCOPED_TRACE("level " + std::to_string(level) + " at frame " + std::to_string(e["f"].get<int>()));
    if (level < 11) {
      EXPECT_EQ(shown[kCaption], "LEVEL " + std::to_string(level));
      ++plainLevels;
      continue;
    }
    ++points;
    const std::string player = shown[std::string(kFlags) + "PlayerFlag/NameBack/Name"];
    const std::string opponent = shown[std::string(kFlags) + "OpponentFlag/NameBack/Name"];
    EXPECT_EQ(player, "MY TEAM");
    // An empty name would pass the capitals check below, so it is ruled out first.
    EXPECT_FALSE(opponent.empty());
    // Capitalising a name that is already in capitals changes nothing, so equality shows that the
    // screen had it in capitals.
    EXPECT_EQ(game::TeamNameInCapitals(opponent), opponent);
    EXPECT_EQ(shown[std::string(kFlags) + "PlayerFlag/Score/Number"],
              std::to_string(e["playerScore"].get<int>()));
    EXPECT_EQ(shown[std::string(kFlags) + "OpponentFlag/Score/Number"],
              std::to_string(e["opponentScore"].get<int>()));
  }
  // The loop would pass on an empty trace, so these counts make sure that both kinds of level were
  // really checked.
  EXPECT_GE(plainLevels, 10);
  EXPECT_GE(points, 3) << "the run reaches the matches";
  fs::remove_all(folder);
}

}  // namespace
