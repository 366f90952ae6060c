/*
 * Checks delayed calls on components: Invoke by operation name or with a function, IsInvoking,
 * CancelInvoke, and what destroying or disabling does to pending calls. Beacon writes each call
 * into a log as frame number and name, so one comparison proves both that a call ran and when.
 * Time advances only through RunFrame, at 60 frames a second, and a call is due at the end of its
 * scaled delay: 0.1 s is six frames, and since counting starts at 0 it shows up as "5:Ping".
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// A component with named operations, as a designer would bind them.
class Beacon : public Component {
 public:
  static constexpr const char* kTypeName = "Beacon";
  static void Describe(FieldBuilder<Beacon>& f) {
    // Invoke finds an operation by the text registered here. Note is left out, so tests reach it
    // only from their own functions.
    f.Operation("Ping", &Beacon::Ping).Operation("Pong", &Beacon::Pong);
  }

  explicit Beacon(Log& log) : log(log) {}
  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  void Note(const std::string& what) {
    log.push_back(std::to_string(GetEngine().GetTime().FrameCount()) + ":" + what);
  }

  Log& log;
  // Lets a test run code in the middle of destruction; it stays empty otherwise, and OnDestroy
  // checks for that before calling.
  std::function<void(Beacon&)> onDestroy;

 protected:
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

class RoutineInvokeTest : public ::testing::Test {
 protected:
  RoutineInvokeTest() : beacon(engine.GetScene().CreateObject("beacon").AddComponent<Beacon>(log)) {
    engine.GetTime().SetFixedDeltaTime(0.0f);
  }
  void Frame() { engine.RunFrame(Engine::kHeadlessFrameSeconds); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  Engine engine;
  Log log;
  // Declared after `engine` and `log` because members are built in this order and creating the
  // beacon needs both.
  Beacon& beacon;
};

// The frame is the delay divided by the scaled frame length, minus one: 0.5 s at half speed takes
// 60 frames and so runs in frame 59. Running 120 frames goes well past the latest of these, so a
// repeated call would show up in the log.
TEST_F(RoutineInvokeTest, ARegisteredOperationIsCalledOnceAfterTheScaledDelay) {
  struct Case {
    float scale;
    float delay;
    int frame;  // -1: never
  };
  for (const Case c : {Case{1.0f, 0.5f, 29}, Case{0.5f, 0.5f, 59}, Case{1.0f, 0.1f, 5}, Case{1.0f, 0.0f, 0},
                       Case{0.0f, 0.5f, -1}}) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << ", delay " << c.delay);
    Log calls;  // outlives the engine
    Engine local;
    Beacon& b = local.GetScene().CreateObject("b").AddComponent<Beacon>(calls);
    local.GetTime().SetTimeScale(c.scale);
    b.Invoke("Ping", c.delay);  // before frame 0: due once `delay` scaled seconds have passed
    EXPECT_TRUE(b.IsInvoking("Ping"));
    EXPECT_FALSE(b.IsInvoking("Pong"));
    for (int i = 0; i < 120; ++i) local.RunFrame(Engine::kHeadlessFrameSeconds);
    if (c.frame < 0) {
      EXPECT_TRUE(calls.empty());
      EXPECT_TRUE(b.IsInvoking("Ping")) << "still waiting at time scale 0";
    } else {
      EXPECT_EQ(calls, (Log{std::to_string(c.frame) + ":Ping"}));
      EXPECT_FALSE(b.IsInvoking("Ping"));
    }
  }
}

TEST_F(RoutineInvokeTest, ACallGivenWithItsNameRunsItsFunction) {
  int runs = 0;
  // A delay of 0.05 s is three frames, so nothing may happen after two.
  beacon.Invoke("count", 0.05f, [&] { ++runs; });
  EXPECT_TRUE(beacon.IsInvoking("count"));
  Frames(2);
  EXPECT_EQ(runs, 0);
  Frame();
  EXPECT_EQ(runs, 1);
  Frames(5);
  EXPECT_EQ(runs, 1) << "once";
}

TEST_F(RoutineInvokeTest, CancelByNameLeavesTheOthers) {
  beacon.Invoke("Ping", 0.1f);
  beacon.Invoke("Pong", 0.1f);
  beacon.Invoke("Ping", 0.2f);
  beacon.CancelInvoke("Ping");
  EXPECT_FALSE(beacon.IsInvoking("Ping")) << "every pending call of that name";
  EXPECT_TRUE(beacon.IsInvoking("Pong"));
  // 20 frames also cover the second Ping, due after twelve, so a call that survived the cancel
  // would appear in the log.
  Frames(20);
  EXPECT_EQ(log, (Log{"5:Pong"}));
}

TEST_F(RoutineInvokeTest, CancelAllLeavesOtherComponentsCalls) {
  Log otherLog;
  Beacon& other = engine.GetScene().CreateObject("other").AddComponent<Beacon>(otherLog);
  beacon.Invoke("Ping", 0.1f);
  beacon.Invoke("Pong", 0.1f);
  other.Invoke("Ping", 0.1f);
  beacon.CancelInvoke();
  EXPECT_FALSE(beacon.IsInvoking("Ping"));
  EXPECT_FALSE(beacon.IsInvoking("Pong"));
  EXPECT_TRUE(other.IsInvoking("Ping"));
  Frames(10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(otherLog, (Log{"5:Ping"}));
}

TEST_F(RoutineInvokeTest, ACallMayInvokeAgainWhichWaitsForALaterFrame) {
  // Note adds its entry before the size is checked, so the third run sees 3 and does not ask
  // again. A zero delay asked for during a call must wait for the next frame, or all three ticks
  // would carry frame 0.
  std::function<void()> again = [&] {
    beacon.Note("tick");
    if (log.size() < 3) beacon.Invoke("tick", 0.0f, again);
  };
  beacon.Invoke("tick", 0.0f, again);
  Frames(5);
  EXPECT_EQ(log, (Log{"0:tick", "1:tick", "2:tick"})) << "no call runs twice in one frame";
}

// Both calls are due in frame 5 and "first" was asked for earlier. The due calls must be checked
// again as they run, since a list fixed at the start of the frame would still call Pong.
TEST_F(RoutineInvokeTest, ACallCanCancelAnotherDueInTheSameFrame) {
  beacon.Invoke("first", 0.1f, [&] { beacon.CancelInvoke("Pong"); });
  beacon.Invoke("Pong", 0.1f);
  Frames(10);
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineInvokeTest, AnUnknownOperationIsLoggedAsAnError) {
  // Counted before Invoke, so the one new error is accepted whether it is logged by Invoke or when
  // the call falls due.
  const int before = engine.Log().ErrorCount();
  beacon.Invoke("Nothing", 0.0f);
  Frame();
  EXPECT_EQ(engine.Log().ErrorCount(), before + 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineInvokeTest, DestroyingTheComponentCancelsItsCalls) {
  struct Case {
    const char* name;
    bool wholeObject;
  };
  // Destroying the object and destroying only the component are separate paths, and both must drop
  // named operations as well as given functions.
  for (const Case c : {Case{"object destroyed", true}, Case{"component destroyed", false}}) {
    SCOPED_TRACE(c.name);
    Log calls;  // outlives the engine
    Engine local;
    Beacon& b = local.GetScene().CreateObject("b").AddComponent<Beacon>(calls);
    b.Invoke("Ping", 0.1f);
    b.Invoke("later", 0.1f, [&] { calls.push_back("later"); });
    if (c.wholeObject) {
      local.GetScene().Destroy(b.GetObject());
    } else {
      local.GetScene().Destroy(b);
    }
    for (int i = 0; i < 20; ++i) local.RunFrame(Engine::kHeadlessFrameSeconds);
    EXPECT_TRUE(calls.empty());
  }
}

// Destruction must not only clear the calls already pending but also refuse new ones asked for
// from inside OnDestroy, by name or with a function.
TEST_F(RoutineInvokeTest, ACallAskedForInOnDestroyNeverRuns) {
  bool ran = false;
  beacon.onDestroy = [&](Beacon& self) {
    self.Invoke("Ping", 0.0f);
    self.Invoke("late", 0.0f, [&ran, &self] {
      ran = true;
      self.Note("late");  // would touch a destroyed component
    });
  };
  engine.GetScene().Destroy(beacon.GetObject());
  Frames(3);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineInvokeTest, DisablingKeepsTheCalls) {
  beacon.Invoke("Ping", 0.1f);
  beacon.SetEnabled(false);
  EXPECT_TRUE(beacon.IsInvoking("Ping"));
  Frames(10);
  EXPECT_EQ(log, (Log{"5:Ping"})) << "a delayed call outlives a disable, as routines do not";
}

}  // namespace
}  // namespace platform
