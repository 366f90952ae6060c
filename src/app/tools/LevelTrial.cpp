/*
 * Plays one level in a game built for that trial alone and gathers the outcome from its trace
 * events. PlayTrial sets up the folder, the game and the listener before the driver runs, so the
 * listener hears the level from its start. The listener fills the result in place while the bot
 * plays.
 */
#include "app/tools/LevelTrial.hpp"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <system_error>

#include "app/GameAssembly.hpp"
#include "app/HeadlessDriver.hpp"
#include "app/autoplay/AutoplayBot.hpp"
#include "platform/engine/Engine.hpp"

namespace app {

namespace {

// A fresh folder for the trial's save files, removed when the trial is over.
class TrialFolder {
 public:
  // Seeds repeat from one level template to the next, so the counter is what sets apart two trials
  // with the same seed in one process.
  explicit TrialFolder(std::uint64_t seed) {
    std::error_code error;
    path_ = std::filesystem::temp_directory_path(error) /
            ("throwline-balance-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
             std::to_string(next_++));
    std::filesystem::remove_all(path_, error);
  }
  ~TrialFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  // A copy would remove the folder while the other object still uses it.
  TrialFolder(const TrialFolder&) = delete;
  TrialFolder& operator=(const TrialFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  static inline int next_ = 0;
  std::filesystem::path path_;
};

Options TrialOptions(const std::filesystem::path& assets, const LevelTemplate& level, std::uint64_t seed,
                     const std::filesystem::path& folder, double maxSeconds) {
  Options options;
  options.headless = true;
  options.assets = assets;
  options.dataDir = folder;
  options.seed = seed;
  options.seedGiven = true;
  options.autoplay = 1;
  options.seconds = maxSeconds;
  // Only the level number reaches the game, not the template's file name, so the two must belong
  // together in `level`.
  options.sets = {{"CheatManager", "cheatsEnabled", true},
                  {"CheatManager", "cheatInLevel", true},
                  {"CheatManager", "level", level.level}};
  return options;
}

// Counts the level's throws, near misses and hammers and times it from the game's own events.
void Follow(platform::Engine& engine, TrialResult& result) {
  // -1 means that no level event has come yet. The value is shared because the listener lives on
  // after this function returns; `result` and `engine` are held by reference and must outlast the
  // events.
  auto started = std::make_shared<int>(-1);
  engine.GetTrace().AddListener([&result, &engine, started](std::string_view ev, const nlohmann::json& fields) {
    const int frame = static_cast<int>(engine.GetTime().FrameCount());
    if (ev == "level" && *started < 0) {
      *started = frame;
    } else if (ev == "throw" && !result.ended) {
      ++result.throws;
      // A fever throw counts both as a throw and as a hammer.
      if (fields.value("fever", false)) ++result.hammers;
    } else if (ev == "call" && !result.ended && fields.value("name", "") == "RiskyMoment") {
      ++result.nearMisses;
    } else if (ev == "state" && !result.ended) {
      // The first state event closes the trial, and later throws no longer count. Without one,
      // passed stays false and seconds stays 0.
      result.ended = true;
      result.passed = fields.value("after", "") == "LevelPassed";
      // A level begun at frame 30 and ended at frame 630 lasts 600 frame steps. With no level
      // event the count runs from frame 0.
      result.seconds = (frame - std::max(*started, 0)) * platform::Engine::kHeadlessFrameSeconds;
    }
  });
}

}  // namespace

TrialResult PlayTrial(const std::filesystem::path& assets, const LevelTemplate& level, std::uint64_t seed,
                      double maxSeconds) {
  // Declared before the game, so it is destroyed after it and the folder outlives its user.
  TrialFolder folder(seed);
  GameAssembly game(TrialOptions(assets, level, seed, folder.Path(), maxSeconds));
  TrialResult result;
  Follow(game.GetEngine(), result);
  std::ostringstream progress;  // the bot's own line; the tool prints its table instead
  AutoplayBot bot(game.GetEngine(), 1, seed, progress);
  HeadlessDriver driver(game, {});
  driver.SetFrameHook([&bot] { return bot.BeforeFrame(); });
  driver.Run();
  return result;
}

}  // namespace app
