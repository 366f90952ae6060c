// How long one frame of level 1 of the real game takes at 540x960 with Mesa's software renderer: the
// game assembled from the shipped data as the program does it, a fresh player, after a second of
// play. Runs on the DISPLAY it finds, or starts a private Xvfb when there is none.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <epoxy/gl.h>

#include "SoftwareDisplay.hpp"
#include "app/GameAssembly.hpp"
#include "app/Options.hpp"
#include "app/autoplay/AutoplayBot.hpp"
#include "platform/render/RenderExtractor.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/ui/UiSystem.hpp"
#include "render/Renderer.hpp"

namespace {

struct Setup {
  bench_support::SoftwareDisplay display;
  std::unique_ptr<render::Renderer> renderer;
  std::unique_ptr<app::GameAssembly> game;
  std::filesystem::path player;
};

Setup& Session() {
  static Setup setup;
  return setup;
}

// The median, the 95th percentile and the slowest of the frames timed, in milliseconds: a frame's
// cost swings with the machine's load, and the median swings least.
void AddSpread(benchmark::State& state, std::vector<double> milliseconds) {
  if (milliseconds.empty()) return;
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["p95_ms"] = milliseconds[milliseconds.size() * 95 / 100];
  state.counters["max_ms"] = milliseconds.back();
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

platform::RenderFrame Snapshot(app::GameAssembly& game) {
  platform::Engine& engine = game.GetEngine();
  platform::RenderFrame frame;
  frame.screen = {game.GetOptions().width, game.GetOptions().height};
  platform::RenderExtractor::Extract(engine.GetScene(), frame);
  if (auto* ui = engine.Service<platform::UiSystem>()) ui->BuildSnapshot(frame);
  return frame;
}

// The renderer's share: the same level-1 frame drawn again and again.
void BM_Level1FrameRender(benchmark::State& state) {
  Setup& setup = Session();
  const platform::RenderFrame frame = Snapshot(*setup.game);
  setup.renderer->Render(frame);
  setup.renderer->Finish();
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    setup.renderer->Render(frame);
    setup.renderer->Finish();
    milliseconds.push_back(MillisecondsSince(start));
  }
  AddSpread(state, milliseconds);
  state.counters["meshes"] = static_cast<double>(frame.meshes.size());
  state.counters["figures"] = static_cast<double>(frame.figures.size());
  state.counters["draws"] = setup.renderer->Stats().drawCalls;
  state.counters["primitives"] = setup.renderer->Stats().meshInstances;
  state.counters["triangles"] = static_cast<double>(setup.renderer->Stats().meshTriangles);
}

// Parts of the level-1 frame alone, to see where the time goes.
void RenderPart(benchmark::State& state, bool world, bool ui, bool shadows) {
  Setup& setup = Session();
  platform::RenderFrame frame = Snapshot(*setup.game);
  if (!world) {
    frame.meshes.clear();
    frame.figures.clear();
    frame.lines.clear();
    frame.trails.clear();
    frame.particles.clear();
    frame.texts3d.clear();
  }
  if (!ui) {
    frame.uiRects.clear();
    frame.uiTexts.clear();
  }
  if (!shadows) frame.shadowColor.a = 0.0f;
  setup.renderer->Render(frame);
  for (auto _ : state) {
    setup.renderer->Render(frame);
    setup.renderer->Finish();
  }
  state.counters["uiItems"] = static_cast<double>(frame.uiRects.size() + frame.uiTexts.size());
}
void BM_Level1PartWorld(benchmark::State& state) {
  RenderPart(state, true, false, true);
}
void BM_Level1PartWorldWithoutShadows(benchmark::State& state) {
  RenderPart(state, true, false, false);
}
void BM_Level1PartUi(benchmark::State& state) {
  RenderPart(state, false, true, true);
}
void BM_Level1PartSky(benchmark::State& state) {
  RenderPart(state, false, false, true);
}

// A whole frame of play: the engine's frame, the snapshot of the scene and the UI, the drawing.
void BM_Level1FrameWhole(benchmark::State& state) {
  Setup& setup = Session();
  platform::Engine& engine = setup.game->GetEngine();
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
    setup.renderer->Render(Snapshot(*setup.game));
    setup.renderer->Finish();
    milliseconds.push_back(MillisecondsSince(start));
  }
  AddSpread(state, milliseconds);
}

// Frames of real play: the autoplay bot aims, drags and throws as a finger would, so these frames hold
// the aim line, the disc's flight with its trail, catches, camera moves and the end screens. Runs last:
// it plays on from where the frames above left the game.
void BM_PlayedFrames(benchmark::State& state) {
  Setup& setup = Session();
  platform::Engine& engine = setup.game->GetEngine();
  std::ostringstream progress;
  app::AutoplayBot bot(engine, 1000, 1, progress);
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    bot.BeforeFrame();
    engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
    setup.renderer->Render(Snapshot(*setup.game));
    setup.renderer->Finish();
    milliseconds.push_back(MillisecondsSince(start));
  }
  state.counters["levels"] = bot.LevelsEnded();
  AddSpread(state, milliseconds);
}

// The snapshot alone (no GL).
void BM_Level1Snapshot(benchmark::State& state) {
  Setup& setup = Session();
  for (auto _ : state) benchmark::DoNotOptimize(Snapshot(*setup.game));
}

BENCHMARK(BM_Level1FrameRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level1PartWorld)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level1PartWorldWithoutShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level1PartUi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level1PartSky)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level1FrameWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level1Snapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1200);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Setup& setup = Session();
  if (!setup.display.Open("bench_game_frame")) return 1;
  setup.renderer = std::make_unique<render::Renderer>();  // as the program draws
  setup.renderer->WarmUp({540, 960});

  setup.player = std::filesystem::temp_directory_path() / ("throwline-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(setup.player);
  app::Options options;
  options.dataDir = setup.player;
  setup.game = std::make_unique<app::GameAssembly>(options);
  setup.game->FinishLoading();
  // A second of play: level 1 is built, play has started and the camera has settled behind the holder.
  for (int i = 0; i < 60; ++i) setup.game->GetEngine().RunFrame(platform::Engine::kHeadlessFrameSeconds);

  benchmark::AddCustomContext("gl_renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setup.game.reset();
  setup.renderer.reset();
  setup.display.Close();
  std::filesystem::remove_all(setup.player);
  return 0;
}
