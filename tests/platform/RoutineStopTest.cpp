/*
 * Checks how and when a routine ends once it is stopped: through its handle, from inside its own
 * step, by a child it awaits, along with its component, or by an exception. A test starts routines
 * on one component, runs the engine frame by frame and compares a shared log with the order it
 * expects. The component remembers its latest routine, which is what lets a running routine stop
 * itself through its owner. A mark held in a coroutine's frame logs the moment that frame is
 * destroyed, so the log tells an immediate end from one put off until the next wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// Notes "<name>:gone" when a routine's frame is destroyed.
struct LifetimeMark {
  Log& log;
  std::string name;
  ~LifetimeMark() { log.push_back(name + ":gone"); }
};

// Keeps the handle of its current routine, as the game's one-movement-at-a-time components do.
class Mover : public Component {
 public:
  explicit Mover(Log& log) : log(log) {}
  void Begin(Routine routine) {
    // Stops the old routine before its handle is overwritten; without this it would run on with
    // nothing here left to stop it by.
    StopRoutine(current);
    // The new routine runs up to its first wait inside StartRoutine, so during that first step
    // `current` still names the old one, and a Halt from there would not reach the new one.
    current = StartRoutine(std::move(routine));
  }
  void Halt() { StopRoutine(current); }

  Log& log;
  RoutineHandle current;
};

// Ends only by being stopped. The name is taken by value so that the coroutine frame owns its
// copy, since the loop reads it long after the caller's temporary is gone.
Routine Ticker(Mover& m, std::string name) {
  LifetimeMark guard{m.log, name};
  for (int i = 0;; ++i) {
    m.log.push_back(name + ":" + std::to_string(i));
    co_await NextFrame{};
  }
}

class RoutineStopTest : public ::testing::Test {
 protected:
  // Routines started between frames count as started in the coming frame: their first NextFrame wait
  // ends in the frame after it.
  RoutineStopTest() : mover(engine.GetScene().CreateObject("mover").AddComponent<Mover>(log)) {
    engine.GetTime().SetFixedDeltaTime(0.0f);
    Frame();
  }
  void Frame() { engine.RunFrame(Engine::kHeadlessFrameSeconds); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  Log Take() { return std::exchange(log, {}); }

  Log log;  // outlives the engine, whose teardown ends the routines that write here
  Engine engine;
  // Bound in the constructor's initialiser list to a component in the engine's scene, so it must
  // stay declared after the engine and the log.
  Mover& mover;
};

TEST_F(RoutineStopTest, StoppedThroughItsHandleItEndsAtOnceAndNeverResumes) {
  mover.Begin(Ticker(mover, "t"));
  // t:0 is logged inside Begin; the first of these frames resumes nothing, the second logs t:1 and
  // the third t:2.
  Frames(3);
  RoutineHandle h = mover.current;
  h.Stop();
  EXPECT_EQ(Take(), (Log{"t:0", "t:1", "t:2", "t:gone"})) << "its frame goes at once";
  EXPECT_FALSE(h.Running());
  EXPECT_FALSE(mover.current.Running()) << "every copy of the handle sees it";
  Frames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(engine.GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineStopTest, StoppingAnEndedOrEmptyRoutineIsHarmless) {
  struct Local {
    static Routine Short(Mover& m) {
      co_await NextFrame{};
      m.log.push_back("done");
    }
  };
  RoutineHandle h = mover.StartRoutine(Local::Short(mover));
  RoutineHandle copy = h;
  Frames(2);
  ASSERT_EQ(Take(), (Log{"done"}));
  EXPECT_FALSE(h.Running());
  h.Stop();
  h.Stop();
  mover.StopRoutine(copy);
  RoutineHandle empty;
  empty.Stop();
  mover.StopRoutine(empty);
  // A new routine is not touched by stopping the old handle.
  mover.Begin(Ticker(mover, "t"));
  h.Stop();
  Frames(2);
  EXPECT_EQ(Take(), (Log{"t:0", "t:1"}));
  EXPECT_TRUE(mover.current.Running());
}

Routine StopsItselfThroughItsOwner(Mover& m) {
  LifetimeMark guard{m.log, "self"};
  m.log.push_back("first");
  co_await NextFrame{};
  m.log.push_back("second");
  // The frame cannot be destroyed here, because Halt has to return into it; the stop takes hold at
  // the next co_await, which is why the line below still runs.
  m.Halt();  // deep in its own call chain: the component stops the routine that is running
  m.log.push_back("after stop");
  co_await NextFrame{};
  m.log.push_back("never");
}

TEST_F(RoutineStopTest, StoppedFromInsideItsOwnCallChainItEndsAtItsNextWait) {
  mover.Begin(StopsItselfThroughItsOwner(mover));
  RoutineHandle h = mover.current;
  Frames(2);
  EXPECT_EQ(Take(), (Log{"first", "second", "after stop", "self:gone"}))
      << "the rest of the step runs, then the frame is destroyed at the wait";
  EXPECT_FALSE(h.Running());
  Frames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(engine.GetScene().Routines().RunningCount(), 0u);
}

// A stopped routine that then waits for something already over must not go on past that wait.
TEST_F(RoutineStopTest, AStoppedRoutineDoesNotGoOnPastAWaitThatIsAlreadyOver) {
  struct Local {
    static Routine Instant(Mover& m) {
      m.log.push_back("child ran");
      co_return;
    }
    static Routine AwaitEnded(Mover& m, RoutineHandle ended) {
      LifetimeMark guard{m.log, "a"};
      co_await NextFrame{};
      m.Halt();
      // An ended handle normally lets its waiter go straight on, so the stop has to be checked
      // here even though there is nothing to wait for.
      co_await ended;
      m.log.push_back("a went on");
    }
    static Routine AwaitChild(Mover& m) {
      LifetimeMark guard{m.log, "b"};
      co_await NextFrame{};
      m.Halt();
      // Calling Instant only creates the routine; its body would first run when awaited, so a
      // missing "child ran" shows that the await gave up before starting it.
      co_await Instant(m);
      m.log.push_back("b went on");
    }
  };
  RoutineHandle ended = mover.StartRoutine(Local::Instant(mover));
  Take();
  mover.Begin(Local::AwaitEnded(mover, ended));
  Frames(2);
  EXPECT_EQ(Take(), (Log{"a:gone"}));
  mover.Begin(Local::AwaitChild(mover));
  Frames(2);
  EXPECT_EQ(Take(), (Log{"b:gone"})) << "a stopped routine starts no child at its wait";
  Frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineStopTest, StoppedByTheChildItAwaitsTheParentEndsAtThatWait) {
  struct Local {
    static Routine Child(Mover& m) {
      m.Halt();  // the parent is the component's current routine
      m.log.push_back("child stopped the parent");
      co_await NextFrame{};
      m.log.push_back("child goes on");
    }
    static Routine Parent(Mover& m) {
      LifetimeMark guard{m.log, "parent"};
      co_await NextFrame{};
      co_await Child(m);
      m.log.push_back("parent went on");
    }
  };
  mover.Begin(Local::Parent(mover));
  Frames(2);
  // The parent's mark comes after the child's entry: Halt did not destroy the parent while the
  // child it awaits was running.
  EXPECT_EQ(Take(), (Log{"child stopped the parent", "parent:gone"}));
  Frames(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "parent went on"), 0);
}

TEST_F(RoutineStopTest, ARoutineThatStartsAnotherAndStopsItselfHandsOver) {
  struct Local {
    static Routine First(Mover& m) {
      LifetimeMark guard{m.log, "first"};
      co_await NextFrame{};
      m.Begin(Ticker(m, "second"));  // stops this one, starts the next
      m.log.push_back("first handed over");
      co_await NextFrame{};
      m.log.push_back("first never");
    }
  };
  mover.Begin(Local::First(mover));
  Frames(2);
  EXPECT_EQ(Take(), (Log{"second:0", "first handed over", "first:gone"}));
  EXPECT_TRUE(mover.current.Running());
  Frames(2);
  // The second routine was started during a frame's routine phase, not between frames, so its
  // first wait ends in the very next frame: second:1, then second:2.
  EXPECT_EQ(Take(), (Log{"second:1", "second:2"}));
}

TEST_F(RoutineStopTest, StopAllRoutinesFromInsideOneOfThem) {
  struct Local {
    static Routine StopsAll(Mover& m) {
      LifetimeMark guard{m.log, "stopper"};
      co_await NextFrame{};
      m.StopAllRoutines();
      m.log.push_back("stopper after");
      co_await NextFrame{};
      m.log.push_back("stopper never");
    }
  };
  RoutineHandle a = mover.StartRoutine(Ticker(mover, "a"));
  RoutineHandle b = mover.StartRoutine(Local::StopsAll(mover));
  RoutineHandle c = mover.StartRoutine(Ticker(mover, "c"));
  Frames(2);
  Log frame = Take();
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "a:gone"), 1);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "c:gone"), 1);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "stopper:gone"), 1);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "c:1"), 0) << "c was stopped before its turn";
  EXPECT_FALSE(a.Running() || b.Running() || c.Running());
  Frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineStopTest, DisablingOrDeactivatingStopsTheComponentsRoutines) {
  struct Case {
    const char* name;
    std::function<void(Mover&, bool)> set;
  };
  const Case cases[] = {
      {"SetEnabled", [](Mover& m, bool on) { m.SetEnabled(on); }},
      {"SetActive", [](Mover& m, bool on) { m.GetObject().SetActive(on); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mover.Begin(Ticker(mover, "t"));
    Frame();
    Take();
    c.set(mover, false);
    EXPECT_EQ(Take(), (Log{"t:gone"})) << "stopped inside the call";
    EXPECT_FALSE(mover.current.Running());
    // Both cases share one mover, so each has to leave it switched on for the next.
    c.set(mover, true);
    Frames(2);
    EXPECT_TRUE(log.empty()) << "switching back on does not bring it back";
  }
}

TEST_F(RoutineStopTest, DestroyingTheComponentStopsItsRoutinesAtTheEndOfTheFrame) {
  mover.Begin(Ticker(mover, "t"));
  RoutineHandle h = mover.current;
  Frame();
  Take();
  engine.GetScene().Destroy(mover.GetObject());
  EXPECT_TRUE(h.Running()) << "destruction waits for the end of the frame";
  // The routine still gets its step in this frame, hence t:1 before t:gone. From here on `mover`
  // refers to a destroyed component, so the checks below use only the handle, the log and the
  // scene.
  Frame();
  EXPECT_EQ(Take(), (Log{"t:1", "t:gone"}));
  EXPECT_FALSE(h.Running());
  Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(engine.GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineStopTest, ARoutineThatThrowsEndsAndTheErrorReachesTheFrameLoop) {
  struct Local {
    static Routine Throws(Mover& m) {
      LifetimeMark guard{m.log, "thrower"};
      co_await NextFrame{};
      throw std::runtime_error("broken routine");
    }
  };
  RoutineHandle h = mover.StartRoutine(Local::Throws(mover));
  Frame();
  // The first frame passes the wait over, the second resumes the routine; the exception leaves
  // RunFrame, yet the routine's mark is logged and its handle reads as ended.
  EXPECT_THROW(Frame(), std::runtime_error);
  EXPECT_EQ(Take(), (Log{"thrower:gone"}));
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(engine.GetScene().Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace platform
