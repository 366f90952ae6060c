// The cost of one headless frame of the engine core: the frame loop with nothing in it, and with many
// live components that each have an Update and a running routine (as the game's figures and managers do).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Scene.hpp"

namespace {

using platform::Engine;

// An Update and a routine that waits for every frame.
class Ticking : public platform::Component {
 public:
  int updates = 0;
  int ticks = 0;

 protected:
  void Start() override { StartRoutine(EveryFrame()); }
  void Update() override { ++updates; }

 private:
  platform::Routine EveryFrame() {
    for (;;) {
      ++ticks;
      co_await platform::NextFrame{};
    }
  }
};

// The game's physics step; 1/60 s frames then take one or two steps.
void UseGameStep(Engine& engine) {
  engine.GetTime().SetFixedDeltaTime(0.015f);
}

void BM_FrameEmpty(benchmark::State& state) {
  Engine engine;
  UseGameStep(engine);
  for (auto _ : state) engine.RunFrame(Engine::kHeadlessFrameSeconds);
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTickingComponents(benchmark::State& state) {
  Engine engine;
  UseGameStep(engine);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    engine.GetScene().CreateObject("ticking " + std::to_string(i)).AddComponent<Ticking>();
  engine.RunFrame(Engine::kHeadlessFrameSeconds);  // every component starts and its routine begins
  for (auto _ : state) engine.RunFrame(Engine::kHeadlessFrameSeconds);
  auto* any = engine.GetScene().FindObjectOfType<Ticking>();
  if (!any || any->updates < 1 || any->ticks < 1) state.SkipWithError("the components did not run");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTickingComponents)->Arg(1000)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
