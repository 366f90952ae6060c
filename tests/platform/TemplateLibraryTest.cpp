/*
 * Checks that good JSON becomes the right objects: tests write template files to a temporary
 * folder, load them through one TemplateLibrary and compare the resulting prototype with the text.
 * A prototype belongs to no scene; instantiating it puts a copy into the engine's scene, and
 * several tests follow references from prototype to copy to see that they move along. Further
 * tests cover templates built from other templates, scene files with several roots, and overrides
 * that replace field values as components are read. Overrides are set before the loads they should
 * affect.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

enum class Mood { Calm, Angry, Sleepy };
// The position in this list is the enumerator's value, so both must stay in the same order:
// "Angry" is entry 1, as is Mood::Angry. The array is static because the returned span only points
// at it.
std::span<const std::string_view> EnumNames(Mood) {
  static constexpr std::string_view kNames[] = {"Calm", "Angry", "Sleepy"};
  return kNames;
}
enum class Lane { Left, Middle, Right };  // no names: written as numbers

// A nested value with two members and different defaults, so that a file naming just one of them
// shows whether the other is left alone.
struct LibraryTuning {
  float speed = 1.0f;
  int count = 0;
  static void Describe(FieldBuilder<LibraryTuning>& f) {
    f.Field("speed", &LibraryTuning::speed).Field("count", &LibraryTuning::count);
  }
};

// The id tells markers apart, so a test can see which object a reference reached and which file a
// component came from.
class LibraryMarker : public Component {
 public:
  static constexpr const char* kTypeName = "Marker";
  static void Describe(FieldBuilder<LibraryMarker>& f) { f.Field("id", &LibraryMarker::id); }
  int id = 0;
};

// Carries one field for each kind of value the reader supports, from plain numbers to lists of
// references. A new kind of field needs a member, a line in Describe, a value in the test's JSON
// and a check.
class LibraryZone : public Component {
 public:
  static constexpr const char* kTypeName = "Zone";
  static void Describe(FieldBuilder<LibraryZone>& f) {
    // A member is read from JSON only if it is listed here, under the name given in quotes. The
    // order of the lines need not follow the order in the file.
    f.Field("finishZone", &LibraryZone::finishZone)
        .Field("index", &LibraryZone::index)
        .Field("small", &LibraryZone::small)
        .Field("weight", &LibraryZone::weight)
        .Field("precise", &LibraryZone::precise)
        .Field("title", &LibraryZone::title)
        .Field("mood", &LibraryZone::mood)
        .Field("lane", &LibraryZone::lane)
        .Field("size", &LibraryZone::size)
        .Field("offset", &LibraryZone::offset)
        .Field("tint", &LibraryZone::tint)
        .Field("glow", &LibraryZone::glow)
        .Field("plain", &LibraryZone::plain)
        .Field("turn", &LibraryZone::turn)
        .Field("numbers", &LibraryZone::numbers)
        .Field("pair", &LibraryZone::pair)
        .Field("maybe", &LibraryZone::maybe)
        .Field("tuning", &LibraryZone::tuning)
        .Field("tunings", &LibraryZone::tunings)
        .Field("target", &LibraryZone::target)
        .Field("marker", &LibraryZone::marker)
        .Field("markers", &LibraryZone::markers)
        .Field("spawn", &LibraryZone::spawn);
  }
  bool finishZone = false;
  int index = 0;
  // The test data gives this 255, the largest value the type can hold.
  uint8_t small = 0;
  float weight = 0;
  double precise = 0;
  std::string title;
  Mood mood = Mood::Calm;
  Lane lane = Lane::Left;
  glm::vec2 size{0};
  glm::vec3 offset{0};
  glm::vec4 tint{0};
  glm::vec4 glow{0};
  glm::vec4 plain{0};
  // The constructor takes w first, so this is the identity rotation. In JSON the field is written
  // as three angles in degrees instead.
  glm::quat turn{1, 0, 0, 0};
  std::vector<int> numbers;
  std::array<float, 2> pair{};
  std::optional<int> maybe;
  LibraryTuning tuning;
  std::vector<LibraryTuning> tunings;
  Ref<Object> target;
  Ref<LibraryMarker> marker;
  std::vector<Ref<LibraryMarker>> markers;
  TemplateRef spawn;
};

// A fresh data folder of JSON files for each test, and a library over it.
class TemplateLibraryTest : public ::testing::Test {
 protected:
  TemplateLibraryTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "throwline-templates-XXXXXX").string();
    // The call fills in the X characters inside pattern's own buffer and returns null on failure,
    // so dir is taken from pattern only after it has succeeded.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temp folder");
    dir = pattern;
    registry.Register<LibraryZone>();
    registry.Register<LibraryMarker>();
    // The library is an optional because the folder's name is known only inside this constructor.
    // It is made last, when both the folder and the registered types are in place.
    library.emplace(dir, registry);
  }
  ~TemplateLibraryTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Write(const std::string& file, const std::string& text) {
    // Lets a test name a file in a subfolder, such as figures/stickman.json, without making the
    // folder first.
    std::filesystem::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << text;
  }
  // Returns a reference although the handle from Load is dropped here, so it relies on the library
  // keeping the templates it has loaded.
  const Object& Load(const std::string& file) { return library->Load(file)->Prototype(); }
  Scene& scene() { return engine.GetScene(); }

  std::filesystem::path dir;
  ComponentRegistry registry;
  std::optional<TemplateLibrary> library;
  Engine engine;
};

// One file sets every field of Zone as well as the object's own properties. Most values differ
// from the defaults, so a field that was silently skipped would fail its check.
TEST_F(TemplateLibraryTest, ReadsEveryKindOfField) {
  Write("zone.json", R"({
    "name": "Zone", "tag": "ZoneTag", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [{
      "type": "Zone", "finishZone": true, "index": -7, "small": 255, "weight": 0.25, "precise": 0.1,
      "title": "Finish", "mood": "Angry", "lane": 2, "size": [3, 4], "offset": [1, 0, -1],
      "tint": "#ff8000", "glow": "#00ff0080", "plain": [0.5, 0.25, 1], "turn": [0, 0, 90],
      "numbers": [3, 1, 2], "pair": [0.5, 1.5], "maybe": 4, "tuning": {"speed": 3},
      "tunings": [{"count": 1}, {"speed": 2, "count": 2}]
    }],
    "children": [{"name": "A", "active": false}]
  })");
  const Object& proto = Load("zone.json");
  EXPECT_EQ(proto.Name(), "Zone");
  EXPECT_TRUE(proto.CompareTag("ZoneTag"));
  EXPECT_EQ(proto.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared: it is 1 when both turn the same way, whatever the sign.
  EXPECT_NEAR(std::abs(glm::dot(proto.GetTransform().LocalRotation(), math::Euler({0, 90, 0}))), 1.0f, 1e-6f);
  EXPECT_EQ(proto.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  ASSERT_EQ(proto.Children().size(), 1u);
  EXPECT_FALSE(proto.Children()[0]->ActiveSelf());

  const LibraryZone* z = proto.GetComponent<LibraryZone>();
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(z->finishZone);
  EXPECT_EQ(z->index, -7);
  EXPECT_EQ(z->small, 255);
  EXPECT_EQ(z->weight, 0.25f);
  // The exact comparison is deliberate: 0.1 read through a float would come back as about
  // 0.1000000015 and fail.
  EXPECT_EQ(z->precise, 0.1) << "a double field keeps a double's precision";
  EXPECT_EQ(z->title, "Finish");
  EXPECT_EQ(z->mood, Mood::Angry);
  EXPECT_EQ(z->lane, Lane::Right);
  EXPECT_EQ(z->size, glm::vec2(3, 4));
  EXPECT_EQ(z->offset, glm::vec3(1, 0, -1));
  EXPECT_NEAR(z->tint.r, 1.0f, 1e-6f);
  // The pair 80 in "#ff8000" is hexadecimal for 128, and 128 / 255 is about 0.502, not exactly a
  // half.
  EXPECT_NEAR(z->tint.g, 128 / 255.0f, 1e-6f);
  EXPECT_NEAR(z->tint.b, 0.0f, 1e-6f);
  EXPECT_NEAR(z->tint.a, 1.0f, 1e-6f) << "#rrggbb is opaque";
  // With eight digits the last pair is the alpha, here 80 again.
  EXPECT_NEAR(z->glow.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(z->plain, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f)) << "three numbers are an opaque colour";
  EXPECT_NEAR(std::abs(glm::dot(z->turn, math::Euler({0, 0, 90}))), 1.0f, 1e-6f);
  EXPECT_EQ(z->numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(z->pair, (std::array<float, 2>{0.5f, 1.5f}));
  // Comparing an optional with a plain number is false when it is empty, so this also checks that
  // a value was set.
  EXPECT_EQ(z->maybe, 4);
  EXPECT_EQ(z->tuning.speed, 3.0f);
  EXPECT_EQ(z->tuning.count, 0) << "an unnamed member keeps its default";
  ASSERT_EQ(z->tunings.size(), 2u);
  // The first entry gives only a count, so its speed must be the default of 1. Each entry starts
  // from a new value and takes nothing from its neighbours.
  EXPECT_EQ(z->tunings[0].speed, 1.0f);
  EXPECT_EQ(z->tunings[1].count, 2);
}

TEST_F(TemplateLibraryTest, LoadsAFileOnceAndInstantiatesIt) {
  Write("marker.json", R"({"name": "M", "components": [{"type": "Marker", "id": 5}]})");
  auto first = library->Load("marker.json");
  auto again = library->Load("marker.json");
  // Both handles must point to the same template, which is more than having equal contents.
  EXPECT_EQ(first, again) << "cached by file name";
  EXPECT_EQ(first->File(), "marker.json");
  Object& copy = scene().Instantiate(first->Prototype());
  EXPECT_EQ(copy.GetComponent<LibraryMarker>()->id, 5);
  EXPECT_EQ(copy.GetScene(), &scene());
  // Instantiating must leave the prototype as it was: the copy belongs to the scene, the prototype
  // still to none.
  EXPECT_EQ(first->Prototype().GetScene(), nullptr);
}

// Paths start at the template's root, wherever the component that holds them sits. A path always
// names an object; for a reference to a component, the component of that type on the object is
// taken.
TEST_F(TemplateLibraryTest, ReferencesArePathsFromTheTemplateRoot) {
  Write("zone.json", R"({
    "name": "Zone",
    "components": [{"type": "Zone", "target": "A/B", "marker": "A", "markers": ["A", "A/B"]},
                   {"type": "Marker", "id": 9}],
    "children": [{"name": "A", "components": [{"type": "Marker", "id": 1}],
                  "children": [{"name": "B", "components": [{"type": "Marker", "id": 2},
                                                            {"type": "Zone", "target": "."}]}]}]
  })");
  const Object& proto = Load("zone.json");
  const LibraryZone* z = proto.GetComponent<LibraryZone>();
  EXPECT_EQ(z->target.Get(), proto.Children()[0]->Children()[0].get());
  EXPECT_EQ(z->marker->id, 1);
  ASSERT_EQ(z->markers.size(), 2u);
  // The path "A/B" leads to the object B, whose Marker has id 2, while "A" leads to the Marker
  // with id 1.
  EXPECT_EQ(z->markers[1]->id, 2);
  EXPECT_EQ(proto.Children()[0]->Children()[0]->GetComponent<LibraryZone>()->target.Get(), &proto)
      << "\".\" is the root";

  Object& copy = scene().Instantiate(proto);
  const LibraryZone* cz = copy.GetComponent<LibraryZone>();
  // After copying, the references must lead to the copy's own children. If they still pointed into
  // the prototype, changes made through them would reach the shared template and not the live
  // object.
  EXPECT_EQ(cz->target.Get(), copy.Find("A/B"));
  EXPECT_EQ(cz->marker.Get(), copy.Find("A")->GetComponent<LibraryMarker>());
  EXPECT_EQ(copy.Find("A/B")->GetComponent<LibraryZone>()->target.Get(), &copy);
}

// Covers the two ways one template can use another: as the starting point of a child, which is
// copied in, and as a name in a field, which refers to the shared template.
TEST_F(TemplateLibraryTest, AnObjectCanStartFromAnotherTemplate) {
  Write("figures/stickman.json", R"({
    "name": "Stickman", "tag": "Stickman",
    "components": [{"type": "Marker", "id": 1}, {"type": "Zone", "target": "Hand", "title": "figure"}],
    "children": [{"name": "Hand", "position": [0, 1, 0]}]
  })");
  Write("zone.json", R"({
    "name": "Zone",
    "components": [{"type": "Zone", "spawn": "figures/stickman.json", "target": "Runner/Hand"}],
    "children": [
      {"template": "figures/stickman.json", "name": "Runner", "position": [0, 0, 5],
       "components": [{"type": "Marker", "id": 7}]},
      {"template": "figures/stickman.json"}
    ]
  })");
  const Object& proto = Load("zone.json");
  const LibraryZone* z = proto.GetComponent<LibraryZone>();
  ASSERT_TRUE(z->spawn);
  EXPECT_EQ(z->spawn.File(), "figures/stickman.json");
  // Addresses are compared, so loading the file directly and following the field must end at one
  // prototype.
  EXPECT_EQ(&z->spawn.Prototype(), &Load("figures/stickman.json")) << "the same loaded template";

  ASSERT_EQ(proto.Children().size(), 2u);
  const Object& runner = *proto.Children()[0];
  EXPECT_EQ(runner.Name(), "Runner") << "the name given replaces the template's";
  EXPECT_EQ(proto.Children()[1]->Name(), "Stickman") << "without one the template's stays";
  EXPECT_TRUE(runner.CompareTag("Stickman"));
  EXPECT_EQ(runner.GetTransform().LocalPosition(), glm::vec3(0, 0, 5));
  // The template brings a Marker with id 1 and the child lists a Marker with id 7. The listed one
  // changes the existing component instead of adding a second.
  EXPECT_EQ(runner.GetComponents<LibraryMarker>().size(), 1u) << "a component named again is the same one";
  EXPECT_EQ(runner.GetComponent<LibraryMarker>()->id, 7);
  EXPECT_EQ(runner.GetComponent<LibraryZone>()->title, "figure");
  EXPECT_EQ(runner.GetComponent<LibraryZone>()->target.Get(), runner.Children()[0].get())
      << "the included template's own references follow its copy";
  EXPECT_EQ(z->target.Get(), runner.Children()[0].get()) << "and paths reach into it";

  Object& copy = scene().Instantiate(proto);
  // Spawns through the reference held by the live copy, not by the prototype, so this also shows
  // that a template reference survives instantiation.
  Object& spawned = scene().Instantiate(copy.GetComponent<LibraryZone>()->spawn, &copy);
  EXPECT_EQ(spawned.Parent(), &copy);
  // The id is 1 and not 7: Runner's change was made on its own copy and left the shared template
  // alone.
  EXPECT_EQ(spawned.GetComponent<LibraryMarker>()->id, 1);
  EXPECT_EQ(spawned.GetComponent<LibraryZone>()->target.Get(), spawned.Find("Hand"));
}

TEST_F(TemplateLibraryTest, ASceneFileHoldsSeveralRootsThatReferToEachOther) {
  Write("level.json", R"({"name": "Level", "components": [{"type": "Marker", "id": 3}]})");
  // Manager comes first but refers to World/Level, which is built after it, so paths can be
  // resolved only once all objects exist.
  const Json json = Json::parse(R"({"objects": [
    {"name": "Manager", "components": [{"type": "Zone", "target": "World/Level", "spawn": "level.json"}]},
    {"name": "World", "children": [{"template": "level.json"}]}
  ]})");
  // The result is a holder whose children are the scene's roots. InstantiateRoots below copies
  // those children, so Manager and World are found at the top of the scene.
  auto root = library->BuildScene(json, "scene.json");
  ASSERT_EQ(root->Children().size(), 2u);
  scene().InstantiateRoots(*root);
  Object* manager = scene().Find("Manager");
  // The child has no name in the scene data, so "Level" comes from the template it starts from.
  Object* level = scene().Find("World/Level");
  ASSERT_TRUE(manager && level);
  EXPECT_EQ(manager->GetComponent<LibraryZone>()->target.Get(), level)
      << "references follow into the live scene";
}

// An override names a component type and a field, not an object, so it applies to every Zone the
// library reads.
TEST_F(TemplateLibraryTest, OverridesReachTheSceneAndEveryTemplate) {
  Write("figure.json",
        R"({"name": "Figure", "components": [{"type": "Zone", "index": 1, "title": "kept"}]})");
  Write("zone.json", R"({"name": "Zone", "components": [{"type": "Zone", "index": 2}],
                         "children": [{"template": "figure.json"}]})");
  // Set before the first load, since the values are put in while a file is read. An override can
  // be a plain value or a whole nested value, like the one for tuning.
  library->SetOverrides({{"Zone", "index", 42}, {"Zone", "tuning", Json::parse(R"({"count": 5})")}});
  const Object& proto = Load("zone.json");
  EXPECT_EQ(proto.GetComponent<LibraryZone>()->index, 42);
  EXPECT_EQ(proto.GetComponent<LibraryZone>()->tuning.count, 5);
  EXPECT_EQ(proto.Children()[0]->GetComponent<LibraryZone>()->index, 42) << "in an included template too";
  EXPECT_EQ(Load("figure.json").GetComponent<LibraryZone>()->index, 42);
  EXPECT_EQ(Load("figure.json").GetComponent<LibraryZone>()->title, "kept") << "other fields untouched";

  auto root = library->BuildScene(
      Json::parse(R"({"objects": [{"name": "M", "components": [{"type": "Zone"}]}]})"), "scene.json");
  // This Zone has no index in its data, so an override also fills in a field that the file leaves
  // out and does not merely replace written values.
  EXPECT_EQ(root->Find("M")->GetComponent<LibraryZone>()->index, 42);
}

TEST_F(TemplateLibraryTest, OverridesOfUnknownTypesOrFieldsAreRefused) {
  struct Case {
    const char* component;
    const char* field;
  };
  for (const Case c : {Case{"Nope", "index"}, Case{"Zone", "nope"}, Case{"", ""}}) {
    SCOPED_TRACE(std::string(c.component) + "." + c.field);
    try {
      // The first entry is valid on purpose: it lets the end of the test see whether part of a
      // refused list was applied.
      library->SetOverrides({{"Zone", "index", 1}, {c.component, c.field, 1}});
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(c.component) + "." + c.field), std::string::npos)
          << e.what();
    }
  }
  Write("zone.json", R"({"components": [{"type": "Zone", "index": 2}]})");
  // The file's own 2 must remain. A 1 here would mean that the valid entry had been kept although
  // the list was refused.
  EXPECT_EQ(Load("zone.json").GetComponent<LibraryZone>()->index, 2) << "a refused list sets nothing";
}

// The type and field exist, so SetOverrides accepts the entry. The value is checked only when it
// is written into a Zone, and the error therefore appears during the load.
TEST_F(TemplateLibraryTest, AnOverrideOfTheWrongTypeFailsWhereItIsApplied) {
  library->SetOverrides({{"Zone", "index", "many"}});
  Write("zone.json", R"({"name": "Z", "components": [{"type": "Zone"}]})");
  try {
    Load("zone.json");
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    const std::string what = e.what();
    // The message must point to the override as the source of the value, because zone.json has no
    // index and its author would find nothing wrong there.
    EXPECT_NE(what.find("--set"), std::string::npos) << what;
    EXPECT_NE(what.find("zone.json"), std::string::npos) << what;
    EXPECT_NE(what.find("Zone.index"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace platform
