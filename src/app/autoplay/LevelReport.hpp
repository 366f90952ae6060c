#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

// Counts what happens in the level being played, from the game's events, and prints one line when it
// ends: "level 12 (scoring): passed, 7 throws, 1 hammer, 2 near misses, score 2-1".
class LevelReport {
 public:
  explicit LevelReport(std::ostream& out) : out_(out) {}

  // Feeds one event of the trace; returns true when it ended a level (and a line was printed).
  bool Hear(std::string_view ev, const nlohmann::json& fields);
  int LevelsEnded() const { return levelsEnded_; }
  int Passed() const { return passed_; }

 private:
  void Print(const nlohmann::json& state);

  std::ostream& out_;
  int levelsEnded_ = 0;
  int passed_ = 0;
  int throws_ = 0;
  int hammers_ = 0;
  int nearMisses_ = 0;
  bool scoring_ = false;
};

}  // namespace app
