// What one headless frame of a level in play costs, without the bot and without a window: the game
// assembled from the shipped data as the program does it, a level template of 12, 24 or 48 zones, its
// defenders moving, the camera following and the disc in flight most of the time. A plain thrower
// throws straight whenever a throw can be aimed and, on an end screen, declines the offers and
// presses the way on; only the frames in play are timed (the end screens and level builds between
// them are not).
//
// The longer templates repeat the zones of a shipped 12-zone template further up the field, so the
// figures tell how the cost grows with the level's size.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameAssembly.hpp"
#include "app/Options.hpp"
#include "app/autoplay/ButtonChoice.hpp"
#include "app/autoplay/FieldView.hpp"
#include "platform/random/Random.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kModelLevel = "levels/field_05.json";  // 12 zones
constexpr int kModelZones = 12;

std::string ZoneName(int index) {
  return (index < 10 ? "Zone0" : "Zone") + std::to_string(index);
}

// `level` with `zones` zones: zone k beyond the model's copies zone 1 + (k - 1) % 11 one model length
// further up the field for each round, its own paths renamed.
json LongerLevel(const json& level, int zones) {
  json out = level;
  json& rows = out["children"][0]["children"];  // "Zones"
  const float length = rows[kModelZones - 1]["position"][2].get<float>() + 10.0f;
  json list = json::array();
  for (int k = 0; k < zones; ++k) list.push_back("Zones/" + ZoneName(k));
  for (int k = kModelZones; k < zones; ++k) {
    const int model = 1 + (k - 1) % (kModelZones - 1);
    std::string text = level["children"][0]["children"][model].dump();
    const std::string from = "Zones/" + ZoneName(model) + "/", to = "Zones/" + ZoneName(k) + "/";
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    json zone = json::parse(text);
    zone["name"] = ZoneName(k);
    zone["position"][2] =
        zone["position"][2].get<float>() + length * static_cast<float>(k / (kModelZones - 1));
    rows.push_back(std::move(zone));
  }
  out["components"][0]["zones"] = list;
  out["name"] = "bench_" + std::to_string(zones);
  return out;
}

// The shipped data, seen through links, with the longer level templates beside the shipped ones.
class BenchData {
 public:
  BenchData() : root_(fs::temp_directory_path() / ("throwline-level-frame-" + std::to_string(::getpid()))) {
    const fs::path shipped = app::DefaultAssetsFolder();
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets" / "levels");
    for (const auto& entry : fs::directory_iterator(shipped)) {
      if (entry.path().filename() != "levels")
        fs::create_symlink(entry.path(), Assets() / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(shipped / "levels"))
      fs::create_symlink(entry.path(), Assets() / "levels" / entry.path().filename());
    const json model = json::parse(std::ifstream(shipped / kModelLevel));
    for (int zones : {24, 48})
      std::ofstream(Assets() / LevelFile(zones)) << LongerLevel(model, zones).dump(1);
  }
  ~BenchData() { fs::remove_all(root_); }

  fs::path Assets() const { return root_ / "assets"; }
  fs::path Player(int zones) const { return root_ / ("player-" + std::to_string(zones)); }
  static std::string LevelFile(int zones) {
    return zones == kModelZones ? kModelLevel : "levels/bench_" + std::to_string(zones) + ".json";
  }

 private:
  fs::path root_;
};

BenchData& Data() {
  static BenchData data;
  return data;
}

// Throws straight whenever it can; on an end screen presses the way on (offers declined).
class PlainThrower {
 public:
  explicit PlainThrower(platform::Engine& engine) : engine_(engine), field_(engine), buttons_(0.0f) {}

  bool InPlay() const { return field_.IsPlaying(); }

  // Feeds this frame's touch, if any.
  void BeforeFrame() {
    platform::Input& input = engine_.GetInput();
    const glm::vec2 screen = input.ScreenSize();
    if (pressed_) {
      input.FeedPointerUp();
      pressed_ = false;
    } else if (field_.IsPlaying() && field_.CanAim()) {
      input.FeedPointerDown({screen.x * 0.5f, screen.y * 0.7f});
      pressed_ = true;
    } else if (!field_.IsPlaying() && ++waited_ % 30 == 0) {
      PressWayOn();
    }
  }

 private:
  void PressWayOn() {
    auto* ui = engine_.Service<platform::UiSystem>();
    if (!ui) return;
    std::vector<std::string> shown;
    for (platform::Button* button : ui->ShownButtons()) shown.push_back(button->handler);
    const std::string choice = buttons_.Choose(shown, random_);
    if (!choice.empty()) ui->ClickByHandler(choice);
  }

  platform::Engine& engine_;
  app::FieldView field_;
  app::ButtonChoice buttons_;
  platform::Random random_{7};  // its own, so that the game's draws stay the game's
  bool pressed_ = false;
  int waited_ = 0;
};

std::unique_ptr<app::GameAssembly> Assemble(int zones, bool scoring = false) {
  BenchData& data = Data();
  fs::remove_all(data.Player(zones));
  app::Options options;
  options.headless = true;
  options.assets = data.Assets();
  options.dataDir = data.Player(zones);
  const json levels = json::array({BenchData::LevelFile(zones)});
  options.sets.push_back({"GameData", "easyLevelPrefabs", levels});
  options.sets.push_back({"GameData", "levelPrefabs", levels});
  // A scoring level waits on the start screen for the play button; a plain one starts at once.
  if (scoring) options.sets.push_back({"GameData", "startScoringFromLevel", json(1)});
  return std::make_unique<app::GameAssembly>(options);
}

void BM_LevelFrameInPlay(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  auto game = Assemble(zones);
  platform::Engine& engine = game->GetEngine();
  PlainThrower thrower(engine);
  auto frame = [&] {
    thrower.BeforeFrame();
    engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  };
  for (int i = 0; i < 120; ++i) frame();  // the level is built and play has begun
  int64_t untimed = 0;
  for (auto _ : state) {
    for (; !thrower.InPlay(); ++untimed) frame();
    const auto start = std::chrono::steady_clock::now();
    frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["zones"] = zones;
  state.counters["untimed_frames"] = static_cast<double>(untimed);
}
BENCHMARK(BM_LevelFrameInPlay)->Arg(12)->Arg(24)->Arg(48)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A level standing still: built, nobody touching the screen, the start screen waiting for the play
// button (a scoring level), so that nothing on the field moves.
void BM_LevelFrameIdle(benchmark::State& state) {
  auto game = Assemble(kModelZones, true);
  platform::Engine& engine = game->GetEngine();
  for (int i = 0; i < 120; ++i) engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  for (auto _ : state) engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
}
BENCHMARK(BM_LevelFrameIdle)->Unit(benchmark::kMicrosecond);

// A plain level in play that nobody touches: the defenders of the holder's zone run at him and guard
// him, the disc stays in his hand.
void BM_LevelFrameGuarded(benchmark::State& state) {
  auto game = Assemble(kModelZones);
  platform::Engine& engine = game->GetEngine();
  for (int i = 0; i < 120; ++i) engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  for (auto _ : state) engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
}
BENCHMARK(BM_LevelFrameGuarded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
