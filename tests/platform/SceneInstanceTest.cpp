/*
 * Checks how a scene looks up a component by its type: which one it returns when there are
 * several, how long it holds on to its answer, and what it returns once that component is
 * destroyed. Destruction waits for the end of a frame, so the tests run a frame before they expect
 * a different answer. The last test covers the same lookup made from a component, where one call
 * returns null for a missing type and the other throws.
 */
#include <gtest/gtest.h>

#include "platform/data/DataError.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

class Manager : public Component {};
class SpecialManager : public Manager {};
class Bystander : public Component {};

class SceneInstanceTest : public ::testing::Test {
 protected:
  Scene& scene() { return engine.GetScene(); }
  void Frame() { engine.RunFrame(Engine::kHeadlessFrameSeconds); }
  template <class T>
  T& Make(const char* name, bool active = true) {
    Object& object = scene().CreateObject(name);
    // Set before the component is added, so with `active` false the component arrives on an
    // inactive object and does not wake.
    object.SetActive(active);
    return object.AddComponent<T>();
  }

  Engine engine;
};

TEST_F(SceneInstanceTest, FindsTheOneInTheSceneOrNothing) {
  EXPECT_EQ(scene().Instance<Manager>(), nullptr);
  Make<Bystander>("other");
  Manager& m = Make<Manager>("manager");
  EXPECT_EQ(scene().Instance<Manager>(), &m) << "a miss is not cached";
  EXPECT_EQ(scene().Instance<Bystander>(), scene().Find("other")->GetComponent<Bystander>())
      << "one cache per type";
}

TEST_F(SceneInstanceTest, FindsItDeepInTheTreeAndThroughItsBaseClass) {
  Object& root = scene().CreateObject("root");
  Object& mid = scene().CreateObject("mid", &root);
  SpecialManager& m = scene().CreateObject("leaf", &mid).AddComponent<SpecialManager>();
  EXPECT_EQ(scene().Instance<Manager>(), &m);
  EXPECT_EQ(scene().Instance<SpecialManager>(), &m);
}

TEST_F(SceneInstanceTest, FindsOneOnAnInactiveObjectWhenThereIsNoActiveOne) {
  Manager& sleeping = Make<Manager>("sleeping", false);
  EXPECT_EQ(scene().Instance<Manager>(), &sleeping);
}

TEST_F(SceneInstanceTest, PrefersAnActiveOne) {
  // The inactive one is made first, so a search that took the first match would return the wrong
  // one.
  Make<Manager>("sleeping", false);
  Manager& awake = Make<Manager>("awake");
  EXPECT_EQ(scene().Instance<Manager>(), &awake);
}

TEST_F(SceneInstanceTest, KeepsTheFirstOneFoundWhileItLives) {
  Manager& first = Make<Manager>("first", false);
  ASSERT_EQ(scene().Instance<Manager>(), &first);
  Make<Manager>("second");  // a fresh search would now prefer this active one
  EXPECT_EQ(scene().Instance<Manager>(), &first) << "cached";
}

TEST_F(SceneInstanceTest, SearchesAgainOnceTheCachedOneIsDestroyed) {
  struct Case {
    const char* name;
    bool wholeObject;
  };
  for (const Case c : {Case{"object destroyed", true}, Case{"component destroyed", false}}) {
    SCOPED_TRACE(c.name);
    // Each case has its own engine, so a manager or a cached answer from one cannot reach the
    // other.
    Engine local;
    Scene& s = local.GetScene();
    Manager& first = s.CreateObject("first").AddComponent<Manager>();
    ASSERT_EQ(s.Instance<Manager>(), &first);
    if (c.wholeObject) {
      s.Destroy(first.GetObject());
    } else {
      s.Destroy(first);
    }
    EXPECT_EQ(s.Instance<Manager>(), &first) << "still there until the end of the frame";
    local.RunFrame(Engine::kHeadlessFrameSeconds);
    EXPECT_EQ(s.Instance<Manager>(), nullptr) << "gone, and nothing else to find";
    Manager& second = s.CreateObject("second").AddComponent<Manager>();
    EXPECT_EQ(s.Instance<Manager>(), &second);
  }
}

TEST_F(SceneInstanceTest, ADestroyedInstanceIsNotHandedOutFromItsOwnTeardown) {
  // A component whose OnDestroy asks for the instance while its whole tree is being destroyed.
  struct Asker : public Component {
    Manager** seen;
    explicit Asker(Manager** out) : seen(out) {}
    void OnDestroy() override { *seen = GetScene().Instance<Manager>(); }
  };
  Object& root = scene().CreateObject("root");
  Manager& m = root.AddComponent<Manager>();
  // Starts out pointing at the manager, so the null checked below can only have been written by
  // OnDestroy.
  Manager* seen = &m;
  // The asker sits on a child because the parent's components are destroyed before the child's, so
  // the manager is gone by the time it asks.
  scene().CreateObject("child", &root).AddComponent<Asker>(&seen);
  ASSERT_EQ(scene().Instance<Manager>(), &m);
  scene().Destroy(root);
  Frame();
  EXPECT_EQ(seen, nullptr) << "the manager had already been destroyed when the child asked";
}

class NamedManager : public Component {
 public:
  static constexpr const char* kTypeName = "NamedManager";
};

TEST_F(SceneInstanceTest, SingleFindsTheManagerAndAMissingOneIsABrokenScene) {
  Bystander& asker = Make<Bystander>("asker");
  EXPECT_EQ(asker.FindSingle<NamedManager>(), nullptr);
  // Caught by hand rather than with EXPECT_THROW, because the message is checked: it has to name
  // the missing type and the object that asked.
  try {
    asker.Single<NamedManager>();
    FAIL() << "a missing manager was not reported";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("the scene has no NamedManager component"), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("\"asker\""), std::string::npos) << "names who asked: " << e.what();
  }
  // Neither earlier miss may be remembered: once a manager exists, both calls find it.
  NamedManager& m = Make<NamedManager>("manager");
  EXPECT_EQ(&asker.Single<NamedManager>(), &m);
  EXPECT_EQ(asker.FindSingle<NamedManager>(), &m);
}

}  // namespace
}  // namespace platform
