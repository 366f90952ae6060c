#pragma once

// The game scene from the shipped data folder with championships made for the test, played point by
// point through GameCore's entry points and the end-screen buttons, with the trace kept in memory.

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameComponents.hpp"
#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "core/SaveStore.hpp"
#include "field/Level.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/LaunchSettings.hpp"
#include "platform/log/Trace.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"

namespace tournament_test {

using Json = nlohmann::json;

inline Json League(const std::string& name, std::vector<int> money = {25, 50, 75, 100}) {
  return Json{{"LeagueName", name}, {"MoneyForAGame", money}};
}

inline Json Championship(const std::string& name, int leagues, std::vector<std::string> teams,
                         bool worldCup = false) {
  Json list = Json::array();
  for (int i = 0; i < leagues; ++i)
    list.push_back(League(name + " L" + std::to_string(i), {10 + i, 20 + i, 30 + i, 40 + i}));
  return Json{
      {"ChampionshipName", name}, {"IsWorldCap", worldCup}, {"Leagues", list}, {"OpponentTeamsNames", teams}};
}

// Three championships: TWO (two leagues), ONE (one league), CUP (a world cup of two leagues).
inline Json TestChampionships() {
  return Json::array({Championship("TWO", 2, {"t1", "t2", "t3"}), Championship("ONE", 1, {"o1", "o2"}),
                      Championship("CUP", 2, {"w1", "w2"}, true)});
}

struct WorldOptions {
  std::shared_ptr<game::MemorySaveStore> store;        // the save in memory (new when empty)
  std::optional<std::filesystem::path> playerDataDir;  // or the save files in this folder
  std::function<void(game::UserData&)> save;           // changes to the stored record before start
  Json championships = TestChampionships();
  std::vector<platform::FieldOverrideSpec> overrides;
};

class TournamentWorld {
 public:
  explicit TournamentWorld(WorldOptions options = {}) : store(options.store) {
    engine.SetTrace(std::make_unique<platform::Trace>(traceText));
    auto launch = std::make_shared<platform::LaunchSettings>();
    launch->headless = true;
    engine.Provide(launch);
    if (options.playerDataDir) {
      auto storage = std::make_shared<platform::Storage>(*options.playerDataDir);
      engine.Provide(storage);
      engine.Provide(std::make_shared<platform::KeyValueStore>(*storage, "prefs.json", &engine.Log()));
    } else {
      if (!store) store = std::make_shared<game::MemorySaveStore>();
      if (options.save) {
        game::UserData data = store->Read().value_or(game::UserData{});
        options.save(data);
        store->Write(data);
      }
      engine.Provide<game::SaveStore>(store);
    }
    platform::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    library = std::make_unique<platform::TemplateLibrary>(THROWLINE_SOURCE_DIR "/data", registry);
    std::vector<platform::FieldOverrideSpec> overrides = {
        {"GameData", "startScoringFromLevel", 1},
        {"GameData", "EnvTypes",
         Json::array(
             {"NonUnique", "Beach", "NonUnique", "Stadium", "NonUnique", "Park", "NonUnique", "Snow"})}};
    if (!options.championships.is_null())
      overrides.push_back({"ChampionshipManager", "championshipsList", options.championships});
    for (auto& o : options.overrides) overrides.push_back(o);
    library->SetOverrides(std::move(overrides));
    root = library->BuildScene(library->ReadJson("scene.json"), "scene.json");
    engine.GetScene().InstantiateRoots(*root);
    engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }

  game::GameData& Data() { return *engine.GetScene().Instance<game::GameData>(); }
  game::GameCore& Core() { return *engine.GetScene().Instance<game::GameCore>(); }

  // Starts the level when it waits for the play button.
  void Play() {
    if (!Data().isPlaying) Core().PlayButtonPressed();
  }
  // The player carries the disc into the finish zone.
  void WinPoint() {
    Play();
    game::GameData& data = Data();
    data.FeverProgression = 0.0f;
    data.CurrentZoneIndex = data.CurrentLevel()->FinishZoneIndex() - 1;
    Core().StartAiming();
    Core().StartFrisbeeThrow();
    Core().FrisbeeThrowed();
    Core().FrisbeeArrived();
  }
  // The disc is intercepted.
  void LosePoint() {
    Play();
    Core().StartAiming();
    Core().StartFrisbeeThrow();
    Core().GameOver();
  }
  // The button the end screen shows for the outcome, as a player presses it; the next level is then
  // set up (and a finished match settled).
  void Next() {
    switch (Data().GameState) {
      case game::GameState::PlayerScored:
      case game::GameState::GameWin:
        Core().NextLevel();
        break;
      case game::GameState::LeagueWin:
      case game::GameState::ChampionshipWin:
        Core().GoToStartScreenNextLevel();
        break;
      case game::GameState::OpponentScored:
        Core().Restart();
        break;
      case game::GameState::GameLoose:
        Core().GoToStartScreenRestart();
        break;
    }
    engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }

  std::vector<Json> Events(std::string_view kind) {
    std::vector<Json> out;
    std::istringstream in(traceText.str());
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      Json event = Json::parse(line);
      if (event["ev"] == kind) out.push_back(std::move(event));
    }
    return out;
  }

  std::stringstream traceText;
  platform::Engine engine;
  platform::ComponentRegistry registry;
  std::shared_ptr<game::MemorySaveStore> store;
  std::unique_ptr<platform::TemplateLibrary> library;
  std::shared_ptr<platform::Object> root;
};

}  // namespace tournament_test
