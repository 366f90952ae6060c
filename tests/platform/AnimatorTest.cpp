/*
 * Drives an Animator through whole engine frames and checks which state it is in, how it blends
 * and which events it calls on the components beside it. The fixture gives an engine a library
 * holding one controller, puts a listener and an animator on one object, and the tests then play
 * states or set triggers before running frames. Events come back through the listener, stamped
 * with their frame, and errors through the parsed trace. The animator reads its controller when it
 * wakes, so the library and the controller field must be set by then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/HeadlessFrame.hpp"
#include "platform/animation/AnimationComponents.hpp"
#include "platform/animation/AnimationLibrary.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Heard = std::vector<std::string>;

constexpr const char* kFigure = R"({
  "entry": "idle",
  "crossfade": 0.1,
  "states": [
    { "name": "idle", "length": 2, "loop": true },
    { "name": "aim", "length": 1, "loop": true },
    { "name": "throw", "clip": "throw_right", "length": 1, "events": [ { "time": 0.4, "call": "Release" } ],
      "next": "idle" },
    { "name": "catch", "length": 0.5, "events": [ { "time": 1, "call": "Land" } ], "next": "idle",
      "nextCrossfade": 0 },
    { "name": "jog", "length": 0.5, "loop": true,
      "events": [ { "time": 0, "call": "StepLeft" }, { "time": 0.5, "call": "StepRight" } ] },
    { "name": "double", "length": 1, "events": [ { "time": 0.5, "call": "Release" }, { "time": 0.5, "call": "Land" } ] },
    { "name": "mystery", "length": 0.25, "loop": true, "events": [ { "time": 0.5, "call": "NobodyListens" } ] },
    { "name": "sad", "length": 1 },
    { "name": "happy", "length": 1 }
  ],
  "transitions": [
    { "trigger": "aim", "from": "idle", "to": "aim" },
    { "trigger": "throw", "from": ["aim"], "to": "throw" },
    { "trigger": "catch", "to": "catch" },
    { "trigger": "sad", "to": "sad", "crossfade": 0 },
    { "trigger": "happy", "to": "happy", "crossfade": 0 }
  ] })";

// Writes "Operation@frame" (frames counted from 1) for every animation event it receives.
class Listener : public Component {
 public:
  static constexpr const char* kTypeName = "TestAnimationListener";
  static void Describe(FieldBuilder<Listener>& f) {
    // The names given here are what the "call" strings in the controller are matched against.
    // "NobodyListens" is left out on purpose, because one test needs an event that finds no
    // operation.
    f.Operation("Release", &Listener::Release)
        .Operation("Land", &Listener::Land)
        .Operation("StepLeft", &Listener::StepLeft)
        .Operation("StepRight", &Listener::StepRight);
  }

  Heard heard;
  std::function<void(const std::string&)> then;  // runs after each event, inside the animator's call

  void Release() { Hear("Release"); }
  void Land() { Hear("Land"); }
  void StepLeft() { Hear("StepLeft"); }
  void StepRight() { Hear("StepRight"); }

 private:
  void Hear(const std::string& op) {
    // During a frame the count still excludes that frame, so one is added: an event in the very
    // first frame reads "@1".
    heard.push_back(op + "@" + std::to_string(GetEngine().GetTime().FrameCount() + 1));
    // Called after the entry is stored, so the event stays on record even if the callback changes
    // the state or restarts the animator.
    if (then) then(op);
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    engine.SetTrace(std::make_unique<Trace>(trace));
    auto library = std::make_shared<AnimationLibrary>();
    library->Add("animation/figure.json", json::parse(kFigure));
    engine.Provide(library);
    figure = &engine.GetScene().CreateObject("figure");
    listener = &figure->AddComponent<Listener>();
    animator = &AddAnimator(*figure);
  }

  // Switches the object off while the component is added, then puts back the state it had, so an
  // object that was already inactive stays inactive and its animator does not wake here.
  Animator& AddAnimator(Object& object, const std::string& controller = "animation/figure.json") {
    bool active = object.ActiveSelf();
    object.SetActive(false);  // so the field is set before the animator wakes
    auto& added = object.AddComponent<Animator>();
    added.controller = controller;
    object.SetActive(active);
    return added;
  }

  void RunFrames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
  }

  // Disabling and enabling drops the state, the running fade and the latched triggers. The
  // listener is left alone, so what it heard before the restart is still there afterwards.
  void Restart() {
    animator->SetEnabled(false);
    animator->SetEnabled(true);
  }

  // The error lines written so far.
  std::vector<std::string> Errors() const {
    // Each trace line is one JSON object, and a line that does not parse throws and fails the
    // test. Lines of other kinds or levels are skipped, so tests can compare the whole list of
    // errors.
    std::vector<std::string> errors;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
      auto event = json::parse(line);
      if (event["ev"] == "log" && event["level"] == "error") errors.push_back(event["text"]);
    }
    return errors;
  }

  // Declared before the engine so that it is destroyed after it: the engine owns a Trace that
  // writes into this stream.
  std::ostringstream trace;
  Engine engine;
  Object* figure = nullptr;
  Listener* listener = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheEntryStateAtTimeZero) {
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_EQ(animator->CurrentClip(), "idle");
  EXPECT_DOUBLE_EQ(animator->StateTime(), 0.0);
  EXPECT_EQ(animator->PreviousState(), "");
  EXPECT_FLOAT_EQ(animator->BlendWeight(), 1.0f);
  RunFrames(30);
  // 30 frames of 1/60 s make 0.5 s, which is a quarter of the two-second "idle".
  EXPECT_NEAR(animator->StateTime(), 0.5, 1e-6);
  EXPECT_NEAR(animator->NormalizedTime(), 0.25, 1e-6);
}

struct EventTiming {
  float timeScale;
  float speed;
  int frame;  // the frame the 40 % event fires in; 0: never
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in a failure
// instead of dumping the bytes of the struct.
inline void PrintTo(const EventTiming& c, std::ostream* os) {
  *os << "time scale " << c.timeScale << ", speed " << c.speed;
}

class AnimatorEventTimingTest : public AnimatorTest, public ::testing::WithParamInterface<EventTiming> {};

TEST_P(AnimatorEventTimingTest, AnEventAtFortyPercentOfAOneSecondClipFiresOnceWhenItsTimeIsReached) {
  engine.GetTime().SetTimeScale(GetParam().timeScale);
  animator->speed = GetParam().speed;
  // Play enters the state directly, so the test need not go through "aim", the one state the
  // "throw" trigger leaves from.
  ASSERT_TRUE(animator->Play("throw"));
  if (GetParam().frame == 0) {
    RunFrames(300);
    EXPECT_THAT(listener->heard, ElementsAre());
    return;
  }
  // Stops one frame short of the expected one, so an event that fires too early is caught as well
  // as one that is late.
  RunFrames(GetParam().frame - 1);
  EXPECT_THAT(listener->heard, ElementsAre());
  RunFrames(1);
  EXPECT_THAT(listener->heard, ElementsAre("Release@" + std::to_string(GetParam().frame)));
  // Long enough for the slowest case too: at scale 0.3, 300 frames are 1.5 s of animation, and the
  // throw has 0.6 s left.
  RunFrames(300);  // the clip ends, fades into idle, idle loops: no second release
  EXPECT_EQ(listener->heard.size(), 1u);
  EXPECT_EQ(animator->CurrentState(), "idle");
}

// In the 0.3 case 80 steps of just under 0.005 s add up to slightly less than 0.4 s, yet frame 80
// is expected, so the comparison with an event's time has to allow for rounding.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorEventTimingTest,
                         ::testing::Values(EventTiming{1.0f, 1.0f, 24},  // 0.4 s
                                           EventTiming{0.5f, 1.0f, 48},  // 0.8 s of real time
                                           EventTiming{2.0f, 1.0f, 12},  // 0.2 s of real time
                                           EventTiming{1.0f, 2.0f, 12},  // played twice as fast
                                           EventTiming{0.3f, 1.0f,
                                                       80},             // frame times a hair short of 1/200 s
                                           EventTiming{0.0f, 1.0f, 0},  // time stopped
                                           EventTiming{1.0f, 0.0f, 0},  // speed 0 holds the pose
                                           EventTiming{1.0f, -1.0f, 0}));  // no playing backwards

TEST_F(AnimatorTest, ALoopFiresItsEventsAgainOnEveryPass) {
  animator->Play("jog");  // 0.5 s: a step at the start and one half-way
  // A pass takes 30 frames. The event at 0 fires in the frame that starts the state, and again in
  // frames 30 and 60, where the end of one pass is the start of the next.
  RunFrames(60);
  EXPECT_THAT(listener->heard,
              ElementsAre("StepLeft@1", "StepRight@15", "StepLeft@30", "StepRight@45", "StepLeft@60"));
}

TEST_F(AnimatorTest, AFrameLongerThanTheClipPlaysEveryPassItCovers) {
  animator->Play("jog");
  animator->speed = 4.0f;
  // 1.33 s holds two whole passes and 0.33 s of a third, which is already past that pass's mark at
  // 0.25 s. That makes three of each step, all in frame 1, with the state time left at 0.33 s.
  engine.RunFrame(1.0 / 3.0);  // 1.33 s of a 0.5 s loop
  EXPECT_THAT(listener->heard, ElementsAre("StepLeft@1", "StepRight@1", "StepLeft@1", "StepRight@1",
                                           "StepLeft@1", "StepRight@1"));
  EXPECT_NEAR(animator->StateTime(), 1.0 / 3.0 * 4.0 - 1.0, 1e-5);
}

TEST_F(AnimatorTest, AClipWithANextStateGoesOnAtItsEndCarryingTheRestOfTheFrame) {
  animator->Play("catch");  // 0.5 s, "Land" at its very end, then idle without a crossfade
  RunFrames(29);
  EXPECT_EQ(animator->CurrentState(), "catch");
  EXPECT_THAT(listener->heard, ElementsAre());
  // The last frame does two things in order: it fires the event at the end of the clip, then moves
  // to "idle". With a crossfade of 0 there is nothing to fade, so the previous state is empty at
  // once.
  RunFrames(1);
  EXPECT_THAT(listener->heard, ElementsAre("Land@30"));
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_EQ(animator->PreviousState(), "");

  animator->Play("catch");
  engine.RunFrame(0.3);
  // The two frames cover 0.6 s of a 0.5 s clip, and the 0.1 s left over is spent in "idle" rather
  // than lost.
  engine.RunFrame(0.3);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_NEAR(animator->StateTime(), 0.1, 1e-5);
}

TEST_F(AnimatorTest, AClipWithoutANextStateHoldsItsLastFrame) {
  animator->Play("sad");
  // Two seconds on a one-second clip: the time is clamped, which is why the normalized time can be
  // compared with exactly 1.
  RunFrames(120);
  EXPECT_EQ(animator->CurrentState(), "sad");
  EXPECT_DOUBLE_EQ(animator->NormalizedTime(), 1.0);
}

TEST_F(AnimatorTest, ATriggerStaysLatchedUntilATransitionTakesIt) {
  animator->SetTrigger("throw");  // only leaves "aim"
  RunFrames(30);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_TRUE(animator->IsTriggerSet("throw"));

  animator->SetTrigger("aim");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), "aim");
  EXPECT_TRUE(animator->IsTriggerSet("throw"));
  RunFrames(1);  // now the latched trigger has a way out
  EXPECT_EQ(animator->CurrentState(), "throw");
  EXPECT_FALSE(animator->IsTriggerSet("throw"));
  RunFrames(120);  // taken once: the throw plays once and the figure stays idle
  EXPECT_EQ(listener->heard.size(), 1u);
  EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(AnimatorTest, SettingALatchedTriggerAgainDoesNotQueueItTwice) {
  animator->SetTrigger("sad");
  animator->SetTrigger("sad");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), "sad");
  // Taking the trigger cleared it. Had the second call been counted, the next frame would leave
  // "idle" for "sad" again.
  animator->Play("idle");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(AnimatorTest, ResetTriggerForgetsALatchedTrigger) {
  animator->SetTrigger("throw");
  animator->SetTrigger("sad");
  // Clears just the named trigger. "throw" stays latched, although nothing can take it from
  // "idle".
  animator->ResetTrigger("sad");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_FALSE(animator->IsTriggerSet("sad"));
  EXPECT_TRUE(animator->IsTriggerSet("throw"));
}

struct TriggerPair {
  const char* first;
  const char* second;
};

inline void PrintTo(const TriggerPair& c, std::ostream* os) {
  *os << c.first << " then " << c.second;
}

class AnimatorTriggerOrderTest : public AnimatorTest, public ::testing::WithParamInterface<TriggerPair> {};

// One transition is taken per frame, so the second trigger waits for the next. The order of
// setting decides, not the order of the transitions in the controller: "happy" then "sad" goes to
// "happy" first although "sad" is listed before it.
TEST_P(AnimatorTriggerOrderTest, TwoTriggersSetInOneFrameBothFireInOrder) {
  animator->SetTrigger(GetParam().first);
  animator->SetTrigger(GetParam().second);
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), GetParam().first);
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), GetParam().second);
  EXPECT_FALSE(animator->IsTriggerSet(GetParam().first));
  EXPECT_FALSE(animator->IsTriggerSet(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTriggerOrderTest,
                         ::testing::Values(TriggerPair{"sad", "happy"}, TriggerPair{"happy", "sad"},
                                           TriggerPair{"aim", "throw"}));

// The frame that takes a transition already plays the new state, so frames 2 to 25 give the throw
// its 24 frames.
TEST_F(AnimatorTest, AThrowTriggeredTogetherWithItsAimReleasesOnTime) {
  animator->SetTrigger("aim");
  animator->SetTrigger("throw");
  RunFrames(30);
  // aim in frame 1, throw entered in frame 2 and 0.4 s of it played after frame 25
  EXPECT_THAT(listener->heard, ElementsAre("Release@25"));
}

TEST_F(AnimatorTest, DisableAndEnableRestartsFromTheEntryStateWithNoTriggers) {
  animator->SetTrigger("aim");
  RunFrames(1);
  animator->SetTrigger("throw");
  RunFrames(1);
  animator->SetTrigger("aim");  // latched: no way out of "throw"
  // The 0.1 s crossfade lasts six frames and the throw has had four by now, so the restart has
  // both a fade and a latched trigger to clear.
  RunFrames(3);                 // still fading out of "aim"
  ASSERT_EQ(animator->CurrentState(), "throw");
  ASSERT_EQ(animator->PreviousState(), "aim");

  Restart();
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_DOUBLE_EQ(animator->StateTime(), 0.0);
  EXPECT_FALSE(animator->IsTriggerSet("aim"));
  EXPECT_EQ(animator->PreviousState(), "");
  EXPECT_FLOAT_EQ(animator->BlendWeight(), 1.0f);
  // Runs past frame 24 of a throw, where the release would come if any of the old state had
  // survived.
  RunFrames(30);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_THAT(listener->heard, ElementsAre());  // the interrupted throw never releases
}

TEST_F(AnimatorTest, ARestartFollowedByATriggerTakesItFromTheEntryState) {
  animator->Play("jog");
  RunFrames(5);
  Restart();
  animator->SetTrigger("catch");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), "catch");
  // "idle" and not "jog": the restart enters the entry state at once, without waiting for a frame,
  // so the fade starts from there.
  EXPECT_EQ(animator->PreviousState(), "idle");
}

TEST_F(AnimatorTest, AnEventFiresAgainAfterTheStateIsPlayedAgain) {
  animator->Play("throw");
  RunFrames(30);
  Restart();
  animator->Play("throw");
  RunFrames(30);
  // Frame numbers run on across the restart: the second throw starts after frame 30 and releases
  // 24 frames later, in frame 54.
  EXPECT_THAT(listener->heard, ElementsAre("Release@24", "Release@54"));
}

TEST_F(AnimatorTest, ATransitionFadesThePreviousStateOutOverItsCrossfade) {
  animator->SetTrigger("aim");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), "aim");
  EXPECT_EQ(animator->PreviousState(), "idle");
  EXPECT_NEAR(animator->BlendWeight(), 1.0 / 6.0, 1e-4);  // one frame of a 0.1 s crossfade
  RunFrames(2);
  // Three frames are 0.05 s, half of the crossfade. The weight belongs to the state being faded
  // in, so it rises to 1.
  EXPECT_NEAR(animator->BlendWeight(), 0.5, 1e-4);
  EXPECT_NEAR(animator->PreviousNormalizedTime(), 3.0 / 60.0 / 2.0, 1e-5);  // the faded loop plays on
  RunFrames(3);
  EXPECT_EQ(animator->PreviousState(), "");
  EXPECT_FLOAT_EQ(animator->BlendWeight(), 1.0f);

  animator->SetTrigger("throw");
  // The throw is entered in the first of these frames and reaches its one-second end in the last,
  // so the fade into "idle" has only just begun. The clip name differs from the state name because
  // this state sets "clip".
  RunFrames(60);  // the throw ends and fades into idle at its last frame
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_EQ(animator->PreviousState(), "throw");
  EXPECT_EQ(animator->PreviousClip(), "throw_right");
  EXPECT_NEAR(animator->PreviousNormalizedTime(), 1.0, 1e-6);
}

TEST_F(AnimatorTest, EventsReachEveryEnabledComponentOfTheObjectOnly) {
  auto& second = figure->AddComponent<Listener>();
  auto& disabled = figure->AddComponent<Listener>();
  // A disabled listener and one on a child object must both be passed over. The event still
  // reached somebody, so no error is expected either.
  disabled.SetEnabled(false);
  auto& child = engine.GetScene().CreateObject("hand", figure);
  auto& childListener = child.AddComponent<Listener>();
  animator->Play("throw");
  RunFrames(30);
  EXPECT_THAT(listener->heard, ElementsAre("Release@24"));
  EXPECT_THAT(second.heard, ElementsAre("Release@24"));
  EXPECT_THAT(disabled.heard, ElementsAre());
  EXPECT_THAT(childListener.heard, ElementsAre());
  EXPECT_THAT(Errors(), ElementsAre());
}

TEST_F(AnimatorTest, EventsAtTheSameMarkFireInTheirOrder) {
  animator->Play("double");
  RunFrames(30);
  EXPECT_THAT(listener->heard, ElementsAre("Release@30", "Land@30"));
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsThePassItCameFrom) {
  // The callback would run again on the first step of "jog". Frame 30 ends before that: the new
  // state stays at time 0 and its own event at 0 has not fired yet.
  listener->then = [&](const std::string&) { animator->Play("jog"); };
  animator->Play("double");
  RunFrames(30);
  EXPECT_THAT(listener->heard, ElementsAre("Release@30"));  // not the "Land" beside it
  EXPECT_EQ(animator->CurrentState(), "jog");
  EXPECT_DOUBLE_EQ(animator->StateTime(), 0.0);
}

TEST_F(AnimatorTest, AnEventThatRestartsTheAnimatorLeavesItInTheEntryState) {
  listener->then = [&](const std::string& op) {
    if (op == "Release") Restart();
  };
  animator->Play("double");
  // One frame more than the event needs, so a "Land" carried over to the next frame would also
  // show.
  RunFrames(31);
  EXPECT_THAT(listener->heard, ElementsAre("Release@30"));
  EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(AnimatorTest, ATriggerSetByAnEventIsTakenOnTheNextFrame) {
  listener->then = [&](const std::string&) { animator->SetTrigger("happy"); };
  animator->Play("throw");
  // The release sets the trigger in frame 24, after that frame's transitions were decided, so
  // "happy" is entered in frame 25.
  RunFrames(24);
  EXPECT_EQ(animator->CurrentState(), "throw");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), "happy");
}

TEST_F(AnimatorTest, AnEventNoComponentListensForIsReportedOnce) {
  animator->Play("mystery");  // a 0.25 s loop
  // Four passes of the loop miss their listener, but the same event of the same state is reported
  // a single time.
  RunFrames(60);
  EXPECT_THAT(Errors(),
              ElementsAre("Animator on figure (animation/figure.json): the event \"NobodyListens\" of state "
                          "\"mystery\" reaches no enabled component with that operation"));
}

TEST_F(AnimatorTest, UnknownTriggersAndStatesAreReportedAndChangeNothing) {
  animator->SetTrigger("fly");
  // The repeat adds no second error. The failed Play has its own message, so two lines are
  // expected in all.
  animator->SetTrigger("fly");
  EXPECT_FALSE(animator->IsTriggerSet("fly"));
  EXPECT_FALSE(animator->Play("fly"));
  RunFrames(1);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_THAT(Errors(),
              ElementsAre("Animator on figure (animation/figure.json): no transition takes trigger \"fly\"",
                          "Animator on figure (animation/figure.json): no state \"fly\" to play"));
}

TEST_F(AnimatorTest, WithoutALibraryTheAnimatorSaysSoAndStaysStill) {
  Engine bare;
  std::ostringstream out;
  bare.SetTrace(std::make_unique<Trace>(out));
  auto& object = bare.GetScene().CreateObject("lonely");
  auto& lonely = AddAnimator(object);
  lonely.SetTrigger("aim");
  EXPECT_FALSE(lonely.Play("idle"));
  bare.RunFrame(kFrame);
  EXPECT_EQ(lonely.CurrentState(), "");
  // The text is compared with the raw JSON line, in which the quotes of the message are escaped,
  // hence the backslashes here.
  EXPECT_THAT(out.str(),
              HasSubstr("Animator on lonely: no animation library to load \\\"animation/figure.json\\\""));
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerIsInert) {
  auto& object = engine.GetScene().CreateObject("plain");
  // An empty controller name is allowed: unlike a missing library or file it gives no error, and
  // triggers are ignored quietly.
  auto& plain = AddAnimator(object, "");
  plain.SetTrigger("aim");
  RunFrames(2);
  EXPECT_EQ(plain.CurrentState(), "");
  EXPECT_THAT(Errors(), ElementsAre());
}

TEST_F(AnimatorTest, AMissingControllerFileIsADataError) {
  auto& object = engine.GetScene().CreateObject("broken");
  object.SetActive(false);
  // Set up by hand instead of with AddAnimator, so that the waking, which is what throws, happens
  // inside the try block.
  object.AddComponent<Animator>().controller = "animation/nothing.json";
  try {
    object.SetActive(true);
    ADD_FAILURE() << "waking an animator with a missing controller must fail";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("animation/nothing.json: no such animator controller"));
  }
}

TEST_F(AnimatorTest, DesignerFieldsComeFromTemplateData) {
  ComponentRegistry registry;
  RegisterAnimationComponents(registry);
  // The registry resolves the "type" strings of the template, so both component kinds have to be
  // registered before the scene is built.
  registry.Register<Listener>();
  TemplateLibrary templates(std::filesystem::temp_directory_path(), registry);
  auto root = templates.BuildScene(json::parse(R"({ "objects": [ { "name": "runner", "components": [
      { "type": "TestAnimationListener" },
      { "type": "Animator", "controller": "animation/figure.json", "speed": 2 } ] } ] })"),
                                   "scene.json");
  engine.GetScene().InstantiateRoots(*root);
  Object* runner = engine.GetScene().Find("runner");
  ASSERT_NE(runner, nullptr);
  auto* made = runner->GetComponent<Animator>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->CurrentState(), "idle");
  made->Play("throw");
  // Speed 2 halves the 24 frames to the release, which shows that the field was applied as well as
  // the controller.
  RunFrames(12);
  EXPECT_THAT(runner->GetComponent<Listener>()->heard, ElementsAre("Release@12"));
}

}  // namespace
}  // namespace platform
