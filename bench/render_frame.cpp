// How long one frame of the demo field takes to draw at 540x960 with Mesa's software renderer.
// Runs on the DISPLAY it finds, or starts a private Xvfb when there is none.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "SoftwareDisplay.hpp"
#include "render/DemoFrame.hpp"
#include "render/Renderer.hpp"

namespace {

// Times the drawing of a generated demo frame, whole with and without 4x multisampling, and in
// parts without it. main opens the display, builds both renderers into the one static Setup that
// Session returns, and only then runs the benchmarks, which reach the renderers through that same
// Setup. Render draws a moving scene, while RenderPart redraws one fixed frame cut down by Part.
// The display has to outlive the renderers, so main tears down in the reverse order of building.
struct Setup {
  bench_support::SoftwareDisplay display;
  std::unique_ptr<render::Renderer> multisampled;
  std::unique_ptr<render::Renderer> plain;
};

Setup& Session() {
  static Setup setup;
  return setup;
}

void Render(benchmark::State& state, render::Renderer& renderer) {
  // The first frame bakes the glyphs it needs into the atlas; that is not per-frame work.
  renderer.Render(render::DemoFrame(0.0f));
  renderer.Finish();
  float time = 0.0f;
  for (auto _ : state) {
    const platform::RenderFrame frame = render::DemoFrame(time);
    renderer.Render(frame);
    renderer.Finish();
    // Each iteration draws a moment 1/60 s later, so building the frame is timed along with
    // drawing it; BM_BuildDemoFrame gives the building cost to subtract.
    time += 1.0f / 60.0f;
  }
  state.counters["draws"] = renderer.Stats().drawCalls;
  state.counters["primitives"] = renderer.Stats().meshInstances;
}

// Parts of the demo frame alone, to see where the time goes.
platform::RenderFrame Part(const std::string& part) {
  platform::RenderFrame frame = render::DemoFrame(0.0f);
  // Every part but "ui" loses the UI, so "noShadows" and "noFigures" are to be compared with
  // "world", not with the whole frame. "world" matches no later test and keeps the rest.
  if (part != "ui") {
    frame.uiRects.clear();
    frame.uiTexts.clear();
  }
  if (part == "noShadows") frame.shadowColor.a = 0.0f;
  if (part == "noFigures") frame.figures.clear();
  // "sky" has already lost its UI above and loses the field here, which leaves only what the
  // renderer draws with these lists empty.
  if (part == "ui" || part == "sky") {
    frame.meshes.clear();
    frame.figures.clear();
    frame.lines.clear();
    frame.particles.clear();
    frame.texts3d.clear();
  }
  return frame;
}

void RenderPart(benchmark::State& state, const std::string& part) {
  render::Renderer& renderer = *Session().plain;
  const platform::RenderFrame frame = Part(part);
  renderer.Render(frame);
  for (auto _ : state) {
    renderer.Render(frame);
    renderer.Finish();
  }
}

void BM_PartSkyOnly(benchmark::State& state) {
  RenderPart(state, "sky");
}
void BM_PartWorldWithoutUi(benchmark::State& state) {
  RenderPart(state, "world");
}
void BM_PartUiOnly(benchmark::State& state) {
  RenderPart(state, "ui");
}
void BM_PartWithoutShadows(benchmark::State& state) {
  RenderPart(state, "noShadows");
}
void BM_PartWithoutFigures(benchmark::State& state) {
  RenderPart(state, "noFigures");
}

void BM_RenderDemoFrame4xMsaa(benchmark::State& state) {
  Render(state, *Session().multisampled);
}
void BM_RenderDemoFrame(benchmark::State& state) {
  Render(state, *Session().plain);
}

void BM_RenderAndPresent(benchmark::State& state) {
  render::Renderer& renderer = *Session().plain;
  const platform::RenderFrame frame = render::DemoFrame(0.0f);
  renderer.Render(frame);
  for (auto _ : state) {
    renderer.Render(frame);
    // Presenting comes before Finish, so its cost falls inside the timed iteration.
    renderer.Present(Session().display.GetWindow());
    renderer.Finish();
  }
}

void BM_BuildDemoFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(render::DemoFrame(0.5f));
}

// Wall time is what counts here: Mesa's software renderer can draw on worker threads, whose work
// the main thread's CPU time would miss.
BENCHMARK(BM_RenderDemoFrame4xMsaa)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartSkyOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartWorldWithoutUi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartUiOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartWithoutShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartWithoutFigures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildDemoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Setup& setup = Session();
  if (!setup.display.Open("bench_render_frame")) return 1;
  render::RendererOptions multisampled;
  multisampled.msaaSamples = 4;
  render::RendererOptions plain;
  plain.msaaSamples = 0;
  setup.multisampled = std::make_unique<render::Renderer>(multisampled);
  setup.plain = std::make_unique<render::Renderer>(plain);
  // glGetString needs a current GL context, so this cannot move above Open.
  benchmark::AddCustomContext("gl_renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Released by hand while the context still exists, rather than left to the static Setup's
  // destruction at exit.
  setup.plain.reset();
  setup.multisampled.reset();
  setup.display.Close();
  return 0;
}
