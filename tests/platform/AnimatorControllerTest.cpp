/*
 * These tests pin down how a controller's JSON becomes a controller object and which error text a
 * bad one gives. The first group hands JSON straight to the reader. The second goes through the
 * library, which adds files on disk, keeping what was loaded, and checking a whole folder. Two
 * helpers turn a thrown DataError into its text, so a message can be compared word for word.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "StorageTestDir.hpp"
#include "platform/animation/AnimationLibrary.hpp"
#include "platform/animation/AnimatorControllerReader.hpp"
#include "platform/data/DataError.hpp"

namespace platform {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Returns the reader's error text, or a marker that matches no expected message, so input that
// parses by mistake fails the comparison. Only DataError is caught: text that is not JSON at all
// makes json::parse throw its own exception type, so the cases have to be well-formed JSON.
std::string ErrorOf(const std::string& text, const std::string& file = "animation/test.json") {
  try {
    AnimatorControllerReader::Parse(json::parse(text), file);
  } catch (const DataError& e) {
    return e.what();
  }
  return "(no error)";
}

// States are referred to by their position in the file: here throw is 0, idle is 1 and aim is 2,
// and the numbers expected below are these positions. Reordering the states means changing them.
TEST(AnimatorControllerReaderTest, ReadsStatesEventsExitsAndTransitions) {
  // The input avoids values that would pass by accident. The entry is the second state, so it
  // differs from the default of 0, the events are listed latest first, and "throw" names "idle"
  // before that state has been defined.
  auto controller = AnimatorControllerReader::Parse(json::parse(R"({
    "entry": "idle", "crossfade": 0.2,
    "states": [
      { "name": "throw", "clip": "throw_r", "length": 0.8, "next": "idle", "nextCrossfade": 0.05,
        "events": [ { "time": 0.9, "call": "Late" }, { "time": 0.45, "call": "ThrowFrisbee" } ] },
      { "name": "idle", "length": 2, "loop": true },
      { "name": "aim", "length": 1, "loop": true }
    ],
    "transitions": [
      { "trigger": "throw", "from": ["aim", "idle"], "to": "throw", "crossfade": 0 },
      { "trigger": "aim", "from": "idle", "to": "aim" },
      { "trigger": "sad", "to": "idle" }
    ] })"),
                                                    "animation/figure.json");
  EXPECT_EQ(controller->File(), "animation/figure.json");
  // An assertion that stops the test, because the lines below index into the states.
  ASSERT_EQ(controller->States().size(), 3u);
  EXPECT_EQ(controller->Entry(), 1);

  const auto& toss = controller->State(0);
  EXPECT_EQ(toss.clip, "throw_r");
  EXPECT_FLOAT_EQ(toss.length, 0.8f);
  EXPECT_FALSE(toss.loop);
  EXPECT_EQ(toss.next, 1);
  EXPECT_FLOAT_EQ(toss.nextCrossfade, 0.05f);
  ASSERT_EQ(toss.events.size(), 2u);  // sorted by time, whatever the order in the file
  EXPECT_EQ(toss.events[0].call, "ThrowFrisbee");
  EXPECT_FLOAT_EQ(toss.events[0].time, 0.45f);
  EXPECT_EQ(toss.events[1].call, "Late");

  const auto& idle = controller->State(1);
  EXPECT_EQ(idle.clip, "idle");  // the state's own name when no clip is given
  EXPECT_TRUE(idle.loop);
  // No next state is -1, since 0 is the position of a real state.
  EXPECT_EQ(idle.next, -1);

  // The second argument is the position of the state being left. The trigger "throw" lists aim (2)
  // and idle (1) in "from", so it is found from 2.
  const auto* fromAim = controller->FindTransition("throw", 2);
  ASSERT_NE(fromAim, nullptr);
  EXPECT_EQ(fromAim->to, 0);
  // A crossfade written as 0 has to stay 0 and not be taken for a missing one, which would give
  // the file's 0.2.
  EXPECT_FLOAT_EQ(fromAim->crossfade, 0.0f);
  EXPECT_EQ(controller->FindTransition("throw", 0), nullptr);  // not listed in "from"
  // Here "from" is a single name, not an array. It allows only idle (1), so nothing is found from
  // aim (2).
  EXPECT_EQ(controller->FindTransition("aim", 2), nullptr);
  const auto* sad = controller->FindTransition("sad", 0);  // no "from": out of every state
  ASSERT_NE(sad, nullptr);
  EXPECT_FLOAT_EQ(sad->crossfade, 0.2f);  // the file's default
  EXPECT_TRUE(controller->UsesTrigger("aim"));
  // "idle" names a state and is the target of a transition, but no transition has it as its
  // trigger.
  EXPECT_FALSE(controller->UsesTrigger("idle"));
}

// Neither "entry" nor any crossfade is given at any level, so the built-in values show through,
// both for the fade into "next" and for the transition.
TEST(AnimatorControllerReaderTest, DefaultsToTheFirstStateAndATenthOfASecondCrossfade) {
  auto controller = AnimatorControllerReader::Parse(
      json::parse(R"({ "states": [ { "name": "a", "length": 1, "next": "b" }, { "name": "b", "length": 1 } ],
                       "transitions": [ { "trigger": "t", "to": "a" } ] })"),
      "x.json");
  EXPECT_EQ(controller->Entry(), 0);
  EXPECT_FLOAT_EQ(controller->State(0).nextCrossfade, 0.1f);
  EXPECT_FLOAT_EQ(controller->Transitions()[0].crossfade, 0.1f);
}

// One faulty controller and the error it must give. The text is valid JSON whose content breaks a
// rule of the format.
struct BadController {
  const char* text;
  const char* message;  // the whole error, after the file name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing case would be shown as raw bytes.
inline void PrintTo(const BadController& c, std::ostream* os) {
  *os << c.message;
}

class AnimatorControllerErrorTest : public ::testing::TestWithParam<BadController> {};

// The whole message is compared, not a part of it. The prefix is the default file name of ErrorOf,
// so the two have to change together.
TEST_P(AnimatorControllerErrorTest, NamesTheFileAndTheField) {
  EXPECT_EQ(ErrorOf(GetParam().text), std::string("animation/test.json: ") + GetParam().message);
}

// Each case holds a single fault, so the expected message does not depend on the order of the
// checks. The path in a message counts from 0 and adds the state's name once it is known: a
// missing name gives states[0].name, a missing length states[0] (idle).length. For "from": ["t",
// "u"] with only t defined, the fault is at from[1]. Of two states with the same name, the second
// is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrorTest,
    ::testing::Values(
        BadController{R"([])", "a controller is an object with a \"states\" array, got an array"},
        BadController{R"({})", "states: missing"},
        BadController{R"({ "states": [] })", "states: expected an array of at least one state"},
        BadController{R"({ "states": [ 3 ] })", "states[0]: expected an object, got a number"},
        BadController{R"({ "states": [ { "length": 1 } ] })", "states[0].name: missing"},
        BadController{R"({ "states": [ { "name": "", "length": 1 } ] })",
                      "states[0].name: expected a name, got an empty string"},
        BadController{R"({ "states": [ { "name": "a", "length": 1 }, { "name": "a", "length": 2 } ] })",
                      "states[1].name: a second state named \"a\""},
        BadController{R"({ "states": [ { "name": "idle" } ] })", "states[0] (idle).length: missing"},
        BadController{R"({ "states": [ { "name": "idle", "length": 0 } ] })",
                      "states[0] (idle).length: expected more than 0 seconds, got 0"},
        BadController{R"({ "states": [ { "name": "idle", "length": "1s" } ] })",
                      "states[0] (idle).length: expected seconds as a number, got a string"},
        BadController{R"({ "states": [ { "name": "idle", "length": 1, "lenght": 1 } ] })",
                      "states[0] (idle).lenght: unknown field"},
        BadController{R"({ "states": [ { "name": "idle", "length": 1, "loop": 1 } ] })",
                      "states[0] (idle).loop: expected true or false, got a number"},
        BadController{
            R"({ "states": [ { "name": "t", "length": 1, "events": [ { "time": 1.5, "call": "X" } ] } ] })",
            "states[0] (t).events[0].time: expected a fraction of the clip from 0 to 1, got 1.5"},
        BadController{
            R"({ "states": [ { "name": "t", "length": 1, "events": [ { "time": -0.1, "call": "X" } ] } ] })",
            "states[0] (t).events[0].time: expected a fraction of the clip from 0 to 1, got -0.1"},
        BadController{
            R"({ "states": [ { "name": "t", "length": 1, "events": [ { "time": "half", "call": "X" } ] } ] })",
            "states[0] (t).events[0].time: expected a number, got a string"},
        BadController{R"({ "states": [ { "name": "t", "length": 1, "events": [ { "time": 0.5 } ] } ] })",
                      "states[0] (t).events[0].call: missing"},
        BadController{
            R"({ "states": [ { "name": "t", "length": 1, "events": [ { "time": 0.5, "call": "X", "at": 1 } ] } ] })",
            "states[0] (t).events[0].at: unknown field"},
        BadController{R"({ "states": [ { "name": "t", "length": 1, "events": { "time": 0.5 } } ] })",
                      "states[0] (t).events: expected an array, got an object"},
        BadController{R"({ "states": [ { "name": "t", "length": 1, "next": "run" } ] })",
                      "states[0] (t).next: there is no state named \"run\""},
        BadController{R"({ "states": [ { "name": "t", "length": 1, "loop": true, "next": "t" } ] })",
                      "states[0] (t).next: a looping state never ends, so it has no next state"},
        BadController{R"({ "states": [ { "name": "t", "length": 1, "nextCrossfade": 0.1 } ] })",
                      "states[0] (t).nextCrossfade: there is no \"next\" state to fade into"},
        BadController{R"({ "states": [ { "name": "t", "length": 1 } ], "entry": "idle" })",
                      "entry: there is no state named \"idle\""},
        BadController{R"({ "states": [ { "name": "t", "length": 1 } ], "crossfade": -1 })",
                      "crossfade: expected 0 or more seconds, got -1"},
        BadController{R"({ "states": [ { "name": "t", "length": 1 } ], "transition": [] })",
                      "transition: unknown field"},
        BadController{R"({ "states": [ { "name": "t", "length": 1 } ], "transitions": [ { "to": "t" } ] })",
                      "transitions[0].trigger: missing"},
        BadController{
            R"({ "states": [ { "name": "t", "length": 1 } ], "transitions": [ { "trigger": "", "to": "t" } ] })",
            "transitions[0].trigger: expected a name, got an empty string"},
        BadController{
            R"({ "states": [ { "name": "t", "length": 1 } ], "transitions": [ { "trigger": "go", "to": "nowhere" } ] })",
            "transitions[0].to: there is no state named \"nowhere\""},
        BadController{R"({ "states": [ { "name": "t", "length": 1 } ],
                           "transitions": [ { "trigger": "go", "from": ["t", "u"], "to": "t" } ] })",
                      "transitions[0].from[1]: there is no state named \"u\""},
        BadController{R"({ "states": [ { "name": "t", "length": 1 } ],
                           "transitions": [ { "trigger": "go", "from": [], "to": "t" } ] })",
                      "transitions[0].from: names no state (leave \"from\" out for every state)"},
        BadController{R"({ "states": [ { "name": "t", "length": 1 } ],
                           "transitions": [ { "trigger": "go", "to": "t", "crossfade": "fast" } ] })",
                      "transitions[0].crossfade: expected seconds as a number, got a string"}));

class AnimationLibraryTest : public StorageTestDir {
 protected:
  // This override replaces the base's SetUp, so that one has to be called by hand, before root is
  // used. The subfolder is made here because std::ofstream does not create missing folders.
  void SetUp() override {
    StorageTestDir::SetUp();
    std::filesystem::create_directories(root / "animation");
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the library reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
  // Takes the library by reference, so one test can try several bad names on the same instance,
  // each after an earlier failure.
  std::string LoadError(AnimationLibrary& library, const std::string& file) {
    try {
      library.Load(file);
    } catch (const DataError& e) {
      return e.what();
    }
    return "(no error)";
  }
};

TEST_F(AnimationLibraryTest, LoadsAFileOnceByItsNameInTheDataFolder) {
  Write("animation/figure.json", R"({ "states": [ { "name": "idle", "length": 1, "loop": true } ] })");
  AnimationLibrary library(root);
  auto first = library.Load("animation/figure.json");
  EXPECT_EQ(first->File(), "animation/figure.json");
  EXPECT_EQ(first->State(0).name, "idle");
  // With the file gone, a second read from disk could not succeed, so the next load has to return
  // the kept controller.
  std::filesystem::remove(root / "animation/figure.json");
  EXPECT_EQ(library.Load("animation/figure.json"), first);  // kept, not read again
}

TEST_F(AnimationLibraryTest, FileErrorsNameTheFile) {
  Write("animation/broken.json", R"({ "states": [ { "name": "idle", "length": 1, )");
  Write("animation/wrong.json", R"({ "states": [ { "name": "idle", "length": -2 } ] })");
  AnimationLibrary library(root);
  // Only the start is compared here and for the missing file, which leaves the rest of the message
  // free.
  EXPECT_THAT(LoadError(library, "animation/broken.json"),
              StartsWith("animation/broken.json: not valid JSON"));
  EXPECT_THAT(LoadError(library, "animation/missing.json"),
              StartsWith("animation/missing.json: cannot read"));
  EXPECT_EQ(LoadError(library, "animation/wrong.json"),
            "animation/wrong.json: states[0] (idle).length: expected more than 0 seconds, got -2");
  // A name that climbs out of the data folder gets its own message, distinct from the "cannot
  // read" of a missing file.
  EXPECT_EQ(LoadError(library, "../secret.json"),
            "../secret.json: animator controllers are named relative to the data folder");
  EXPECT_EQ(LoadError(library, ""), "an animator controller needs a file name");
  // A library built without a folder has no disk to turn to, so a name that was never added is an
  // error.
  AnimationLibrary memoryOnly;
  EXPECT_EQ(LoadError(memoryOnly, "animation/figure.json"),
            "animation/figure.json: no such animator controller");
}

TEST_F(AnimationLibraryTest, LoadFolderChecksEveryControllerAtOnce) {
  Write("animation/a.json", R"({ "states": [ { "name": "idle", "length": 1 } ] })");
  Write("animation/b.json", R"({ "states": [ { "name": "idle", "length": 1 } ] })");
  Write("animation/notes.txt", "not a controller");
  AnimationLibrary library(root);
  // The count is 2 with three files present: the .txt file is passed over, not reported as bad
  // JSON.
  EXPECT_EQ(library.LoadFolder("animation"), 2u);

  Write("animation/c.json", R"({ "states": [ { "name": "idle", "length": 1, "next": "run" } ] })");
  // A new library, so nothing kept by the first one plays a part. The added file is valid JSON
  // with a link to a state that does not exist, which has to surface while loading.
  AnimationLibrary again(root);
  try {
    again.LoadFolder("animation");
    // Reached only if the load did not throw. Without it the test would pass with no error raised.
    ADD_FAILURE() << "a broken controller in the folder must stop the load";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(),
                HasSubstr("animation/c.json: states[0] (idle).next: there is no state named \"run\""));
  }
  EXPECT_THROW(again.LoadFolder("sounds"), DataError);
}

TEST_F(AnimationLibraryTest, AddKeepsACheckedControllerUnderItsName) {
  AnimationLibrary library;
  auto added =
      library.Add("animation/inline.json", json::parse(R"({ "states": [ { "name": "a", "length": 1 } ] })"));
  // This library has no folder, so the load can only be answered by what was added.
  EXPECT_EQ(library.Load("animation/inline.json"), added);
  // Add checks the content at once, so a bad controller fails here and not at a later load.
  EXPECT_THROW(library.Add("animation/bad.json", json::parse(R"({ "states": 1 })")), DataError);
}

}  // namespace
}  // namespace platform
