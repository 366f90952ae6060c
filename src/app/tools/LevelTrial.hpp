#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

// A level template, and the level number that plays it.
struct LevelTemplate {
  std::string file;  // as the scene names it: "levels/field_03.json"
  int level = 1;
  bool scoring = false;
};

// How the bot did on its first try of a level.
struct TrialResult {
  bool ended = false;   // the level came to its end (passed or lost) within the run's bound
  bool passed = false;  // it was passed on this first try
  int throws = 0;
  int nearMisses = 0;
  int hammers = 0;
  double seconds = 0.0;  // game seconds from the level's start to its end
};

// Plays one level the way a new player's first try would go: a fresh data folder (removed after),
// the level number forced by the developer cheats, the autoplay bot with `seed` until the level ends
// (or `maxSeconds` of game time have passed), headless.
TrialResult PlayTrial(const std::filesystem::path& assets, const LevelTemplate& level, std::uint64_t seed,
                      double maxSeconds = 180.0);

}  // namespace app
