#pragma once

// The game scene built from the shipped data folder the way the program builds it, with the trace
// kept in memory and the save either in memory or in a folder of player files. The test worlds of
// the core, field, services and progression tests build on it: the program's services are provided
// (a world may replace one), then the scene is built.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameServices.hpp"
#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "core/SaveStore.hpp"
#include "field/Level.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/LaunchSettings.hpp"
#include "platform/log/Trace.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"
#include "support/TestPaths.hpp"

namespace test_support {

using Json = nlohmann::json;

inline std::vector<Json> ParseTrace(const std::string& text) {
  std::vector<Json> events;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) events.push_back(Json::parse(line));
  return events;
}

// Where the game keeps its save, and how it is launched.
struct GameSetup {
  platform::LaunchSettings::Ads ads = platform::LaunchSettings::Ads::Ready;
  bool answersFromScript = false;  // rewarded videos wait for an answer, as with a script
  // The save record the game starts from (a relaunch passes the store of an earlier world).
  std::shared_ptr<game::MemorySaveStore> store;
  std::function<void(game::UserData&)> save;  // changes to the stored record before the start
  // Play as the program does: the save files in this folder instead of a store in memory.
  std::optional<std::filesystem::path> playerDataDir;
};

class GameWorld {
 public:
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }

  game::GameData& Data() { return *engine.GetScene().Instance<game::GameData>(); }
  game::GameCore& Core() { return *engine.GetScene().Instance<game::GameCore>(); }

  // Starts the level when it waits for the play button.
  void Play() {
    if (!Data().match.isPlaying) Core().PlayButtonPressed();
  }
  // The player carries the disc into the finish zone.
  void WinPoint() {
    Play();
    game::GameData& data = Data();
    data.match.FeverProgression = 0.0f;
    data.match.CurrentZoneIndex = data.CurrentLevel()->FinishZoneIndex() - 1;
    Core().StartAiming();
    Core().StartFrisbeeThrow();
    Core().FrisbeeThrowed();
    Core().FrisbeeArrived();
  }
  // The disc is intercepted in zone `zone` (or where play stands).
  void LosePoint(int zone = -1) {
    Play();
    if (zone >= 0) Data().match.CurrentZoneIndex = zone;
    Core().StartAiming();
    Core().StartFrisbeeThrow();
    Core().GameOver();
  }

  // The trace events so far, all of them or those of one kind.
  std::vector<Json> Events(std::string_view kind = {}) {
    std::vector<Json> out;
    for (Json& e : ParseTrace(traceText.str()))
      if (kind.empty() || e["ev"] == kind) out.push_back(std::move(e));
    return out;
  }
  int CountCalls(std::string_view name) {
    int n = 0;
    for (const Json& e : Events("call")) n += e["name"] == name;
    return n;
  }
  // Forgets the trace so far.
  void ClearTrace() {
    traceText.str("");
    traceText.clear();
  }

  std::stringstream traceText;
  platform::Engine engine;
  platform::ComponentRegistry registry;
  std::shared_ptr<game::MemorySaveStore> store;
  std::unique_ptr<platform::TemplateLibrary> library;
  std::shared_ptr<game::RecordingPublisher> publisher;

 protected:
  // The engine with its trace, launch settings and save; the scene is not built yet.
  // The services are those the program provides (app::ProvideGameServices), texts in English.
  explicit GameWorld(const GameSetup& setup, const std::string& dataFolder = test_support::DataFolder())
      : store(setup.store) {
    engine.SetTrace(std::make_unique<platform::Trace>(traceText));
    app::ServiceSettings settings;
    settings.assets = dataFolder;
    settings.ads = setup.ads;
    settings.rewardAnswersFromScript = setup.answersFromScript;
    settings.dataDir = setup.playerDataDir;
    settings.language = "English";
    publisher = app::ProvideGameServices(engine, settings);
    if (setup.playerDataDir) return;
    if (!store) store = std::make_shared<game::MemorySaveStore>();
    if (setup.save) {
      game::UserData data = store->Read().value_or(game::UserData{});
      setup.save(data);
      store->Write(data);
    }
    engine.Provide<game::SaveStore>(store);
  }

  // Every component class, the data folder's templates with the overrides, and the game scene, as
  // the program builds them.
  void BuildScene(std::vector<platform::FieldOverrideSpec> overrides,
                  const std::string& dataFolder = test_support::DataFolder()) {
    app::RegisterGameComponents(registry);
    library = std::make_unique<platform::TemplateLibrary>(dataFolder, registry);
    library->SetOverrides(std::move(overrides));
    app::LoadGameScene(engine, *library);
  }
};

}  // namespace test_support
