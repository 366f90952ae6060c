/*
 * Pins down the life of components in a scene: the order in which their hooks are called, what
 * switching, cloning and destroying do to them, and what happens when the engine ends. A probe
 * component logs each hook it gets and then runs an optional action, so a test can make something
 * happen in the middle of a frame and read the resulting order from the log. Many tests first run
 * a frame or two to get past the start calls, empty the log, act, and compare what the next frame
 * writes. Several build a separate engine for each case, so that cases do not affect one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// Writes "label:Hook" for every lifecycle call it gets, then runs the hook's action if one is set.
class Probe : public Component {
 public:
  using Action = std::function<void(Probe&)>;
  Probe(Log& log, std::string label) : log_(&log), label_(std::move(label)) {}

  const std::string& Label() const { return label_; }
  void Note(const std::string& what) { log_->push_back(label_ + ":" + what); }
  Log& GetLog() { return *log_; }

  // Set on a prototype, an action is cloned with the probe, which is how a test reaches an Awake
  // that runs inside Instantiate.
  Action onAwake, onEnable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDisable, onDestroy;

 protected:
  void Awake() override { Run("Awake", onAwake); }
  void OnEnable() override { Run("OnEnable", onEnable); }
  void Start() override { Run("Start", onStart); }
  void Update() override { Run("Update", onUpdate); }
  void LateUpdate() override { Run("LateUpdate", onLateUpdate); }
  void FixedUpdate() override { Run("FixedUpdate", onFixedUpdate); }
  void OnDisable() override { Run("OnDisable", onDisable); }
  void OnDestroy() override { Run("OnDestroy", onDestroy); }

 private:
  void Run(const char* hook, const Action& action) {
    // The entry is written first, so anything the action causes is logged after the hook that
    // caused it.
    Note(hook);
    if (action) action(*this);
  }

  // A clone copies this pointer and so writes to the same log as its prototype.
  Log* log_;
  std::string label_;
};

// Writes "label:~Guard" when destroyed: shows when a routine's frame goes away.
struct Guard {
  Log* log;
  std::string label;
  ~Guard() { log->push_back(label + ":~Guard"); }
};

// The check runs after the frame's LateUpdate calls but before pending destruction, so it can look
// at objects about to go. It is held by value, since the caller's lambda is gone when the routine
// resumes.
Routine NoteAtEndOfFrame(Probe* owner, std::function<void()> check) {
  co_await EndOfFrame{};
  owner->Note("EndOfFrame");
  check();
}

// Takes what was written so far and empties the log.
Log Take(Log& log) {
  return std::exchange(log, {});
}

// Scene-level fixtures run without physics steps unless a test asks for them, so that a frame's log
// holds only what the test is about.
class SceneLifecycleTest : public ::testing::Test {
 protected:
  SceneLifecycleTest() { engine.GetTime().SetFixedDeltaTime(0.0f); }

  Scene& scene() { return engine.GetScene(); }
  void Frame() { engine.RunFrame(Engine::kHeadlessFrameSeconds); }
  // Awake and OnEnable have run when this returns, so their two entries are in the log unless the
  // parent is inactive. The object and the label share one name, which lets Find use the label.
  Probe& AddProbe(const std::string& label, Object* parent = nullptr) {
    return scene().CreateObject(label, parent).AddComponent<Probe>(log, label);
  }
  // A prototype outside any scene, as a template library would hold it.
  std::shared_ptr<Object> Prototype(const std::string& label) {
    auto proto = std::make_shared<Object>(label);
    proto->AddComponent<Probe>(log, label);
    return proto;
  }

  // Declared before the engine so that it is destroyed after it: probes still log while the engine
  // shuts down.
  Log log;
  Engine engine;
};

TEST_F(SceneLifecycleTest, AddComponentWakesAndEnablesBeforeItReturns) {
  Probe& a = AddProbe("a");
  EXPECT_EQ(Take(log), (Log{"a:Awake", "a:OnEnable"}));
  EXPECT_TRUE(a.IsActiveAndEnabled());
  Frame();
  EXPECT_EQ(Take(log), (Log{"a:Start", "a:Update", "a:LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(log), (Log{"a:Update", "a:LateUpdate"})) << "Start runs once";
}

TEST_F(SceneLifecycleTest, InstantiateWakesTheWholeTreeBeforeItReturns) {
  auto proto = Prototype("root");
  auto childOwner = std::make_shared<Object>("child");
  Object& child = *childOwner;
  child.AddComponent<Probe>(log, "child");
  child.SetParent(proto.get(), false);
  EXPECT_TRUE(Take(log).empty()) << "a prototype outside the scene never wakes";

  Object& copy = scene().Instantiate(*proto);
  EXPECT_EQ(Take(log), (Log{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
  EXPECT_NE(&copy, proto.get());
  ASSERT_EQ(copy.Children().size(), 1u);
  EXPECT_NE(copy.Children()[0]->GetComponent<Probe>(), child.GetComponent<Probe>());
  Frame();
  // Each phase covers the whole tree before the next begins, so both Starts come before either
  // Update.
  EXPECT_EQ(Take(log), (Log{"root:Start", "child:Start", "root:Update", "child:Update", "root:LateUpdate",
                            "child:LateUpdate"}));
}

TEST_F(SceneLifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFramesStartPhase) {
  Probe& a = AddProbe("a");
  Object& host = scene().CreateObject("host");
  Frame();
  Take(log);
  a.onUpdate = [&](Probe&) {
    host.AddComponent<Probe>(log, "b");
    a.onUpdate = nullptr;
  };
  Frame();
  EXPECT_EQ(Take(log), (Log{"a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}))
      << "no Update or LateUpdate in the frame it was added";
  engine.GetTime().SetFixedDeltaTime(0.015f);  // a physics step in every frame from now on
  Frame();
  // A physics step runs in this frame, but b gets no FixedUpdate from it, because b has not
  // started yet. Only the frame after gives it all three calls.
  EXPECT_EQ(Take(log),
            (Log{"a:FixedUpdate", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}))
      << "Start comes after the frame's physics steps and before any Update";
  Frame();
  EXPECT_EQ(Take(log),
            (Log{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(SceneLifecycleTest, PerFrameCallsRunOnlyWhileActiveAndEnabled) {
  struct Case {
    const char* name;
    std::function<void(Object& parent, Probe& p, bool on)> toggle;
  };
  const Case cases[] = {
      {"SetEnabled", [](Object&, Probe& p, bool on) { p.SetEnabled(on); }},
      {"SetActive on its object", [](Object&, Probe& p, bool on) { p.GetObject().SetActive(on); }},
      {"SetActive on its parent", [](Object& parent, Probe&, bool on) { parent.SetActive(on); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log events;  // outlives the engine
    Engine local;
    local.GetTime().SetFixedDeltaTime(0.015f);
    Object& parent = local.GetScene().CreateObject("parent");
    Probe& p = local.GetScene().CreateObject("p", &parent).AddComponent<Probe>(events, "p");
    local.RunFrame(Engine::kHeadlessFrameSeconds);
    local.RunFrame(Engine::kHeadlessFrameSeconds);
    Take(events);

    c.toggle(parent, p, false);
    EXPECT_EQ(Take(events), (Log{"p:OnDisable"})) << "OnDisable inside the call";
    EXPECT_FALSE(p.IsActiveAndEnabled());
    for (int i = 0; i < 3; ++i) local.RunFrame(Engine::kHeadlessFrameSeconds);
    EXPECT_TRUE(events.empty()) << "no FixedUpdate, Update or LateUpdate while off";
    c.toggle(parent, p, false);
    EXPECT_TRUE(events.empty()) << "switching off twice says nothing";

    c.toggle(parent, p, true);
    EXPECT_EQ(Take(events), (Log{"p:OnEnable"})) << "no second Awake";
    // This is the engine's sixth frame. At 1/60 s a frame and 0.015 s a step the ninth would hold
    // two steps, so adding frames above can bring a second FixedUpdate into the expected log.
    local.RunFrame(Engine::kHeadlessFrameSeconds);
    EXPECT_EQ(Take(events), (Log{"p:FixedUpdate", "p:Update", "p:LateUpdate"})) << "no second Start";
  }
}

// Components whose classes use one per-frame hook each, among others that use none.
class OnlyUpdates : public Component {
 public:
  OnlyUpdates(Log& log, std::string label) : log_(&log), label_(std::move(label)) {}

 protected:
  void Update() override { log_->push_back(label_ + ":Update"); }

 private:
  Log* log_;
  std::string label_;
};

class OnlyLateUpdates : public Component {
 public:
  OnlyLateUpdates(Log& log, std::string label) : log_(&log), label_(std::move(label)) {}

 protected:
  void LateUpdate() override { log_->push_back(label_ + ":LateUpdate"); }

 private:
  Log* log_;
  std::string label_;
};

class NoHooks : public Component {};

TEST_F(SceneLifecycleTest, EachHookReachesTheComponentsThatHaveItInAwakeOrderFrameAfterFrame) {
  // The number of frames matters: this test runs eight, each with one physics step, and a ninth
  // would have two and break the single probe:FixedUpdate expected below.
  engine.GetTime().SetFixedDeltaTime(0.015f);
  Object& a = scene().CreateObject("a");
  // Components without hooks are placed before and after the others to show that they do not
  // disturb the order.
  a.AddComponent<NoHooks>();
  a.AddComponent<OnlyLateUpdates>(log, "late");
  a.AddComponent<OnlyUpdates>(log, "update");
  AddProbe("probe");
  a.AddComponent<NoHooks>();
  Frame();
  Take(log);
  // Within a phase the order is that of waking: late, update, probe. A component without the
  // phase's hook adds nothing, so the Update part is update and then probe.
  const Log everyFrame = {"probe:FixedUpdate", "update:Update", "probe:Update", "late:LateUpdate",
                          "probe:LateUpdate"};
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(Take(log), everyFrame) << "frame " << i;
  }
  // Woken later, after the others have settled which hooks they use: it comes after them.
  scene().CreateObject("b").AddComponent<OnlyUpdates>(log, "later");
  // Switched off at once, so it adds nothing to the frames compared below; its own waking entries
  // go with the Take.
  AddProbe("probe2").SetEnabled(false);
  Frame();
  Take(log);
  Frame();
  Log withLater = {"probe:FixedUpdate", "update:Update",   "probe:Update",
                   "later:Update",      "late:LateUpdate", "probe:LateUpdate"};
  EXPECT_EQ(Take(log), withLater);
  // A component switched off and on again keeps the hooks its class has.
  a.GetComponent<OnlyUpdates>()->SetEnabled(false);
  Frame();
  a.GetComponent<OnlyUpdates>()->SetEnabled(true);
  Take(log);
  // The component also returns to its old place, ahead of probe, not behind the later one.
  Frame();
  EXPECT_EQ(Take(log), withLater);
}

TEST_F(SceneLifecycleTest, SwitchedOffBeforeItsFirstFrameItStartsWhenSwitchedOnAgain) {
  Probe& a = AddProbe("a");
  a.SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(log), (Log{"a:Awake", "a:OnEnable", "a:OnDisable"})) << "no Start while disabled";
  // Start is still owed, so it runs in the first frame with the component on, after a second
  // OnEnable.
  a.SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(log), (Log{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneLifecycleTest, AwakeWaitsForTheFirstActivation) {
  Object& parent = scene().CreateObject("parent");
  // Set before anything is added below it. The child's own flag stays on, yet an inactive ancestor
  // is enough to hold back Awake.
  parent.SetActive(false);
  Object& own = scene().CreateObject("own", &parent);
  own.AddComponent<Probe>(log, "enabled");
  own.AddComponent<Probe>(log, "disabled").SetEnabled(false);
  Frame();
  Frame();
  EXPECT_TRUE(Take(log).empty()) << "nothing runs on an object that has never been active";

  parent.SetActive(true);
  EXPECT_EQ(Take(log), (Log{"enabled:Awake", "enabled:OnEnable", "disabled:Awake"}))
      << "Awake for every component, OnEnable only for the enabled one";
  Frame();
  EXPECT_EQ(Take(log), (Log{"enabled:Start", "enabled:Update", "enabled:LateUpdate"}));
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(Take(log), (Log{"enabled:OnDisable", "enabled:OnEnable"})) << "Awake once only";
}

TEST_F(SceneLifecycleTest, InactivePrototypeWakesOnlyWhenItsCloneIsActivated) {
  auto proto = Prototype("p");
  proto->SetActive(false);
  Object& copy = scene().Instantiate(*proto);
  Frame();
  EXPECT_TRUE(Take(log).empty());
  // The clone takes over the prototype's inactive flag, which is why no hook ran inside
  // Instantiate or in the frame.
  EXPECT_FALSE(copy.ActiveSelf());
  copy.SetActive(true);
  EXPECT_EQ(Take(log), (Log{"p:Awake", "p:OnEnable"}));
}

TEST_F(SceneLifecycleTest, AwakeThatDeactivatesItsObjectDefersTheOthers) {
  auto proto = Prototype("first");
  proto->GetComponent<Probe>()->onAwake = [](Probe& p) { p.GetObject().SetActive(false); };
  proto->AddComponent<Probe>(log, "second");
  Object& copy = scene().Instantiate(*proto);
  EXPECT_EQ(Take(log), (Log{"first:Awake"})) << "the second component waits for the object to be active";
  copy.SetActive(true);
  // The first component has had its Awake, so it gets only the OnEnable it missed; the second gets
  // both.
  EXPECT_EQ(Take(log), (Log{"first:OnEnable", "second:Awake", "second:OnEnable"}));
}

TEST_F(SceneLifecycleTest, DestroyRunsOnDisableThenOnDestroyAtTheEndOfTheFrame) {
  Probe& a = AddProbe("a");
  Probe& b = AddProbe("b");
  AddProbe("child", &b.GetObject());
  // These references turn empty when their target is destroyed, so the test can ask about b and
  // its child after the plain reference `b` is no longer usable.
  Ref<Object> objectRef = b.GetObject().SelfRef();
  Ref<Probe> componentRef = b.SelfRef<Probe>();
  Ref<Object> childRef = b.GetObject().Children()[0]->SelfRef();
  bool seenInLateUpdate = false, seenAtEndOfFrame = false;
  Frame();
  Take(log);

  a.onUpdate = [&](Probe& self) {
    // Asked for in a's Update, ahead of b's turn in the same phase; b and its child still get
    // their Update and LateUpdate because only a request is recorded here.
    self.GetScene().Destroy(b.GetObject());
    self.StartRoutine(
        NoteAtEndOfFrame(&self, [&] { seenAtEndOfFrame = objectRef && componentRef && childRef; }));
    self.onUpdate = nullptr;
  };
  a.onLateUpdate = [&](Probe& self) {
    seenInLateUpdate = objectRef && componentRef && childRef;
    self.onLateUpdate = nullptr;
  };
  Frame();
  // Destruction goes object by object: b gets OnDisable and OnDestroy before its child gets
  // either.
  EXPECT_EQ(Take(log),
            (Log{"a:Update", "b:Update", "child:Update", "a:LateUpdate", "b:LateUpdate", "child:LateUpdate",
                 "a:EndOfFrame", "b:OnDisable", "b:OnDestroy", "child:OnDisable", "child:OnDestroy"}))
      << "b still gets this frame's calls; destruction waits for the end of the frame";
  EXPECT_TRUE(seenInLateUpdate) << "references stay until the end of the frame";
  EXPECT_TRUE(seenAtEndOfFrame) << "references stay through the end-of-frame routines";
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_EQ(scene().Find("b"), nullptr);
  Frame();
  EXPECT_EQ(Take(log), (Log{"a:Update", "a:LateUpdate"}));
}

TEST_F(SceneLifecycleTest, ComponentDestroyedByAnEarlierOneGetsNoCallsAfterTheFrame) {
  struct Case {
    const char* name;
    bool wholeObject;
  };
  for (const Case c : {Case{"Destroy(object)", true}, Case{"Destroy(component)", false}}) {
    SCOPED_TRACE(c.name);
    Log events;  // outlives the engine
    Engine local;
    local.GetTime().SetFixedDeltaTime(0.015f);
    Probe& a = local.GetScene().CreateObject("a").AddComponent<Probe>(events, "a");
    Object& bObject = local.GetScene().CreateObject("b");
    Probe& b = bObject.AddComponent<Probe>(events, "b");
    Ref<Probe> bRef = b.SelfRef<Probe>();
    local.RunFrame(Engine::kHeadlessFrameSeconds);
    local.RunFrame(Engine::kHeadlessFrameSeconds);
    Take(events);
    a.onUpdate = [&](Probe& self) {
      if (c.wholeObject) {
        self.GetScene().Destroy(bObject);
      } else {
        self.GetScene().Destroy(b);
      }
      self.onUpdate = nullptr;
    };
    local.RunFrame(Engine::kHeadlessFrameSeconds);
    EXPECT_EQ(Take(events), (Log{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate",
                                 "b:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(bRef);
    for (int i = 0; i < 3; ++i) local.RunFrame(Engine::kHeadlessFrameSeconds);
    EXPECT_EQ(Take(events), (Log{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:FixedUpdate", "a:Update",
                                 "a:LateUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    // Only in this case is `bObject` still a live object; after Destroy(object) the reference must
    // not be used.
    if (!c.wholeObject) {
      EXPECT_EQ(local.GetScene().Find("b"), &bObject) << "only the component went";
      EXPECT_EQ(bObject.GetComponent<Probe>(), nullptr);
      EXPECT_TRUE(bObject.Components().empty());
    }
  }
}

TEST_F(SceneLifecycleTest, DestroyingTwiceOrAnInactiveObjectIsSafe) {
  Probe& a = AddProbe("a");
  Object& sleeper = scene().CreateObject("sleeper");
  sleeper.SetActive(false);
  // Added to an object that is already inactive, so it does not wake and later has neither
  // OnDisable nor OnDestroy to get.
  sleeper.AddComponent<Probe>(log, "sleeper");
  Take(log);
  scene().Destroy(a.GetObject());
  scene().Destroy(a.GetObject());
  scene().Destroy(sleeper);
  Frame();
  EXPECT_EQ(Take(log), (Log{"a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}))
      << "one OnDestroy; a component that never woke gets none";
  EXPECT_TRUE(scene().Roots().empty());
  EXPECT_EQ(scene().LiveComponentCount(), 0u);
}

TEST(SceneDelayedDestroy, WaitsForScaledTime) {
  struct Case {
    float scale, delay;
    int frames;  // frames of 1/60 s until it is gone; 0: never
  };
  // A frame adds 1/60 s times the scale. At scale 0.5 a delay of 0.5 s takes 60 frames; at scale 1
  // a delay of 0.1 s takes 6.
  for (const Case c :
       {Case{1.0f, 0.5f, 30}, Case{0.5f, 0.5f, 60}, Case{1.0f, 0.1f, 6}, Case{0.0f, 0.5f, 0}}) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << ", delay " << c.delay);
    Log events;  // outlives the engine
    Engine engine;
    Object& doomed = engine.GetScene().CreateObject("doomed");
    doomed.AddComponent<Probe>(events, "doomed");
    Ref<Object> ref = doomed.SelfRef();
    engine.GetTime().SetTimeScale(c.scale);
    engine.GetScene().Destroy(doomed, c.delay);
    int frames = 0;
    // The cap ends the scale 0 case, where the object is not destroyed; it lies well above the
    // longest expected wait of 60 frames.
    while (ref && frames < 200) {
      engine.RunFrame(Engine::kHeadlessFrameSeconds);
      ++frames;
    }
    if (c.frames == 0) {
      EXPECT_TRUE(ref) << "scaled time stands still at scale 0";
    } else {
      EXPECT_EQ(frames, c.frames);
      EXPECT_EQ(events.back(), "doomed:OnDestroy");
    }
  }
}

// Where an object is instantiated or destroyed from: every hook and a routine.
enum class From { Awake, Update, OnDestroy, Routine };

struct FromCase {
  const char* name;
  From from;
};
const FromCase kFromCases[] = {{"Awake", From::Awake},
                               {"Update", From::Update},
                               {"OnDestroy", From::OnDestroy},
                               {"routine", From::Routine}};

// Adds a probe "actor" whose hook `from` runs `act` once (an Awake acts before this returns).
void ActFrom(Engine& engine, Log& log, From from, const std::function<void(Probe&)>& act) {
  // The flag is shared because the closure is copied into the probe, and with it into clones;
  // copies holding a flag of their own could each act once. It is set before acting, so a nested
  // call does nothing.
  auto once = [act, done = std::make_shared<bool>(false)](Probe& p) {
    if (std::exchange(*done, true)) return;
    act(p);
  };
  if (from == From::Awake) {
    // Awake runs inside AddComponent: set the hook on a prototype and clone it.
    auto proto = std::make_shared<Object>("actor");
    proto->AddComponent<Probe>(log, "actor").onAwake = once;
    engine.GetScene().Instantiate(*proto);
    return;
  }
  Object& host = engine.GetScene().CreateObject("actor");
  Probe& actor = host.AddComponent<Probe>(log, "actor");
  switch (from) {
    // The Awake case has returned above; the label is here so that the switch names every value.
    case From::Awake:
    case From::Update:
      actor.onUpdate = once;
      break;
    case From::OnDestroy:
      actor.onDestroy = once;
      // OnDestroy needs a destruction to run in: the request made here takes effect at the end of
      // the next frame.
      engine.GetScene().Destroy(host);
      break;
    case From::Routine:
      // The routine starts in the first frame's Start and waits one frame, so it acts in the
      // second.
      actor.onStart = [once](Probe& p) {
        struct Local {
          static Routine Run(Probe* p, std::function<void(Probe&)> act) {
            co_await NextFrame{};
            act(*p);
          }
        };
        p.StartRoutine(Local::Run(&p, once));
      };
      break;
  }
}

TEST_F(SceneLifecycleTest, InstantiateFromAnyHookWakesTheCopyAtOnce) {
  for (const auto& c : kFromCases) {
    SCOPED_TRACE(c.name);
    Log events;  // outlives the engine
    Engine local;
    local.GetTime().SetFixedDeltaTime(0.0f);
    auto proto = std::make_shared<Object>("spawned");
    proto->AddComponent<Probe>(events, "spawned");
    bool awokeInside = false;
    ActFrom(local, events, c.from, [&](Probe& actor) {
      actor.Note("act");
      Object& spawned = actor.GetScene().Instantiate(*proto);
      // Read right after Instantiate returns: the last entry can be the copy's OnEnable only if it
      // woke inside the call.
      awokeInside = events.back() == "spawned:OnEnable" && spawned.GetScene() == &actor.GetScene();
    });
    // With Awake the action has run before this loop, so the loop is skipped; the routine case
    // needs two frames, and three is the cap.
    for (int i = 0; i < 3 && !awokeInside; ++i) local.RunFrame(Engine::kHeadlessFrameSeconds);
    EXPECT_TRUE(awokeInside) << "Awake and OnEnable run inside Instantiate";
    Take(events);
    // One more frame gives the copy its first full frame; made during an Update, it gets no Update
    // in the frame it was made in.
    local.RunFrame(Engine::kHeadlessFrameSeconds);
    Log frame = Take(events);
    EXPECT_NE(std::find(frame.begin(), frame.end(), "spawned:Update"), frame.end());
    ASSERT_NE(local.GetScene().Find("spawned"), nullptr) << "the copy outlives the hook that made it";
    EXPECT_EQ(local.GetScene().Find("spawned")->GetComponent<Probe>()->Label(), "spawned");
  }
}

TEST_F(SceneLifecycleTest, DestroyFromAnyHookEndsTheTargetAtTheEndOfThatFrame) {
  for (const auto& c : kFromCases) {
    SCOPED_TRACE(c.name);
    Log events;  // outlives the engine
    Engine local;
    local.GetTime().SetFixedDeltaTime(0.0f);
    Object& target = local.GetScene().CreateObject("target");
    target.AddComponent<Probe>(events, "target");
    Ref<Object> ref = target.SelfRef();
    bool acted = false, aliveAfterAct = false;
    ActFrom(local, events, c.from, [&](Probe& actor) {
      actor.GetScene().Destroy(target);
      acted = true;
      aliveAfterAct = static_cast<bool>(ref);
    });
    int frames = 0;
    while (ref && frames < 5) {
      local.RunFrame(Engine::kHeadlessFrameSeconds);
      ++frames;
    }
    EXPECT_TRUE(acted);
    EXPECT_TRUE(aliveAfterAct) << "destruction is deferred";
    EXPECT_FALSE(ref);
    // Awake acts before the first frame, Update and OnDestroy within it. A request made from
    // OnDestroy comes while the scene is already destroying and is still met in that same frame.
    const int expected = c.from == From::Routine ? 2 : 1;  // the routine acts in the second frame
    EXPECT_EQ(frames, expected) << "gone at the end of the frame it was asked in";
    EXPECT_EQ(std::count(events.begin(), events.end(), "target:OnDestroy"), 1);
  }
}

TEST_F(SceneLifecycleTest, OnDestroyMayDestroyOthersInTheSameFrame) {
  Probe& a = AddProbe("a");
  Probe& b = AddProbe("b");
  Probe& c = AddProbe("c");
  // a's end requests b's and b's requests c's, so the scene has to keep going until no request is
  // left; a single pass over those pending at the start would leave b for the next frame.
  a.onDestroy = [&](Probe& self) { self.GetScene().Destroy(b.GetObject()); };
  b.onDestroy = [&](Probe& self) { self.GetScene().Destroy(c.GetObject()); };
  Frame();
  Take(log);
  scene().Destroy(a.GetObject());
  Frame();
  EXPECT_EQ(Take(log),
            (Log{"a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
                 "a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
  EXPECT_TRUE(scene().Roots().empty());
}

TEST_F(SceneLifecycleTest, RoutinesStopWithTheirObject) {
  Probe& a = AddProbe("a");
  struct Local {
    static Routine Forever(Probe* p, Log* log) {
      Guard guard{log, p->Label()};
      // Has no end of its own, so the guard's entry can only come from the routine being stopped.
      for (;;) co_await NextFrame{};
    }
  };
  a.StartRoutine(Local::Forever(&a, &log));
  Take(log);
  scene().Destroy(a.GetObject());
  Frame();
  EXPECT_EQ(Take(log), (Log{"a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:~Guard", "a:OnDestroy"}))
      << "the routine stops with OnDisable, before OnDestroy";
  EXPECT_EQ(scene().Routines().RunningCount(), 0u);
}

TEST(SceneTeardown, EndingTheEngineDestroysEverythingThatWoke) {
  // Declared outside the block, because the entries that count are written while the engine is
  // destroyed at its end.
  Log events;
  {
    Engine engine;
    Scene& scene = engine.GetScene();
    auto proto = std::make_shared<Object>("late");
    proto->AddComponent<Probe>(events, "late");
    Probe& a = scene.CreateObject("a").AddComponent<Probe>(events, "a");
    // The local `proto` is destroyed before the engine, so the copy captured here is what keeps
    // the prototype alive to be cloned during the teardown.
    a.onDestroy = [proto](Probe& self) { self.GetScene().Instantiate(*proto); };
    scene.CreateObject("b").AddComponent<Probe>(events, "b");
    engine.RunFrame(Engine::kHeadlessFrameSeconds);
    Take(events);
  }
  // late wakes inside a's OnDestroy, ahead of b's end, and is closed after b. It has no Start or
  // Update, because no frame runs any more.
  EXPECT_EQ(events, (Log{"a:OnDisable", "a:OnDestroy", "late:Awake", "late:OnEnable", "b:OnDisable",
                         "b:OnDestroy", "late:OnDisable", "late:OnDestroy"}))
      << "an object made while the scene closes is closed too";
}

}  // namespace
}  // namespace platform
