// What the autoplay bot costs a frame, and how much faster than real time an autoplay run plays: the
// game assembled from the shipped data as the program does it (headless, a fresh player, seed 1), the
// bot playing level after level through the pointer. BM_BotFrame times the bot's call alone (watching
// the defenders, aiming, looking at the screens); BM_AutoplayFrame the whole frame, bot and engine.
// Each benchmark plays on from where the one before left the game, as a long run would.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/GameAssembly.hpp"
#include "app/Options.hpp"
#include "app/autoplay/AutoplayBot.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 1000000;  // more than any benchmark plays: the bot never stops on its own

struct Session {
  fs::path player = fs::temp_directory_path() / ("throwline-bench-autoplay-" + std::to_string(::getpid()));
  std::unique_ptr<app::GameAssembly> game;
  std::ostringstream progress;
  std::unique_ptr<app::AutoplayBot> bot;

  Session() {
    fs::remove_all(player);
    app::Options options;
    options.headless = true;
    options.dataDir = player;
    game = std::make_unique<app::GameAssembly>(options);
    game->FinishLoading();
    bot = std::make_unique<app::AutoplayBot>(game->GetEngine(), kLevels, options.seed, progress);
  }
  ~Session() {
    bot.reset();
    game.reset();
    fs::remove_all(player);
  }
};

Session& Run() {
  static Session session;
  return session;
}

void BM_BotFrame(benchmark::State& state) {
  Session& run = Run();
  platform::Engine& engine = run.game->GetEngine();
  const int startLevels = run.bot->LevelsEnded();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    run.bot->BeforeFrame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }
  state.counters["levels"] = run.bot->LevelsEnded() - startLevels;
}
// About a dozen levels: play, the end screens, the chest room and the shops in their usual share.
BENCHMARK(BM_BotFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10000);

void BM_AutoplayFrame(benchmark::State& state) {
  Session& run = Run();
  platform::Engine& engine = run.game->GetEngine();
  const int startLevels = run.bot->LevelsEnded();
  for (auto _ : state) {
    run.bot->BeforeFrame();
    engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }
  state.counters["levels"] = run.bot->LevelsEnded() - startLevels;
  // Simulated seconds per second of wall time.
  state.counters["times_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * platform::Engine::kHeadlessFrameSeconds,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace

BENCHMARK_MAIN();
