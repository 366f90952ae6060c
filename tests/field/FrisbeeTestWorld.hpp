/*
 * Builds a level as JSON, loads it through the template library and steps the engine headless, so
 * a throw can be followed from aim to outcome. SetUp must run before Start: it registers the
 * component types, provides the services and opens the library that Start loads from. Start writes
 * the level and disc templates, hands them to GameData as tuning, creates the managers and runs
 * two frames. From then on a test drives the game through Throw or the engine's input, advances
 * time with Frames or FramesUntil, and reads the outcome from the match data or the recorded
 * events.
 */
#pragma once

// A small field written for the throw tests: a row of zones 10 units apart up +z, a team figure in
// each (a kinematic body with a capsule and a hand), defenders placed by the test, obstacles, and a
// disc of the test's own. The match runs through the real controller from its first frame; the trace
// is kept in memory as (kind, fields) pairs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameServices.hpp"
#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "core/SaveStore.hpp"
#include "field/Frisbee.hpp"
#include "field/GameInput.hpp"
#include "field/Level.hpp"
#include "field/LineManager.hpp"
#include "field/Opponent.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/Template.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/log/Trace.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "support/Managers.hpp"
#include "support/TestPaths.hpp"

namespace throw_test {

using Json = nlohmann::json;

// Owned copies of what the trace listener was handed, so an entry stays readable after the
// listener's string view and reference are gone.
struct Event {
  std::string kind;
  Json fields;
};

// A defender standing at `position` (world), with a capsule reaching `reach` high and a near-miss
// sphere of `perfectRadius` around its chest.
struct DefenderSpec {
  // Index of the owning zone, from 0. LevelJson leaves out a defender whose index matches no zone,
  // without an error.
  int zone = 0;
  glm::vec3 position{0.0f};
  float reach = 2.3f;
  float radius = 0.35f;
  float perfectRadius = 1.5f;
};

struct ObstacleSpec {
  glm::vec3 position{0.0f};
  glm::vec3 size{1.0f};
};

struct FieldSpec {
  // Start also derives the tuning's finalIndex from this: 4 zones give 3.
  int zones = 4;
  float spacing = 10.0f;
  std::vector<float> zoneX;  // sideways offsets, zone by zone (0 when missing)
  std::vector<DefenderSpec> defenders;
  std::vector<ObstacleSpec> obstacles;
  float discRadius = 0.15f;
  float figureReach = 1.8f;  // how high the team figures' capsules reach
};

// Base fixture: its SetUp prepares services and templates but builds no level. A derived SetUp
// calls it first and then Start, with the field it wants.
class ThrowWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test_support::NewTempFolder("throw");
    // Listening begins before any service or manager exists, so calls traced while the level
    // starts are recorded too.
    engine.GetTrace().AddListener([this](std::string_view kind, const Json& fields) {
      events.push_back({std::string(kind), fields});
    });
    test_support::ProvideProgramServices(engine);
    // Levels and settings are saved to a store created anew for each test, so a change made
    // through it cannot leak into the next one.
    engine.Provide<game::SaveStore>(std::make_shared<game::MemorySaveStore>());
    app::RegisterGameComponents(registry);
    // Held by pointer because the folder it needs is only chosen in this method.
    library = std::make_unique<platform::TemplateLibrary>(folder, registry);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The folders are created first because an output stream does not create them. The stream is a
  // temporary, so the file is closed by the end of the statement and complete when the library
  // loads it.
  void Write(const std::string& file, const Json& json) {
    std::filesystem::create_directories((folder / file).parent_path());
    std::ofstream(folder / file) << json.dump(2);
  }

  static Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

  // Makes the JSON for team figures and defenders alike. `path` starts below the level object and
  // must end in a slash, because references are formed by joining: "Zones/Zone1/" and "Figure"
  // give "Zones/Zone1/Figure/Hand".
  static Json Figure(const std::string& path, const std::string& name, const std::string& tag,
                     glm::vec3 local, float reach, float radius) {
    const std::string self = path + name + "/";
    // Stickman has to stay first among the components, as LevelJson reaches it by index 0. The
    // capsule's centre is half its height, so it stands on the figure's origin: a reach of 2.3
    // puts the centre at 1.15 and the top at 2.3.
    return {
        {"name", name},
        {"tag", tag},
        {"position", Vec(local)},
        {"components",
         {{{"type", "Stickman"}, {"attachPosition", self + "Hand"}, {"colliderObject", self + "Collider"}},
          {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}, {"freezeRotation", true}}}},
        {"children",
         {{{"name", "Hand"}, {"position", {0.0, 2.0, 0.0}}},
          {{"name", "Collider"},
           {"tag", tag},
           {"components",
            {{{"type", "CapsuleCollider"},
              {"radius", radius},
              {"height", reach},
              {"center", {0.0, reach / 2, 0.0}}}}}}}}};
  }

  Json LevelJson(const FieldSpec& field) {
    Json zones = Json::array();
    Json refs = Json::array();
    for (int k = 0; k < field.zones; ++k) {
      const std::string name = "Zone" + std::to_string(k);
      const std::string path = "Zones/" + name + "/";
      const float x = k < static_cast<int>(field.zoneX.size()) ? field.zoneX[static_cast<size_t>(k)] : 0.0f;
      const glm::vec3 zonePosition(x, 0.0f, field.spacing * static_cast<float>(k));
      Json defenders = Json::array();
      // Counted per zone, so names restart at D0 in each one and follow the order of the specs.
      int count = 0;
      for (const DefenderSpec& d : field.defenders) {
        if (d.zone != k) continue;
        const std::string dname = "D" + std::to_string(count++);
        // World position becomes local to the zone: (0, 0, 12) in zone 1 at the default spacing is
        // stored as (0, 0, 2).
        Json defender =
            Figure(path + "Defenders/", dname, "Opponent", d.position - zonePosition, d.reach, d.radius);
        defender["components"].push_back({{"type", "Opponent"}});
        defender["components"][0]["perfect"] = path + "Defenders/" + dname + "/Perfect";
        // The trigger's centre stays 2 above the defender's origin whatever its reach; the default
        // radius of 1.5 makes it span heights 0.5 to 3.5.
        defender["children"].push_back({{"name", "Perfect"},
                                        {"tag", "Perfect"},
                                        {"components",
                                         {{{"type", "SphereCollider"},
                                           {"isTrigger", true},
                                           {"radius", d.perfectRadius},
                                           {"center", {0, 2, 0}}}}}});
        defenders.push_back(defender);
      }
      // A zone without defenders still gets its Defenders object, with an empty child list, so the
      // opponentsParent reference has a target.
      zones.push_back(
          {{"name", name},
           {"position", Vec(zonePosition)},
           {"components",
            {{{"type", "Zone"}, {"stickman", path + "Figure"}, {"opponentsParent", path + "Defenders"}}}},
           {"children",
            {Figure(path, "Figure", "Stickman", glm::vec3(0.0f), field.figureReach, 0.3f),
             {{"name", "Defenders"}, {"children", defenders}}}}});
      // Pushed in the loop's order, so the level's zone list follows the row.
      refs.push_back("Zones/" + name);
    }
    Json obstacles = Json::array();
    for (const ObstacleSpec& o : field.obstacles) {
      obstacles.push_back({{"name", "Obstacle"},
                           {"tag", "Obstackle"},
                           {"position", Vec(o.position)},
                           {"components", {{{"type", "BoxCollider"}, {"size", Vec(o.size)}}}}});
    }
    return {{"name", "Level"},
            {"components", {{{"type", "Level"}, {"zones", refs}}}},
            {"children",
             {{{"name", "Zones"}, {"children", zones}}, {{"name", "Obstacles"}, {"children", obstacles}}}}};
  }

  // The Frisbee component names its parts by path from the disc's own root, such as "Body/Mesh";
  // renaming a child means changing the reference with it.
  Json DiscJson(float radius) {
    return {{"name", "Frisbee"},
            {"tag", "Frisbee"},
            {"components",
             {{{"type", "Rigidbody"},
               {"isKinematic", true},
               {"useGravity", false},
               {"continuous", true},
               {"mass", 0.2}},
              {{"type", "Frisbee"},
               {"body", "Body"},
               {"colliderObject", "Collider"},
               {"trails", "Trails"},
               {"meshFilter", "Body/Mesh"}}}},
            {"children",
             {{{"name", "Body"},
               {"children",
                {{{"name", "Mesh"}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "Disc"}}}}}}}},
              {{"name", "Collider"}, {"components", {{{"type", "SphereCollider"}, {"radius", radius}}}}},
              {{"name", "Trails"}, {"components", {{{"type", "TrailRenderer"}}}}}}}};
  }

  // Builds the scene's managers and lets the controller build and start level 1 on `field`.
  void Start(const FieldSpec& field = {}) {
    Write("level.json", LevelJson(field));
    Write("disc.json", DiscJson(field.discRadius));
    platform::Scene& scene = engine.GetScene();
    // The tuning is filled before the other managers are created and before a frame runs, so the
    // prefabs are in place when the controller starts.
    data = &scene.CreateObject("GameData").AddComponent<game::GameData>();
    data->tuning.easyLevelPrefabs = {platform::TemplateRef(library->Load("level.json"))};
    // Both lists hold the same template, so the field is the same whichever list a level is taken
    // from.
    data->tuning.levelPrefabs = data->tuning.easyLevelPrefabs;
    data->tuning.FrisbeePrefab = platform::TemplateRef(library->Load("disc.json"));
    data->tuning.finalIndex = field.zones - 1;
    line = &scene.CreateObject("LineManager").AddComponent<game::LineManager>();
    input = &scene.CreateObject("GameInput").AddComponent<game::GameInput>();
    core = &scene.CreateObject("GameCore").AddComponent<game::GameCore>();
    test_support::AddMissingManagers(scene);
    test_support::AddManagers<game::GameUI, game::GameCamera, game::AdsManager>(scene);
    Frames(2);
    // A failed ASSERT returns from Start alone. Called from a SetUp, GoogleTest then skips the
    // test body; called from a test body, the lines after the call still run.
    ASSERT_TRUE(data->match.isPlaying) << "the plain level starts at once";
    ASSERT_NE(Disc(), nullptr);
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }
  // Runs frames until `done` holds or `limit` frames have passed; true when it held.
  template <class F>
  bool FramesUntil(F&& done, int limit = 600) {
    // The condition is asked before each frame, so one that already holds costs no frame. The
    // check after the loop covers the last frame run.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames();
    }
    return done();
  }

  game::Frisbee* Disc() { return data->match.CurrentFrisbee.Get(); }
  // Finds the live figure, unlike the JSON builder of the same name. Null when there is no current
  // level or no such zone.
  game::Stickman* Figure(int zone) {
    game::Zone* z = data->CurrentLevel() ? data->CurrentLevel()->ZoneAt(zone) : nullptr;
    return z ? z->GetStickman() : nullptr;
  }
  game::Stickman* Defender(int zone, int index = 0) {
    game::Zone* z = data->CurrentLevel() ? data->CurrentLevel()->ZoneAt(zone) : nullptr;
    // An index past the end gives null; `index` must not be negative.
    if (!z || index >= static_cast<int>(z->Opponents().size())) return nullptr;
    return z->Opponents()[static_cast<size_t>(index)]->GetStickman();
  }
  // Needs a current disc, since the result of Disc is used unchecked.
  platform::Rigidbody* DiscBody() { return Disc()->GetObject().GetComponent<platform::Rigidbody>(); }

  // Aims with `modifier` and releases, as the controller does; the thrower's release event then
  // launches the disc. Returns the points the disc was given.
  std::vector<glm::vec3> Throw(float modifier) {
    // Order matters: the bend is set after StartAiming so that it has the last word, UpdateLine
    // then redraws with it, and the points are copied before the throw begins.
    core->StartAiming();
    data->match.lineXModifier = modifier;
    line->UpdateLine();
    std::vector<glm::vec3> points = line->PointList();
    core->StartFrisbeeThrow();
    if (game::Stickman* holder = data->CurrentStickman()) holder->ThrowFrisbee();
    return points;
  }

  int Count(std::string_view kind, std::string_view name = {}) const {
    int n = 0;
    for (const Event& e : events) {
      if (e.kind != kind) continue;
      // The key is looked for first because reading a missing key of a const JSON object is not
      // allowed. Entries without a name do not match a requested one.
      if (!name.empty() && (!e.fields.contains("name") || e.fields["name"] != name)) continue;
      ++n;
    }
    return n;
  }
  // Counts from SetUp on, so calls made while the level started are included.
  int Calls(std::string_view name) const { return Count("call", name); }
  std::vector<Json> All(std::string_view kind) const {
    std::vector<Json> out;
    for (const Event& e : events)
      if (e.kind == kind) out.push_back(e.fields);
    return out;
  }

  std::filesystem::path folder;
  platform::Engine engine;
  platform::ComponentRegistry registry;
  std::unique_ptr<platform::TemplateLibrary> library;
  std::vector<Event> events;
  // Not owned: Start points these at components in the engine's scene, and they are null before
  // that.
  game::GameData* data = nullptr;
  game::GameCore* core = nullptr;
  game::LineManager* line = nullptr;
  game::GameInput* input = nullptr;
};

}  // namespace throw_test
