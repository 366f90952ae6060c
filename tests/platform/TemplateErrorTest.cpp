/*
 * Checks how bad JSON data is refused: tests write small files to a temporary folder, read them
 * through a TemplateLibrary and search the DataError text for the file, object path, field and
 * fault. The components declared first offer fields of different kinds for the data to get wrong,
 * and the main fixture owns the folder and the registry that a library is built over. The plain
 * loader stops at an error by throwing, a collecting library passes errors to a callback and reads
 * on, and an on-demand library puts off reading a template named by a field. Messages are matched
 * by fragments, so wording around those fragments is free to change.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
namespace {

// The nested value behind Zone.tuning. It describes only "speed", which is what makes "pace" an
// unknown member in the table below.
struct ErrorTuning {
  float speed = 1.0f;
  static void Describe(FieldBuilder<ErrorTuning>& f) { f.Field("speed", &ErrorTuning::speed); }
};

// Goes by "Marker" in the JSON, from kTypeName and not from the class name. It serves as the
// component that references look for and as harmless content for mended files.
class ErrorMarker : public Component {
 public:
  static constexpr const char* kTypeName = "Marker";
  static void Describe(FieldBuilder<ErrorMarker>& f) { f.Field("id", &ErrorMarker::id); }
  int id = 0;
};

// Holds a field for each kind of value that the tests break: a whole number, a colour, a list, a
// nested value, a reference to an object, one to a component, and the name of a template.
class ErrorZone : public Component {
 public:
  static constexpr const char* kTypeName = "Zone";
  static void Describe(FieldBuilder<ErrorZone>& f) {
    // The strings given here are both the JSON keys and the second half of names such as
    // "Zone.index" in messages, so renaming one means changing the expected fragments too.
    f.Field("index", &ErrorZone::index)
        .Field("tint", &ErrorZone::tint)
        .Field("numbers", &ErrorZone::numbers)
        .Field("tuning", &ErrorZone::tuning)
        .Field("target", &ErrorZone::target)
        .Field("marker", &ErrorZone::marker)
        .Field("spawn", &ErrorZone::spawn);
  }
  int index = 0;
  glm::vec4 tint{1};
  std::vector<int> numbers;
  ErrorTuning tuning;
  Ref<Object> target;
  Ref<ErrorMarker> marker;
  TemplateRef spawn;
};

// Gives each test an empty folder of its own and a registry that knows Zone and Marker. It holds
// no library, so a test can decide when to make one and how to set it up.
class TemplateErrorTest : public ::testing::Test {
 protected:
  TemplateErrorTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "throwline-bad-data-XXXXXX").string();
    // mkdtemp replaces the X characters in place with a unique ending, so it needs the string's
    // own writable buffer, and the finished name is copied to dir only afterwards. It returns null
    // when the folder cannot be made.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temp folder");
    dir = pattern;
    registry.Register<ErrorZone>();
    registry.Register<ErrorMarker>();
  }
  ~TemplateErrorTest() override {
    std::error_code ec;
    // The overload with an error code reports failure through ec instead of throwing, since an
    // exception leaving a destructor would end the test program.
    std::filesystem::remove_all(dir, ec);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next load. An existing file is replaced, which the tests that mend a file rely on.
  // Folders are not created here.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  // The message of the DataError that loading `file` throws, or nothing.
  std::optional<std::string> LoadError(TemplateLibrary& library, const std::string& file) {
    // Only a DataError counts as a refusal. Another kind of exception passes through and fails the
    // test, so a load that breaks in some unplanned way is not mistaken for a proper report.
    try {
      library.Load(file);
    } catch (const DataError& e) {
      return std::string(e.what());
    }
    return std::nullopt;
  }

  std::filesystem::path dir;
  ComponentRegistry registry;
};

// A child object holding a Zone with `fields`, inside the template "Root".
std::string ZoneChild(const std::string& fields) {
  // The fields are pasted in after the type, without braces of their own: "index": 1.5 becomes
  // {"type": "Zone", "index": 1.5}. The Zone sits on the child, so errors in it are expected at
  // the path Root/Kid.
  return R"({"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Zone", )" + fields +
         "}]}]}";
}

// Runs a table of broken files through the plain loader. A new kind of error needs just a new row:
// a label, the files to write and the fragments its message must hold.
TEST_F(TemplateErrorTest, EveryBadFileIsRefusedWithWhereAndWhat) {
  struct Case {
    const char* name;
    // A map keeps its entries sorted by name, so the order written in a row has no effect. The
    // loop asks for "bad.json" by name, and every row must therefore contain that file.
    std::map<std::string, std::string> files;  // the first is loaded: "bad.json"
    std::vector<std::string> mentions;         // file, object path, field, what is wrong
  };
  // Rows about included files expect both places in one message: the object in bad.json that
  // includes the other file, and the object inside that other file where the fault lies. For
  // templates including each other this gives Root/Kid, then other.json and Other/Back.
  const Case cases[] = {
      {"not JSON", {{"bad.json", R"({"name": "Root", )"}}, {"bad.json", "not valid JSON", "line"}},
      {"not an object", {{"bad.json", "[1, 2]"}}, {"bad.json", "JSON object"}},
      {"unknown key",
       {{"bad.json", R"({"name": "Root", "children": [{"name": "Kid", "colour": "red"}]})"}},
       {"bad.json", "Root/Kid", "colour", "unknown key"}},
      {"children not an array",
       {{"bad.json", R"({"name": "Root", "children": {}})"}},
       {"bad.json", "Root", "children"}},
      {"name not a string", {{"bad.json", R"({"name": 5})"}}, {"bad.json", "name"}},
      {"tag not a string",
       {{"bad.json", R"({"name": "Root", "tag": 5})"}},
       {"bad.json", "Root", "tag", "string"}},
      {"bad position",
       {{"bad.json", R"({"name": "Root", "children": [{"name": "Kid", "position": [1, 2]}]})"}},
       {"bad.json", "Root/Kid", "position", "3 numbers"}},
      {"unknown component type",
       {{"bad.json", R"({"name": "Root", "components": [{"type": "Nope"}]})"}},
       {"bad.json", "Root", "components", "Nope"}},
      {"component without a type",
       {{"bad.json", R"({"name": "Root", "components": [{"index": 1}]})"}},
       {"bad.json", "Root", "components", "type"}},
      {"unknown field",
       {{"bad.json", ZoneChild(R"("speed": 1)")}},
       {"bad.json", "Root/Kid", "Zone.speed", "no field"}},
      {"wrong value type",
       {{"bad.json", ZoneChild(R"("index": "three")")}},
       {"bad.json", "Root/Kid", "Zone.index", "whole number", "a string"}},
      {"fraction for a whole number",
       {{"bad.json", ZoneChild(R"("index": 1.5)")}},
       {"bad.json", "Zone.index"}},
      {"wrong type in a list",
       {{"bad.json", ZoneChild(R"("numbers": [1, true])")}},
       {"bad.json", "Root/Kid", "Zone.numbers", "[1]", "whole number"}},
      {"unknown member of a nested value",
       {{"bad.json", ZoneChild(R"("tuning": {"pace": 2})")}},
       {"bad.json", "Root/Kid", "Zone.tuning", "pace"}},
      {"bad colour: short",
       {{"bad.json", ZoneChild(R"("tint": "#12345")")}},
       {"bad.json", "Root/Kid", "Zone.tint", "#12345"}},
      {"bad colour: not hex",
       {{"bad.json", ZoneChild(R"("tint": "#gg0000")")}},
       {"bad.json", "Root/Kid", "Zone.tint", "#gg0000"}},
      {"bad colour: a word",
       {{"bad.json", ZoneChild(R"("tint": "red")")}},
       {"bad.json", "Root/Kid", "Zone.tint", "red"}},
      {"bad colour: two numbers",
       {{"bad.json", ZoneChild(R"("tint": [1, 0])")}},
       {"bad.json", "Root/Kid", "Zone.tint"}},
      {"missing reference path",
       {{"bad.json", ZoneChild(R"("target": "Nobody/Here")")}},
       {"bad.json", "Root/Kid", "Zone.target", "Nobody/Here"}},
      {"reference to an object without the component",
       {{"bad.json", ZoneChild(R"("marker": ".")")}},
       {"bad.json", "Root/Kid", "Zone.marker", "Marker"}},
      {"reference that is not a path",
       {{"bad.json", ZoneChild(R"("target": 3)")}},
       {"bad.json", "Zone.target", "path"}},
      {"template including itself as a child",
       {{"bad.json", R"({"name": "Root", "children": [{"name": "Kid", "template": "bad.json"}]})"}},
       {"bad.json", "Root/Kid", "template", "includes itself"}},
      {"templates including each other",
       {{"bad.json", R"({"name": "Root", "children": [{"name": "Kid", "template": "other.json"}]})"},
        {"other.json", R"({"name": "Other", "children": [{"name": "Back", "template": "bad.json"}]})"}},
       {"bad.json", "Root/Kid", "other.json", "Other/Back", "includes itself"}},
      {"template naming itself in a field",
       {{"bad.json", ZoneChild(R"("spawn": "bad.json")")}},
       {"bad.json", "Root/Kid", "Zone.spawn", "includes itself"}},
      {"missing template file as a child",
       {{"bad.json", R"({"name": "Root", "children": [{"name": "Kid", "template": "missing.json"}]})"}},
       {"bad.json", "Root/Kid", "template", "missing.json"}},
      {"missing template file in a field",
       {{"bad.json", ZoneChild(R"("spawn": "missing.json")")}},
       {"bad.json", "Root/Kid", "Zone.spawn", "missing.json"}},
      {"template name not a string",
       {{"bad.json", R"({"name": "Root", "children": [{"name": "Kid", "template": 4}]})"}},
       {"bad.json", "Root/Kid", "template"}},
      {"template outside the data folder",
       {{"bad.json", R"({"name": "Root", "children": [{"name": "Kid", "template": "../secret.json"}]})"}},
       {"bad.json", "Root/Kid", "template", "relative"}},
      {"broken included template",
       {{"bad.json", R"({"name": "Root", "children": [{"name": "Kid", "template": "inner.json"}]})"},
        {"inner.json", R"({"name": "Inner", "components": [{"type": "Zone", "speed": 1}]})"}},
       {"bad.json", "Root/Kid", "inner.json", "Inner", "Zone.speed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the folder keeps the rows independent. A file left by an earlier row, such as
    // other.json or inner.json, could otherwise be found by a later one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (auto& [file, text] : c.files) Write(file, text);
    // Each row gets a new library because all of them load the same name, and a library keeps what
    // it has loaded by file name.
    TemplateLibrary library(dir, registry);
    auto error = LoadError(library, "bad.json");
    // This must be an ASSERT, as the lines below dereference the optional. It ends the whole test,
    // so rows after an accepted file are not run.
    ASSERT_TRUE(error.has_value()) << "accepted";
    for (auto& mention : c.mentions)
      EXPECT_NE(error->find(mention), std::string::npos) << *error << "\n  lacks: " << mention;
    // Searching backwards from position 0 can match only at the very start, so the result is 0 for
    // a message that begins with "bad.json" and npos otherwise.
    EXPECT_EQ(error->rfind("bad.json", 0), 0u) << "the message starts with the file loaded: " << *error;
  }
}

// Uses one library for both attempts, so a failed load that left a half-built template or an "in
// progress" mark for zone.json would show up in the second attempt.
TEST_F(TemplateErrorTest, AFailedLoadCanBeTriedAgainOnceTheDataIsMended) {
  TemplateLibrary library(dir, registry);
  // The child names marker.json, which does not exist yet, so the first load has to fail on the
  // include and not on zone.json itself.
  Write("zone.json", R"({"name": "Root", "children": [{"template": "marker.json"}]})");
  ASSERT_TRUE(LoadError(library, "zone.json").has_value());
  Write("marker.json", R"({"name": "M", "components": [{"type": "Marker", "id": 4}]})");
  EXPECT_FALSE(LoadError(library, "zone.json").has_value()) << "nothing of the failure stays behind";
  // The id of 4 is written only in marker.json, so reading it through the child proves that the
  // second load really took in the new file.
  EXPECT_EQ(library.Load("zone.json")->Prototype().Children()[0]->GetComponent<ErrorMarker>()->id, 4);
}

// Here the missing file is the one asked for and not one that another file includes, so there is
// no outer file or object to name and the message must start with the file itself.
TEST_F(TemplateErrorTest, AMissingFileNamesItself) {
  TemplateLibrary library(dir, registry);
  auto error = LoadError(library, "nowhere.json");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->rfind("nowhere.json", 0), 0u) << *error;
}

TEST_F(TemplateErrorTest, ABadSceneFileNamesItsObjectAndField) {
  TemplateLibrary library(dir, registry);
  struct Case {
    const char* json;
    std::vector<std::string> mentions;
  };
  // The first two rows have the wrong overall shape, so only the file and "objects" can be named.
  // The others are wrong inside an object, and their paths start at a scene root, as in World/Kid,
  // with no name for the scene in front.
  const Case cases[] = {
      {R"([1])", {"scene.json", "objects"}},
      {R"({"objects": {}})", {"scene.json", "objects"}},
      {R"({"objects": [{"name": "Manager", "components": [{"type": "Zone", "target": "World/Nobody"}]}]})",
       {"scene.json", "Manager", "Zone.target", "World/Nobody"}},
      {R"({"objects": [{"name": "World", "children": [{"name": "Kid", "scale": "big"}]}]})",
       {"scene.json", "World/Kid", "scale"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      // The rows are all valid JSON, so parsing succeeds and the error has to come from
      // BuildScene. No scene.json is written to the folder: the second argument supplies the name
      // that messages use.
      library.BuildScene(Json::parse(c.json), "scene.json");
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      const std::string what = e.what();
      for (auto& mention : c.mentions)
        EXPECT_NE(what.find(mention), std::string::npos) << what << "\n  lacks: " << mention;
    }
  }
}

// The file mixes six faults with good data, to show that one fault hides neither the others nor
// the values beside it.
TEST_F(TemplateErrorTest, ACollectingLibraryReportsEveryErrorAndReadsOnPastIt) {
  Write("many.json", R"({"name": "Root", "colour": 1, "components": [
      {"type": "Zone", "index": "three", "numbers": [1, 2], "nope": true},
      {"type": "Ghost"},
      {"type": "Zone", "target": "Nowhere"}],
    "children": [{"name": "Kid", "template": "missing.json"}, {"name": "Fine"}]})");
  TemplateLibrary library(dir, registry);
  std::vector<std::string> errors;
  // The callback copies the text, so nothing depends on the error object after the call. It holds
  // a reference to errors, which must stay alive while the library can still report.
  library.CollectErrors([&](const DataError& e) { errors.push_back(e.what()); });
  // With a callback set, the load hands back a template despite the errors instead of throwing.
  auto made = library.Load("many.json");
  ASSERT_NE(made, nullptr);
  std::string all;
  for (auto& e : errors) all += e + "\n";
  // The six are the key "colour", the value of index, the field "nope", the type "Ghost", the
  // missing template and the path "Nowhere". An exact count also catches a fault that is reported
  // twice.
  ASSERT_EQ(errors.size(), 6u) << all;
  EXPECT_NE(all.find("many.json: Root: colour: unknown key"), std::string::npos) << all;
  EXPECT_NE(all.find("Zone.index: expected a whole number"), std::string::npos) << all;
  EXPECT_NE(all.find("Zone has no field \"nope\""), std::string::npos) << all;
  EXPECT_NE(all.find("unknown component type \"Ghost\""), std::string::npos) << all;
  EXPECT_NE(all.find("Root/Kid: template: missing.json"), std::string::npos) << all;
  EXPECT_NE(all.find("Zone.target: no object at path \"Nowhere\""), std::string::npos) << all;
  // The file gives Root two Zones. The one wanted here is the first, which has the numbers [1, 2]
  // and the unreadable index.
  const ErrorZone* zone = made->Prototype().GetComponent<ErrorZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->numbers, (std::vector<int>{1, 2})) << "the fields that could be read were";
  EXPECT_EQ(zone->index, 0) << "the one that could not keeps its default";
  ASSERT_EQ(made->Prototype().Children().size(), 1u) << "the object whose template is missing is left out";
  EXPECT_EQ(made->Prototype().Children()[0]->Name(), "Fine");
}

// A library that loads on demand, as the game does: the templates that fields name wait for their
// first use, and a broken one is reported then, with the field that names it.
class OnDemandTemplates : public TemplateErrorTest {
 protected:
  // The setting is made before a test body runs, so every load in these tests is on demand.
  OnDemandTemplates() { library.LoadOnDemand(true); }
  // Fits files shaped like ZoneChild, where the Zone is on the first child. The reference points
  // into the loaded template while the handle from Load is dropped at once, so it is good only as
  // long as the library keeps that template.
  const ErrorZone& ZoneOf(const std::string& file) {
    return *library.Load(file)->Prototype().Children()[0]->GetComponent<ErrorZone>();
  }

  // Base members are built first, so dir and registry are ready when this is made. It is also
  // destroyed before the base removes the folder.
  TemplateLibrary library{dir, registry};
};

// Follows one reference through its whole life: read without loading, a first use that fails, and
// a second use that succeeds once the file is mended.
TEST_F(OnDemandTemplates, ABrokenNamedTemplateIsReportedAtItsFirstUseWithBothPlaces) {
  Write("bad.json", ZoneChild(R"("spawn": "inner.json")"));
  Write("inner.json",
        R"({"name": "Inner", "children": [{"name": "Leg", "components": [{"type": "Zone", "speed": 1}]}]})");
  const ErrorZone& zone = ZoneOf("bad.json");  // reading it does not read inner.json
  // A reference counts as set as soon as it has a name, even though inner.json is broken and has
  // not been read.
  ASSERT_TRUE(zone.spawn);
  EXPECT_EQ(zone.spawn.File(), "inner.json") << "the name is known without loading";
  try {
    zone.spawn.Prototype();
    ADD_FAILURE() << "a broken template was used";
  } catch (const DataError& e) {
    const std::string what = e.what();
    // The first fragment is the place that names the template, the rest the place inside
    // inner.json where the fault is. The use happens long after bad.json was read, so the
    // reference has to remember where it came from.
    for (const char* mention :
         {"bad.json: Root/Kid: Zone.spawn: ", "inner.json", "Inner/Leg", "Zone.speed", "no field"})
      EXPECT_NE(what.find(mention), std::string::npos) << what << "\n  lacks: " << mention;
  }
  // Only inner.json is rewritten. The same zone reference is used again without reloading
  // bad.json, so the retry has to happen inside the reference.
  Write("inner.json", R"({"name": "Inner", "components": [{"type": "Marker", "id": 3}]})");
  EXPECT_EQ(zone.spawn.Prototype().GetComponent<ErrorMarker>()->id, 3) << "a failed use can be tried again";
}

// Putting off the reading of a template does not put off the check of its name: a name that cannot
// lead to a file is refused while bad.json itself is being read.
TEST_F(OnDemandTemplates, ANameThatCannotBeLoadedIsStillAnErrorWhenRead) {
  // A folder with a .json name exists on disk, so a check for mere existence would let it through.
  std::filesystem::create_directories(dir / "folder.json");
  struct Case {
    const char* spawn;
    const char* says;
  };
  const Case cases[] = {
      {"missing.json", "missing.json"},
      {"../secret.json", "relative"},
      {"folder.json", "not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spawn);
    // Builds, for the first row, the text "spawn": "missing.json". One library serves all rows
    // although bad.json changes each time, which works because a refused file is not kept.
    Write("bad.json", ZoneChild(std::string(R"("spawn": ")") + c.spawn + "\""));
    auto error = LoadError(library, "bad.json");
    ASSERT_TRUE(error.has_value()) << "accepted";
    EXPECT_NE(error->find("bad.json: Root/Kid: Zone.spawn: "), std::string::npos) << *error;
    EXPECT_NE(error->find(c.says), std::string::npos) << *error;
  }
}

// A template that names itself in a field is refused by the plain loader as including itself. On
// demand it is allowed, since the name is followed only after the file has been read.
TEST_F(OnDemandTemplates, CopiesShareOneLoadAndATemplateMayNameItself) {
  Write("self.json", ZoneChild(R"("spawn": "self.json")"));
  Write("user.json", ZoneChild(R"("spawn": "self.json")"));
  const ErrorZone& self = ZoneOf("self.json");
  const TemplateRef copy = self.spawn;
  // Comparing addresses shows that the copy leads to the very template already loaded, where equal
  // contents could also come from a second load.
  EXPECT_EQ(&copy.Prototype(), &library.Load("self.json")->Prototype()) << "it spawns copies of itself";
  EXPECT_EQ(self.spawn.Get(), copy.Get());
  EXPECT_EQ(ZoneOf("user.json").spawn.Get(), copy.Get()) << "a template already loaded is not loaded again";
}

// Stands outside the fixtures because the library has to be destroyed in the middle of the test.
// The process id in the folder name keeps test programs running at the same time apart.
TEST(OnDemandTemplateLifetime, AReferenceUsedAfterItsLibraryIsGoneIsAnError) {
  auto dir = std::filesystem::temp_directory_path() / ("throwline-on-demand-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "a.json") << R"({"name": "A", "components": [{"type": "Zone", "spawn": "b.json"}]})";
  std::ofstream(dir / "b.json") << R"({"name": "B"})";
  ComponentRegistry registry;
  registry.Register<ErrorZone>();
  // Declared outside the block below so that it outlives the library it is taken from.
  TemplateRef kept;
  {
    TemplateLibrary library(dir, registry);
    library.LoadOnDemand(true);
    // Copies the reference without following it, so b.json has not been loaded when the library
    // goes away.
    kept = library.Load("a.json")->Prototype().GetComponent<ErrorZone>()->spawn;
  }
  std::filesystem::remove_all(dir);
  EXPECT_THROW(kept.Get(), DataError);
  // The file name is kept in the reference itself, so it can still be asked for when the template
  // can no longer be reached.
  EXPECT_EQ(kept.File(), "b.json");
}

}  // namespace
}  // namespace platform
