/*
 * Boots a complete headless engine with the game's scene in it and lets a test drive it and read
 * back what happened. The constructor supplies the services first, then registers components,
 * applies field overrides and instantiates the scene, so options take effect before any object
 * exists. Afterwards a test calls the game objects directly, advances frames by hand and reads the
 * trace, which is collected as one JSON object per line in a string stream. The save store is
 * shared, so a second world can continue from the record of the first.
 */
#pragma once

// A game scene built from the shipped data folder, as the program builds it, with the trace kept in
// memory. Used by the core, field and services tests.

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameComponents.hpp"
#include "platform/animation/AnimationLibrary.hpp"
#include "platform/engine/EngineComponents.hpp"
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

namespace spine_test {

using Json = nlohmann::json;

// Blank lines are skipped; a line that is not valid JSON makes parse throw, so a malformed trace
// fails the test instead of losing an event.
inline std::vector<Json> ParseTrace(const std::string& text) {
  std::vector<Json> events;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) events.push_back(Json::parse(line));
  return events;
}

struct WorldOptions {
  std::vector<platform::FieldOverrideSpec> overrides;
  // The save record the game starts from (a relaunch passes the store of an earlier world).
  std::shared_ptr<game::MemorySaveStore> store;
  // Edits the starting record in place before the game can read it. It has no effect when
  // playerDataDir is set, since that branch of the constructor does not run it.
  std::function<void(game::UserData&)> save;
  platform::LaunchSettings::Ads ads = platform::LaunchSettings::Ads::Ready;
  std::string dataFolder = THROWLINE_SOURCE_DIR "/data";
  // Play as the program does: the save files in this folder instead of a store in memory.
  std::optional<std::filesystem::path> playerDataDir;
};

class SpineWorld {
 public:
  explicit SpineWorld(WorldOptions options = {}) : store(options.store) {
    // Comes first so that whatever the later steps trace is captured too.
    engine.SetTrace(std::make_unique<platform::Trace>(traceText));
    auto launch = std::make_shared<platform::LaunchSettings>();
    launch->ads = options.ads;
    launch->headless = true;
    engine.Provide(launch);
    if (options.playerDataDir) {
      auto storage = std::make_shared<platform::Storage>(*options.playerDataDir);
      engine.Provide(storage);
      engine.Provide(std::make_shared<platform::KeyValueStore>(*storage, "prefs.json", &engine.Log()));
    } else {
      if (!store) store = std::make_shared<game::MemorySaveStore>();
      if (options.save) {
        // An existing record is edited rather than replaced, so a store passed on from an earlier
        // world keeps the fields the callback leaves alone.
        game::UserData data = store->Read().value_or(game::UserData{});
        options.save(data);
        store->Write(data);
      }
      engine.Provide<game::SaveStore>(store);
    }
    engine.Provide(std::make_shared<platform::AnimationLibrary>(options.dataFolder));
    platform::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    library = std::make_unique<platform::TemplateLibrary>(options.dataFolder, registry);
    // Must come before BuildScene, because the overrides are meant for the objects built from the
    // templates.
    library->SetOverrides(std::move(options.overrides));
    root = library->BuildScene(library->ReadJson("scene.json"), "scene.json");
    engine.GetScene().InstantiateRoots(*root);
  }

  // Each frame advances by the same fixed step, so timing in tests does not depend on the speed of
  // the machine.
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }

  game::GameData& Data() { return *engine.GetScene().Instance<game::GameData>(); }
  game::GameCore& Core() { return *engine.GetScene().Instance<game::GameCore>(); }
  game::Level* Level() { return Data().CurrentLevel(); }

  // Parses the whole trace anew on each call and returns copies, so a result does not follow later
  // events. An empty kind returns every event.
  std::vector<Json> Events(std::string_view kind = {}) {
    std::vector<Json> out;
    for (auto& e : ParseTrace(traceText.str()))
      if (kind.empty() || e["ev"] == kind) out.push_back(e);
    return out;
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (auto& e : Events("call")) out.push_back(e["name"]);
    return out;
  }
  int CountCalls(std::string_view name) {
    int n = 0;
    for (auto& c : Calls()) n += c == name;
    return n;
  }
  std::vector<Json> Analytics(std::string_view name) {
    std::vector<Json> out;
    for (auto& e : Events("analytics"))
      if (e["name"] == name) out.push_back(e);
    return out;
  }
  // Forgets the trace so far.
  void ClearTrace() {
    // Emptying the text and resetting the state flags are separate operations; clear() alone would
    // leave the old events in place.
    traceText.str("");
    traceText.clear();
  }

  // One whole ordinary throw as the input and the disc would report it: press, release, catch.
  void AimThrowCatch() {
    Core().StartAiming();
    Core().StartFrisbeeThrow();
    Core().FrisbeeThrowed();
    Core().FrisbeeArrived();
  }

  // Declared before the engine, and so destroyed after it, because the engine's trace writes into
  // this stream.
  std::stringstream traceText;
  platform::Engine engine;
  platform::ComponentRegistry registry;
  std::shared_ptr<game::MemorySaveStore> store;
  std::unique_ptr<platform::TemplateLibrary> library;
  std::shared_ptr<platform::Object> root;
};

inline platform::FieldOverrideSpec Set(std::string component, std::string field, Json value) {
  return {std::move(component), std::move(field), std::move(value)};
}

}  // namespace spine_test
