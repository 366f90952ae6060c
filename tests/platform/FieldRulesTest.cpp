// Designer fields that must keep a rule, rules over a whole component, and a component's tuning kept
// in a struct of its own: the rules hold wherever a field is read, and a broken one names the field in
// the data error.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/DataError.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/scene/CloneObject.hpp"
#include "platform/scene/Object.hpp"
#include "support/TestPaths.hpp"

namespace platform {
namespace {

// Plain struct rather than a component: Tuned takes its fields in through Include, so they are
// read from the component's own JSON object with no nested key. The defaults keep the rules too
// (30 is above 0, 3 laps and both targets are at least 1), so a component that names none of them
// loads.
struct Tuning {
  float speed = 30.0f;
  int laps = 3;
  std::vector<int> targets{3, 5};
  Ref<Object> anchor;
  static void Describe(FieldBuilder<Tuning>& f) {
    using namespace rules;
    // Above is strict and refuses 0 itself, while AtLeast(1) accepts 1. The rule inside Each is
    // held against the entries of the list, and the error gives a zero-based index: [3, 0, 5] is
    // reported at [1].
    f.Field("speed", &Tuning::speed, Above(0))
        .Field("laps", &Tuning::laps, AtLeast(1))
        .Field("targets", &Tuning::targets, Each(AtLeast(1)))
        .Field("anchor", &Tuning::anchor);
  }
};

class Tuned : public Component {
 public:
  static constexpr const char* kTypeName = "Tuned";
  // An error in an included field is named after the component, as in "Tuned.speed"; the cases
  // below match that text, so the struct's own name must not show up in it.
  static void Describe(FieldBuilder<Tuned>& f) { f.Include(&Tuned::tuning).Field("label", &Tuned::label); }
  Tuning tuning;
  std::string label;
};

class FieldRulesTest : public ::testing::Test {
 protected:
  // Load needs both the folder and the registered type, so they are set up before a test body
  // starts.
  FieldRulesTest() {
    dir = test_support::NewTempFolder("throwline-rules");
    registry.Register<Tuned>();
  }
  ~FieldRulesTest() override { std::filesystem::remove_all(dir); }

  // A template of one object "Root" with a child "Anchor" and a Tuned component set by `fields`.
  std::shared_ptr<const Template> Load(const std::string& fields) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the library opens it. The text of `fields` follows a comma, so it must hold at least
    // one member; an empty string would leave a trailing comma, which is not valid JSON.
    std::ofstream(dir / "tuned.json") << R"({"name": "Root", "children": [{"name": "Anchor"}],
        "components": [{"type": "Tuned", )" + fields +
                                             "}]}";
    // Held in a member rather than a local, so the library is still there while the test uses the
    // template it returned.
    library = std::make_unique<TemplateLibrary>(dir, registry);
    return library->Load("tuned.json");
  }

  std::filesystem::path dir;
  ComponentRegistry registry;
  // Declared after the registry it is built with, so it is destroyed before the registry.
  std::unique_ptr<TemplateLibrary> library;
};

TEST_F(FieldRulesTest, IncludedFieldsAreReadAsTheComponentsOwnAndFollowAClone) {
  // None of these values equals its default, so a field that was skipped would show. 12.5 is exact
  // in binary, which lets the float be compared with EXPECT_EQ.
  auto made = Load(R"("speed": 12.5, "laps": 2, "targets": [1, 7], "anchor": "Anchor", "label": "x")");
  const Tuned* tuned = made->Prototype().GetComponent<Tuned>();
  ASSERT_NE(tuned, nullptr);
  EXPECT_EQ(tuned->tuning.speed, 12.5f);
  EXPECT_EQ(tuned->tuning.laps, 2);
  EXPECT_EQ(tuned->tuning.targets, (std::vector<int>{1, 7}));
  EXPECT_EQ(tuned->label, "x");
  ASSERT_NE(tuned->tuning.anchor.Get(), nullptr);
  // Compares addresses: the name "Anchor" must have been resolved to the prototype's own child
  // object.
  EXPECT_EQ(tuned->tuning.anchor.Get(), made->Prototype().Children()[0].get());
  std::shared_ptr<Object> copy = CloneObject(made->Prototype());
  EXPECT_EQ(copy->GetComponent<Tuned>()->tuning.anchor.Get(), copy->Children()[0].get())
      << "the reference inside the included struct follows the copy";
}

struct BrokenCase {
  const char* name;
  const char* fields;
  const char* error;  // what the data error must say, after the file and the field
};

// Tests list their case by name.
inline void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the fixture, for Load and a folder per case, with the parameter interface, for GetParam.
class BrokenRule : public FieldRulesTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenRule, IsADataErrorNamingTheField) {
  const BrokenCase& c = GetParam();
  try {
    Load(c.fields);
    // FAIL returns from the test without throwing, so the handler below does not swallow it. An
    // exception of another type passes the handler and fails the test as well.
    FAIL() << "accepted " << c.fields;
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("tuned.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
  }
}

// The generator at the end turns a case's name into part of the test name, so names must be unique
// and hold just letters, digits or underscores. NegativeSpeed leaves out the "got" part and so
// does not pin how -2.5 is printed.
INSTANTIATE_TEST_SUITE_P(
    Values, BrokenRule,
    ::testing::Values(BrokenCase{"ZeroSpeed", R"("speed": 0)", "Tuned.speed: must be greater than 0, got 0"},
                      BrokenCase{"NegativeSpeed", R"("speed": -2.5)", "Tuned.speed: must be greater than 0"},
                      BrokenCase{"NoLaps", R"("laps": 0)", "Tuned.laps: must be at least 1, got 0"},
                      BrokenCase{"OneBadEntry", R"("targets": [3, 0, 5])",
                                 "Tuned.targets: [1] must be at least 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldRulesTest, AnOverrideIsHeldToTheSameRule) {
  // The file sets no speed and the default of 30 would pass, so the zero can come from the
  // override alone.
  std::ofstream(dir / "tuned.json") << R"({"name": "Root", "components": [{"type": "Tuned"}]})";
  library = std::make_unique<TemplateLibrary>(dir, registry);
  // Overrides are handed over before Load, since the values are applied and checked while the file
  // is loaded.
  library->SetOverrides({{"Tuned", "speed", 0.0}});
  try {
    library->Load("tuned.json");
    FAIL() << "a zero speed was let through --set";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Tuned.speed: must be greater than 0"), std::string::npos)
        << e.what();
  }
}

// A rule over several fields: one time for every gate, whichever order the data gives them in.
class Course : public Component {
 public:
  static constexpr const char* kTypeName = "Course";
  // The first argument of Check names the field to blame, and the thrown text holds just the
  // reason. The file, the object path and "Course.times" are put in front of it by the time it
  // arrives as a DataError.
  static void Describe(FieldBuilder<Course>& f) {
    f.Field("times", &Course::times).Field("gates", &Course::gates).Check("times", [](const Course& c) {
      // Only a shortfall throws: 2 times for 4 gates fail, while 3 times for 2 gates pass. The
      // cast keeps the comparison between unsigned values.
      if (c.times.size() < static_cast<size_t>(c.gates))
        throw FieldError("needs a time for each of the " + std::to_string(c.gates) + " gates, has " +
                         std::to_string(c.times.size()));
    });
  }
  // One time for the one default gate, so the untouched defaults pass the check.
  std::vector<int> times{10};
  int gates = 1;
};

struct CheckCase {
  const char* name;
  const char* fields;  // the Course of the child "Root/Track"
  // Applied on top of the file's values, so the check must judge the result of both.
  std::vector<FieldOverrideSpec> overrides;
  const char* error;  // empty: accepted
};

// Tests list their case by name.
inline void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class WholeObjectCheck : public FieldRulesTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(WholeObjectCheck, HoldsOnceTheDataIsComplete) {
  const CheckCase& c = GetParam();
  // Added to the fixture's registry before the library is built and the file names the type.
  registry.Register<Course>();
  // The component sits on a child, so the error has to give the path "Root/Track" and not just the
  // root's name.
  std::ofstream(dir / "course.json") << R"({"name": "Root", "children": [{"name": "Track",
      "components": [{"type": "Course", )" + std::string(c.fields) +
                                            "}]}]}";
  library = std::make_unique<TemplateLibrary>(dir, registry);
  library->SetOverrides(c.overrides);
  try {
    library->Load("course.json");
    // Reached only when the load went through, so it fails for a case that expects an error.
    EXPECT_STREQ(c.error, "") << "accepted " << c.fields;
  } catch (const DataError& e) {
    // Stops on an unexpected error first; an empty text would otherwise be found in a message that
    // merely has the right prefix.
    ASSERT_STRNE(c.error, "") << e.what();
    EXPECT_NE(std::string(e.what()).find(std::string("course.json: Root/Track: Course.times: ") + c.error),
              std::string::npos)
        << e.what();
  }
}

// The first two cases give the same data in both orders and must fail alike, so the check cannot
// run as soon as one field is read. In OverriddenBackInRange the file alone is wrong, 5 gates for
// 1 time, and the override to 1 gate makes it valid, which requires the check to run after the
// overrides.
INSTANTIATE_TEST_SUITE_P(
    Orders, WholeObjectCheck,
    ::testing::Values(
        CheckCase{"CountFirst", R"("gates": 3, "times": [1, 2])", {}, "needs a time for each of the 3"},
        CheckCase{"ListFirst", R"("times": [1, 2], "gates": 3)", {}, "needs a time for each of the 3"},
        CheckCase{"Enough", R"("times": [1, 2, 3], "gates": 3)", {}, ""},
        CheckCase{"Defaults", R"("times": [10])", {}, ""},
        CheckCase{"OverriddenPastTheList",
                  R"("times": [1, 2])",
                  {{"Course", "gates", 4}},
                  "needs a time for each of the 4 gates, has 2"},
        CheckCase{"OverriddenBackInRange", R"("gates": 5, "times": [1])", {{"Course", "gates", 1}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
