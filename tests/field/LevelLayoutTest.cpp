// The level layout on small templates written for the test: zones spawned or designer-set, the
// figures turned down the row, the zones out of play hidden, defenders found and switched, fireworks.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameServices.hpp"
#include "core/GameData.hpp"
#include "field/Level.hpp"
#include "field/Opponent.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/Template.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "support/Managers.hpp"
#include "support/TestPaths.hpp"

namespace {

using Json = nlohmann::json;

// A zone object; `path` is where it sits in its template (references are paths from the root).
Json ZoneObject(const std::string& name, glm::vec3 position, int defenders, const std::string& path = "") {
  // The stickman and opponentsParent references are built by joining, so a nonempty path must end
  // in a slash: "Zones/Z1/" gives "Zones/Z1/Figure". With the empty default the zone is itself the
  // root of its template.
  Json zone = {{"name", name},
               {"position", {position.x, position.y, position.z}},
               {"components",
                {{{"type", "Zone"}, {"stickman", path + "Figure"}, {"opponentsParent", path + "Defenders"}}}},
               {"children",
                {{{"name", "Figure"}, {"tag", "Stickman"}, {"components", {{{"type", "Stickman"}}}}},
                 {{"name", "Defenders"}, {"children", Json::array()}}}}};
  // Index 1 is Defenders only because it is listed second in the children above. Defenders line up
  // 1.5 apart, 4 ahead of their zone: two of them stand at x 0 and 1.5.
  for (int d = 0; d < defenders; ++d) {
    zone["children"][1]["children"].push_back(
        {{"name", "D" + std::to_string(d)},
         {"tag", "Opponent"},
         {"position", {d * 1.5, 0, 4}},
         {"components", {{{"type", "Stickman"}}, {{"type", "Opponent"}}}}});
  }
  return zone;
}

// Shared ground for the layout tests: a test writes JSON templates into its own temporary folder,
// Build loads and instantiates one in the engine's scene, and the test then reads the live Level.
// Tuning and match values go through `data`.
class LevelLayout : public ::testing::Test {
 protected:
  // The game's component types are registered before the library is handed the registry, and the
  // GameData object exists before the remaining managers are added. The library gets the same
  // folder Write uses, so templates are named by bare file name.
  void SetUp() override {
    folder = test_support::NewTempFolder("spine-layout");
    app::RegisterGameComponents(registry);
    library = std::make_unique<platform::TemplateLibrary>(folder, registry);
    test_support::ProvideProgramServices(engine);
    data = &engine.GetScene().CreateObject("GameData").AddComponent<game::GameData>();
    test_support::AddMissingManagers(engine.GetScene());
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // Load right after sees all of it.
  void Write(const std::string& file, const Json& json) { std::ofstream(folder / file) << json.dump(2); }

  // A level of `count` designer-set zones 9 units apart, with sideways offsets.
  Json DesignedLevel(int count, int defenders = 0) {
    // Even zones stand at x -1 and odd ones at x 2, so a row of three is (-1, 0, 0), (2, 0, 9),
    // (-1, 0, 18). No two neighbours share an x, which makes the direction from one to the next
    // differ from straight down the field.
    Json level = {{"name", "Level"}, {"children", {{{"name", "Zones"}, {"children", Json::array()}}}}};
    Json refs = Json::array();
    for (int k = 0; k < count; ++k) {
      std::string name = "Z" + std::to_string(k);
      level["children"][0]["children"].push_back(
          ZoneObject(name, glm::vec3((k % 2 ? 2.0f : -1.0f), 0, 9.0f * k), defenders, "Zones/" + name + "/"));
      // Must match the prefix given to ZoneObject above, without its trailing slash.
      refs.push_back("Zones/" + name);
    }
    // Level is the only component on the root, so tests extend it through components[0].
    level["components"] = {{{"type", "Level"}, {"zones", refs}}};
    return level;
  }

  // The template must carry a Level on its root, since the result is dereferenced unchecked.
  // Anything the level should find from the start, such as the finish index, has to be set in
  // `data` before this call.
  game::Level& Build(const std::string& file) {
    platform::Object& made = engine.GetScene().Instantiate(library->Load(file)->Prototype());
    game::Level* level = made.GetComponent<game::Level>();
    data->SetCurrentLevel(level);
    return *level;
  }

  // Members are destroyed in reverse order: the library goes before the registry it was given, and
  // the engine outlives both. `data` is a plain pointer to a component in the engine's scene and
  // owns nothing.
  std::filesystem::path folder;
  platform::Engine engine;
  platform::ComponentRegistry registry;
  std::unique_ptr<platform::TemplateLibrary> library;
  game::GameData* data = nullptr;
};

// Two designed zones plus three points give five zones, with the fourth template left over.
// Designed zones keep indices 0 and 1, so point P0 holds index 2 and P2 index 4.
TEST_F(LevelLayout, SpawnsZonesAtTheirPointsBehindTheDesignedOnes) {
  Write("zone.json", ZoneObject("Zone", glm::vec3(0), 1));
  Json level = DesignedLevel(2);
  level["children"].push_back({{"name", "Points"},
                               {"children",
                                {{{"name", "P0"}, {"position", {1, 0, 18}}},
                                 {{"name", "P1"}, {"position", {-2, 0, 27}}},
                                 {{"name", "P2"}, {"position", {0, 0, 36}}}}}});
  level["components"][0]["zonesSpawnPoints"] = {"Points/P0", "Points/P1", "Points/P2"};
  // More templates than points: the extra one is ignored.
  level["components"][0]["zonesToSpawn"] = {"zone.json", "zone.json", "zone.json", "zone.json"};
  Write("level.json", level);
  game::Level& built = Build("level.json");
  // Fatal on a mismatch, because the lines below dereference zones up to index 4.
  ASSERT_EQ(built.ZoneCount(), 5);
  EXPECT_EQ(built.ZoneAt(0)->GetObject().Name(), "Z0");
  EXPECT_EQ(built.ZoneAt(2)->GetTransform().Position(), glm::vec3(1, 0, 18));
  EXPECT_EQ(built.ZoneAt(3)->GetTransform().Position(), glm::vec3(-2, 0, 27));
  // A spawned zone becomes a child of its point. Its template sits at the origin, so its world
  // position equals the point's.
  EXPECT_EQ(built.ZoneAt(3)->GetObject().Parent()->Name(), "P1");
  EXPECT_EQ(built.ZoneAt(4)->Opponents().size(), 1u);
  // The prototype knows how many zones its levels will hold.
  EXPECT_EQ(library->Load("level.json")->Prototype().GetComponent<game::Level>()->PlannedZoneCount(), 5);
}

// An index outside the list, on either side, yields null, so callers can probe past the last zone.
TEST_F(LevelLayout, WithoutSpawnPointsTheDesignedListStays) {
  Write("level.json", DesignedLevel(4));
  game::Level& built = Build("level.json");
  ASSERT_EQ(built.ZoneCount(), 4);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(built.ZoneAt(k)->GetObject().Name(), "Z" + std::to_string(k));
  EXPECT_EQ(built.ZoneAt(4), nullptr);
  EXPECT_EQ(built.ZoneAt(-1), nullptr);
}

// One run of the layout: `start` becomes the match's current zone and `finish` the tuned final
// index, which may lie beyond the last zone.
struct StartCase {
  int start;
  int finish;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// StartCase.
inline void PrintTo(const StartCase& c, std::ostream* os) {
  *os << "zones " << c.start << " to " << c.finish;
}

// LevelLayout is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class LevelStart : public LevelLayout, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStart, FiguresFaceTheirPredecessorAndZonesOutOfPlayHide) {
  const StartCase& c = GetParam();
  Write("level.json", DesignedLevel(8));
  // Both values are in place before the level is built, and the layout is checked after one frame.
  data->tuning.finalIndex = c.finish;
  data->match.CurrentZoneIndex = c.start;
  game::Level& built = Build("level.json");
  engine.RunFrame(1.0 / 60);
  // Eight zones end at index 7, so a final index of 40 is cut to 7 while 5 stays 5.
  EXPECT_EQ(built.FinishZoneIndex(), std::min(c.finish, 7));
  for (int k = 0; k < built.ZoneCount(); ++k) {
    game::Zone* zone = built.ZoneAt(k);
    // Both ends count as in play: for 3 to 5, zones 3, 4 and 5 show and the other five are hidden.
    bool inPlay = k >= c.start && k <= built.FinishZoneIndex();
    EXPECT_EQ(zone->GetObject().ActiveInHierarchy(), inPlay) << "zone " << k;
    glm::vec3 forward = zone->GetStickman()->GetTransform().Forward();
    // Zone 0 has no predecessor and the starting zone has nobody to face, so both still look along
    // +z. Hidden zones before the start are turned all the same: with start 3, zones 1 and 2 are
    // checked below.
    if (k == 0 || k == c.start) {
      EXPECT_NEAR(forward.z, 1.0f, 1e-5f) << "zone " << k << " keeps the template's rotation";
    } else {
      // Two unit vectors have a dot product of 1 only when they point the same way. For zone 1 the
      // direction is (-1, 0, 0) - (2, 0, 9) = (-3, 0, -9).
      glm::vec3 toPrevious = built.ZoneAt(k - 1)->GetTransform().Position() - zone->GetTransform().Position();
      EXPECT_NEAR(glm::dot(forward, glm::normalize(toPrevious)), 1.0f, 1e-4f) << "zone " << k;
    }
  }
}

// In turn: the whole row, a late start, a finish short of the last zone, and a finish beyond it.
INSTANTIATE_TEST_SUITE_P(Starts, LevelStart,
                         ::testing::Values(StartCase{0, 7}, StartCase{3, 7}, StartCase{3, 5},
                                           StartCase{2, 40}));

TEST_F(LevelLayout, ZonesSwitchTheirDefendersAndSkipDestroyedOnes) {
  Write("level.json", DesignedLevel(3, 2));
  game::Level& built = Build("level.json");
  game::Zone* zone = built.ZoneAt(1);
  ASSERT_EQ(zone->Opponents().size(), 2u);
  EXPECT_EQ(zone->Opponents()[0]->GetObject().Name(), "D0");
  // The JSON never sets this flag, so it has to come from the game code by the time the level is
  // built.
  EXPECT_TRUE(zone->Opponents()[0]->GetStickman()->isOpponent);
  // The level's calls below act on the current zone, so this must name the zone under test.
  data->match.CurrentZoneIndex = 1;
  engine.GetScene().Destroy(zone->Opponents()[0]->GetObject());
  engine.RunFrame(1.0 / 60);
  built.ActivateCurrentOpponents();
  EXPECT_TRUE(zone->OpponentsActive());
  built.VictoryForOpponents();
  // D1 is still read at index 1 after D0 is gone: the list keeps its slots, and code walking it
  // has to step over the dead one.
  EXPECT_TRUE(zone->Opponents()[1]->GetStickman()->isCelebrating);
  built.DeactivateCurrentOpponents();
  EXPECT_FALSE(zone->OpponentsActive());
}

TEST_F(LevelLayout, AnEmptyZoneLooksForDefendersAgainWhenSwitchedOn) {
  Write("level.json", DesignedLevel(2));
  game::Level& built = Build("level.json");
  game::Zone* zone = built.ZoneAt(0);
  ASSERT_TRUE(zone->Opponents().empty());
  platform::Object* parent = zone->opponentsParent.Get();
  platform::Object& late = engine.GetScene().CreateObject("Late", parent);
  late.AddComponent<game::Stickman>();
  late.AddComponent<game::Opponent>();
  // Hidden is inactive and has no Stickman; the expected size of 1 leaves it out.
  platform::Object& hidden = engine.GetScene().CreateObject("Hidden", parent);
  hidden.AddComponent<game::Opponent>();
  hidden.SetActive(false);
  zone->ActivateOpponents();
  ASSERT_EQ(zone->Opponents().size(), 1u);
  EXPECT_EQ(zone->Opponents()[0]->GetObject().Name(), "Late");
}

TEST_F(LevelLayout, FireworksAppearOncePerDirectChildOfTheParent) {
  Write("fireworks.json", Json{{"name", "Fireworks"}});
  Json level = DesignedLevel(2);
  level["children"].push_back(
      {{"name", "Fireworks"},
       {"children",
        {{{"name", "A"}, {"position", {-5, 0, 10}}, {"children", {{{"name", "Deeper"}}}}},
         {{"name", "B"}, {"position", {5, 0, 10}}}}}});
  level["components"][0]["fireworksSpawnPointsParent"] = "Fireworks";
  Write("level.json", level);
  data->tuning.fireWorksPrefab = platform::TemplateRef(library->Load("fireworks.json"));
  game::Level& built = Build("level.json");
  built.SpawnFireworks();
  platform::Object* parent = built.fireworksSpawnPointsParent.Get();
  ASSERT_EQ(parent->Children().size(), 2u);
  platform::Object* a = parent->Find("A");
  // A already held Deeper, so its firework is the second child, while B's is the first. Deeper
  // stays childless because the spawning does not descend past direct children.
  ASSERT_EQ(a->Children().size(), 2u);  // Deeper and one firework
  EXPECT_EQ(a->Children()[1]->Name(), "Fireworks");
  EXPECT_EQ(a->Children()[1]->GetTransform().Position(), glm::vec3(-5, 0, 10));
  EXPECT_EQ(parent->Find("B")->Children().size(), 1u);
  EXPECT_EQ(parent->Find("A/Deeper")->Children().size(), 0u);
}

}  // namespace
