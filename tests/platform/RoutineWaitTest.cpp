/*
 * Checks in which frame, and at which point of that frame, each kind of wait lets a routine go on.
 * A host component and a render hook write marks for the phases of a frame into a timeline, and
 * the routines write their own notes between them, so one frame reads as an ordered list. The rig
 * runs one frame while it is built and then sets the timeline's origin, which makes the next frame
 * number 0. Most tests start their routine from the host's Update in frame 0, so that waits are
 * counted from a known point inside a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

// Everything that happens, as "<frame>:<what>", the frame counted from the one the test started in.
struct Timeline {
  const Time* time = nullptr;
  int64_t origin = 0;
  std::vector<std::string> entries;

  void Note(const std::string& what) {
    entries.push_back(std::to_string(time->FrameCount() - origin) + ":" + what);
  }
  // The entries of one frame, without their frame prefix.
  std::vector<std::string> Frame(int64_t frame) const {
    std::vector<std::string> out;
    // The colon in the prefix keeps frame 1 from taking in frame 10: "1:" does not begin
    // "10:Update".
    const std::string prefix = std::to_string(frame) + ":";
    for (auto& e : entries) {
      if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
    }
    return out;
  }
  int Count(const std::string& entry) const { return std::count(entries.begin(), entries.end(), entry); }
};

// Notes its own per-frame calls and runs `onUpdate` (once) from its Update.
class Host : public Component {
 public:
  explicit Host(Timeline& timeline) : timeline_(timeline) {}
  std::function<void(Host&)> onUpdate;
  Timeline& GetTimeline() { return timeline_; }

 protected:
  void FixedUpdate() override { timeline_.Note("Fixed"); }
  void Update() override {
    timeline_.Note("Update");
    // The action is moved out before it runs, so it fires once, and one that sets a new action for
    // the next Update does not have it wiped afterwards.
    if (auto action = std::exchange(onUpdate, nullptr)) action(*this);
  }
  void LateUpdate() override { timeline_.Note("Late"); }

 private:
  Timeline& timeline_;
};

// An engine stepping physics as the game does (0.015 s: one step a frame and two in every ninth),
// with a started host. Frame 0 of the timeline is the first frame after construction.
struct Rig {
  // The render hook captures this rig and the host keeps a reference to its timeline, so a rig
  // must stay where it was built.
  Rig() {
    // At 1/60 s a frame, nine frames last 0.15 s, which is ten steps. The constructor's own frame
    // counts as the first, so the double step falls in frame 7.
    engine.GetTime().SetFixedDeltaTime(0.015f);
    engine.SetRenderHook([this] { timeline.Note("Render"); });
    // Note reads the frame count through this pointer, so it has to be set before the first frame
    // runs.
    timeline.time = &engine.GetTime();
    host = &engine.GetScene().CreateObject("host").AddComponent<Host>(timeline);
    Frame();
    timeline.entries.clear();
    // Entries made between frames carry the number of the coming frame, so a routine started right
    // after construction also logs under 0.
    timeline.origin = engine.GetTime().FrameCount();
  }
  void Frame() { engine.RunFrame(Engine::kHeadlessFrameSeconds); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Starts `make`'s routine from the host's Update in frame 0.
  void StartInFirstUpdate(std::function<Routine(Host&)> make) {
    host->onUpdate = [this, make](Host& h) { handle = h.StartRoutine(make(h)); };
  }

  Timeline timeline;  // outlives the engine
  Engine engine;
  Host* host = nullptr;
  RoutineHandle handle;
};

using Entries = std::vector<std::string>;

template <class Wait>
Routine NoteAround(Timeline& t, Wait wait) {
  t.Note("before");
  co_await wait;
  t.Note("resumed");
}

TEST(RoutineWait, RunsAtOnceUpToItsFirstWait) {
  Rig r;
  RoutineHandle h = r.host->StartRoutine(NoteAround(r.timeline, NextFrame{}));
  EXPECT_EQ(r.timeline.entries, (Entries{"0:before"}));
  EXPECT_TRUE(h.Running());
}

TEST(RoutineWait, EachWaitResumesWhereTheFrameLoopPromises) {
  struct Case {
    const char* name;
    std::function<Routine(Timeline&)> make;
    int frame;             // frame of the resume, counted from the one it was started in
    Entries frameEntries;  // what that frame looks like
  };
  // Where the waits on frames and on time resume: after the frame's Update and before its
  // LateUpdate.
  const Entries afterUpdate = {"Fixed", "Update", "resumed", "Late", "Render"};
  // At 60 frames a second, a wait of 0.5 s begun in frame 0 ends in frame 30 and one of 0.25 s in
  // frame 15. A wait of 0 s still costs a frame, and the physics wait goes to frame 1 because
  // frame 0's step came before the Update.
  const Case cases[] = {
      {"NextFrame", [](Timeline& t) { return NoteAround(t, NextFrame{}); }, 1, afterUpdate},
      {"EndOfFrame",
       [](Timeline& t) { return NoteAround(t, EndOfFrame{}); },
       0,
       {"Fixed", "Update", "before", "Late", "Render", "resumed"}},
      {"NextPhysicsStep",
       [](Timeline& t) { return NoteAround(t, NextPhysicsStep{}); },
       1,
       {"Fixed", "resumed", "Update", "Late", "Render"}},
      {"WaitSeconds", [](Timeline& t) { return NoteAround(t, WaitSeconds{0.5}); }, 30, afterUpdate},
      {"WaitSeconds 0", [](Timeline& t) { return NoteAround(t, WaitSeconds{0}); }, 1, afterUpdate},
      {"WaitRealSeconds", [](Timeline& t) { return NoteAround(t, WaitRealSeconds{0.25}); }, 15, afterUpdate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.StartInFirstUpdate([&](Host& h) { return c.make(h.GetTimeline()); });
    r.Frames(c.frame + 3);
    EXPECT_EQ(r.timeline.Count("0:before"), 1);
    EXPECT_EQ(r.timeline.Count(std::to_string(c.frame) + ":resumed"), 1)
        << ::testing::PrintToString(r.timeline.entries);
    EXPECT_EQ(r.timeline.Frame(c.frame), c.frameEntries);
    EXPECT_FALSE(r.handle.Running());
  }
}

template <class Wait>
Routine NoteAfter(Timeline& t, Wait wait, std::string name) {
  co_await wait;
  t.Note(name);
}

bool Contains(const Timeline& t, std::string_view what) {
  return std::any_of(t.entries.begin(), t.entries.end(),
                     [&](const std::string& e) { return e.ends_with(what); });
}

TEST(RoutineWait, ScaledSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
  struct Case {
    float scale;
    int scaledFrame, realFrame;  // -1: never
  };
  // At scale 0.5 a frame brings 1/120 s of scaled time, so 0.5 s takes 60 frames; at scale 2 it
  // takes 15. The real wait takes 30 in each case.
  for (const Case c : {Case{1.0f, 30, 30}, Case{0.5f, 60, 30}, Case{2.0f, 15, 30}, Case{0.0f, -1, 30}}) {
    SCOPED_TRACE(::testing::Message() << "time scale " << c.scale);
    Rig r;
    r.engine.GetTime().SetTimeScale(c.scale);
    // Scaling the step along with time keeps the number of physics steps per frame the same; at
    // scale 0 it becomes 0, which means no steps.
    r.engine.GetTime().SetFixedDeltaTime(0.015f * c.scale);
    r.host->onUpdate = [](Host& self) {
      self.StartRoutine(NoteAfter(self.GetTimeline(), WaitSeconds{0.5}, "scaled"));
      self.StartRoutine(NoteAfter(self.GetTimeline(), WaitRealSeconds{0.5}, "real"));
    };
    r.Frames(100);
    EXPECT_EQ(r.timeline.Count(std::to_string(c.realFrame) + ":real"), 1);
    if (c.scaledFrame < 0) {
      EXPECT_FALSE(Contains(r.timeline, ":scaled")) << "never at time scale 0";
    } else {
      EXPECT_EQ(r.timeline.Count(std::to_string(c.scaledFrame) + ":scaled"), 1)
          << ::testing::PrintToString(r.timeline.entries);
    }
  }
}

// The same wait object is awaited on every round, so a wait must start afresh each time. With zero
// rounds the routine ends without waiting.
template <class Wait>
Routine Repeat(Timeline& t, Wait wait, int times) {
  for (int i = 0; i < times; ++i) {
    co_await wait;
    t.Note("tick");
  }
}

std::vector<int64_t> TickFrames(const Timeline& t) {
  std::vector<int64_t> frames;
  for (auto& e : t.entries) {
    if (e.ends_with(":tick")) frames.push_back(std::stoll(e.substr(0, e.find(':'))));
  }
  return frames;
}

TEST(RoutineWait, RepeatedWaitsKeepTheirRhythm) {
  struct Case {
    const char* name;
    std::function<Routine(Timeline&)> make;
    std::vector<int64_t> frames;
  };
  // An EndOfFrame begun during the end of frame 0 ends at the end of frame 1, not in the phase
  // that is still going on. Waits of 0.1 s are 6 frames each and must not drift: the fifth ends in
  // frame 30.
  const Case cases[] = {
      {"NextFrame", [](Timeline& t) { return Repeat(t, NextFrame{}, 4); }, {1, 2, 3, 4}},
      {"EndOfFrame, again from the end of a frame",
       [](Timeline& t) { return Repeat(t, EndOfFrame{}, 3); },
       {0, 1, 2}},
      {"WaitSeconds 0.1", [](Timeline& t) { return Repeat(t, WaitSeconds{0.1}, 5); }, {6, 12, 18, 24, 30}},
      {"WaitRealSeconds 0.05",
       [](Timeline& t) { return Repeat(t, WaitRealSeconds{0.05}, 4); },
       {3, 6, 9, 12}},
      // Frame 7 of the rig has two physics steps.
      {"NextPhysicsStep",
       [](Timeline& t) { return Repeat(t, NextPhysicsStep{}, 10); },
       {1, 2, 3, 4, 5, 6, 7, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.StartInFirstUpdate([&](Host& h) { return c.make(h.GetTimeline()); });
    r.Frames(40);
    EXPECT_EQ(TickFrames(r.timeline), c.frames);
    EXPECT_FALSE(r.handle.Running());
  }
}

// With zero frames it ends without a wait, which lets one test run parent and child entirely
// inside StartRoutine.
Routine Child(Timeline& t, int frames) {
  t.Note("child begins");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  t.Note("child ends");
}

Routine Parent(Timeline& t, int childFrames) {
  t.Note("parent begins");
  co_await Child(t, childFrames);
  t.Note("parent resumed");
}

TEST(RoutineWait, AwaitingARoutineRunsItAndGoesOnWhenItEnds) {
  Rig r;
  r.StartInFirstUpdate([](Host& h) { return Parent(h.GetTimeline(), 2); });
  r.Frames(4);
  EXPECT_EQ(r.timeline.Frame(0),
            (Entries{"Fixed", "Update", "parent begins", "child begins", "Late", "Render"}));
  EXPECT_EQ(r.timeline.Frame(2),
            (Entries{"Fixed", "Update", "child ends", "parent resumed", "Late", "Render"}))
      << "the parent goes on in the same frame, right after the child";
  EXPECT_FALSE(r.handle.Running());
}

TEST(RoutineWait, AwaitingARoutineThatDoesNotWaitGoesStraightOn) {
  Rig r;
  RoutineHandle h = r.host->StartRoutine(Parent(r.timeline, 0));
  EXPECT_EQ(r.timeline.entries,
            (Entries{"0:parent begins", "0:child begins", "0:child ends", "0:parent resumed"}));
  EXPECT_FALSE(h.Running());
}

Routine AwaitHandle(Timeline& t, RoutineHandle other) {
  co_await other;
  t.Note("waiter resumed");
}

TEST(RoutineWait, AwaitingAHandleWaitsForThatRoutineToEnd) {
  struct Case {
    const char* name;
    bool stopIt;  // end the awaited routine by stopping it (from an Update) rather than letting it finish
  };
  for (const Case c : {Case{"it finishes", false}, Case{"it is stopped", true}}) {
    SCOPED_TRACE(c.name);
    Rig r;
    // The awaited routine belongs to another component.
    Host& other = r.engine.GetScene().CreateObject("other").AddComponent<Host>(r.timeline);
    RoutineHandle target, waiter;
    r.host->onUpdate = [&](Host& h) {
      target = other.StartRoutine(Repeat(r.timeline, WaitSeconds{0.1}, 1));
      waiter = h.StartRoutine(AwaitHandle(r.timeline, target));
    };
    if (c.stopIt) {
      r.Frames(2);
      EXPECT_TRUE(waiter.Running());
      other.onUpdate = [&](Host&) { target.Stop(); };
      r.Frame();
      // Both hosts' Updates come first: the stop, made in the second of them, does not resume the
      // waiter on the spot. No tick is logged, since the 0.1 s wait would have ended in frame 6.
      EXPECT_EQ(r.timeline.Frame(2),
                (Entries{"Fixed", "Fixed", "Update", "Update", "waiter resumed", "Late", "Late", "Render"}))
          << "it goes on in the routine phase that follows the stop";
    } else {
      r.Frames(7);
      auto frame = r.timeline.Frame(6);
      auto tick = std::find(frame.begin(), frame.end(), "tick");
      ASSERT_NE(tick, frame.end()) << ::testing::PrintToString(r.timeline.entries);
      ASSERT_NE(tick + 1, frame.end());
      EXPECT_EQ(*(tick + 1), "waiter resumed") << "right after the awaited routine ends";
    }
    EXPECT_EQ(std::count_if(r.timeline.entries.begin(), r.timeline.entries.end(),
                            [](const std::string& e) { return e.ends_with(":waiter resumed"); }),
              1);
    EXPECT_FALSE(waiter.Running());
  }
}

TEST(RoutineWait, AwaitingAnEndedOrEmptyHandleDoesNotWait) {
  Rig r;
  RoutineHandle ended = r.host->StartRoutine(Repeat(r.timeline, NextFrame{}, 0));
  ASSERT_FALSE(ended.Running());
  r.host->StartRoutine(AwaitHandle(r.timeline, ended));
  r.host->StartRoutine(AwaitHandle(r.timeline, RoutineHandle()));
  // Both entries are there before a frame has run, so neither waiter was put off to a later phase.
  EXPECT_EQ(r.timeline.Count("0:waiter resumed"), 2);
}

// Started in frame 0's Update, it logs "end" at the end of frame 0 and "next frame" in frame 1. By
// then frame 1's physics step is over, so the next step is frame 2's, and the wait begun inside
// that one goes on to frame 3.
Routine FromEndOfFrame(Timeline& t) {
  co_await EndOfFrame{};
  t.Note("end");
  co_await NextFrame{};
  t.Note("next frame");
  co_await NextPhysicsStep{};
  t.Note("next step");
  co_await NextPhysicsStep{};
  t.Note("step after");
}

TEST(RoutineWait, WaitsBegunInsideAPhaseEndInTheNextOne) {
  Rig r;
  r.StartInFirstUpdate([](Host& h) { return FromEndOfFrame(h.GetTimeline()); });
  r.Frames(4);
  EXPECT_EQ(r.timeline.Frame(0).back(), "end");
  EXPECT_EQ(r.timeline.Frame(1), (Entries{"Fixed", "Update", "next frame", "Late", "Render"}));
  EXPECT_EQ(r.timeline.Frame(2), (Entries{"Fixed", "next step", "Update", "Late", "Render"}));
  EXPECT_EQ(r.timeline.Frame(3), (Entries{"Fixed", "step after", "Update", "Late", "Render"}));
}

TEST(RoutineWait, PhysicsStepWaitsStandStillWithThePhysics) {
  Rig r;
  r.host->StartRoutine(NoteAround(r.timeline, NextPhysicsStep{}));
  r.engine.GetTime().SetTimeScale(0.0f);
  r.engine.GetTime().SetFixedDeltaTime(0.0f);
  // Thirty frames, numbered 0 to 29, pass without a physics step, so the wait does not end in
  // them.
  r.Frames(30);
  EXPECT_FALSE(Contains(r.timeline, ":resumed"));
  EXPECT_FALSE(Contains(r.timeline, ":Fixed"));
  r.engine.GetTime().SetTimeScale(1.0f);
  r.engine.GetTime().SetFixedDeltaTime(0.015f);
  r.Frame();
  // A single Fixed is expected: the paused frames leave no backlog of steps to catch up on.
  EXPECT_EQ(r.timeline.Frame(30), (Entries{"Fixed", "resumed", "Update", "Late", "Render"}));
}

}  // namespace
}  // namespace platform
