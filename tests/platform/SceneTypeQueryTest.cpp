// Finding the components of a type across the scene: the per-class lists behind the queries must give
// what a walk of the whole tree gives, in the same order, however the scene changed before.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

class Marker : public Component {
 public:
  std::string label;
};
class SpecialMarker : public Marker {};
class Unrelated : public Component {};

class SceneTypeQueryTest : public ::testing::Test {
 protected:
  Scene& scene() { return engine.GetScene(); }
  void Frame() { engine.RunFrame(Engine::kHeadlessFrameSeconds); }

  template <class T = Marker>
  T& Mark(Object& object, std::string label) {
    T& m = object.AddComponent<T>();
    m.label = std::move(label);
    return m;
  }

  // The labels of what the query finds, in the order found.
  std::vector<std::string> Found(bool includeInactive = false) {
    std::vector<std::string> out;
    for (Marker* m : scene().FindObjectsOfType<Marker>(includeInactive)) out.push_back(m->label);
    return out;
  }

  // What a depth-first walk from the roots finds: the order the queries promise.
  std::vector<std::string> Walked(bool includeInactive = false) {
    std::vector<std::string> out;
    for (auto& root : scene().Roots()) {
      for (Marker* m : root->GetComponentsInChildren<Marker>(includeInactive)) out.push_back(m->label);
    }
    return out;
  }

  Engine engine;
};

TEST_F(SceneTypeQueryTest, FindsInSceneOrderWhateverTheOrderOfMaking) {
  Object& a = scene().CreateObject("a");
  Object& b = scene().CreateObject("b");
  Object& a1 = scene().CreateObject("a1", &a);
  Mark(a1, "a1");               // made first, but under a
  Mark<SpecialMarker>(b, "b");  // a derived class counts as a Marker
  Object& a0 = scene().CreateObject("a0", &a);
  Mark(a0, "a0");
  a0.SetParent(&a1);  // now a1's child: after a1's own components
  Mark(a, "a, after its children were made");
  Mark(a1, "a1 second");
  b.AddComponent<Unrelated>();

  const std::vector<std::string> expected = {"a, after its children were made", "a1", "a1 second", "a0", "b"};
  EXPECT_EQ(Found(), expected);
  EXPECT_EQ(Walked(), expected);
  EXPECT_EQ(scene().FindObjectOfType<Marker>()->label, "a, after its children were made");
  EXPECT_EQ(scene().FindObjectsOfType<SpecialMarker>().size(), 1u);
}

TEST_F(SceneTypeQueryTest, InactiveOnesOnlyWhenAskedFor) {
  Object& asleep = scene().CreateObject("asleep");
  Object& under = scene().CreateObject("under", &asleep);
  Mark(under, "under a sleeping parent");
  asleep.SetActive(false);
  Mark(scene().CreateObject("awake"), "awake");

  EXPECT_EQ(Found(false), std::vector<std::string>{"awake"});
  EXPECT_EQ(Found(true), (std::vector<std::string>{"under a sleeping parent", "awake"}));
  EXPECT_EQ(Found(true), Walked(true));
  asleep.SetActive(true);
  EXPECT_EQ(Found(false), Walked(false));
  EXPECT_EQ(Found(false).size(), 2u);
}

TEST_F(SceneTypeQueryTest, DestroyedOnesGoAndClassesSeenOnlyLaterAreFound) {
  // The first query is made while no Marker exists, and the class's list empties and refills later.
  EXPECT_TRUE(Found().empty());
  Object& first = scene().CreateObject("first");
  Marker& gone = Mark(first, "gone");
  Mark(scene().CreateObject("second"), "stays");
  EXPECT_EQ(Found().size(), 2u);

  scene().Destroy(gone);
  Frame();
  EXPECT_EQ(Found(), std::vector<std::string>{"stays"});
  scene().Destroy(*scene().Find("second"));
  Frame();
  EXPECT_TRUE(Found().empty());
  EXPECT_EQ(scene().FindObjectOfType<Marker>(), nullptr);

  Mark<SpecialMarker>(first, "derived, first seen after the query was made");
  EXPECT_EQ(Found(), std::vector<std::string>{"derived, first seen after the query was made"});
}

TEST_F(SceneTypeQueryTest, ClonesJoinTheListsAndTemplatesOutsideTheSceneDoNot) {
  Object prototype("prototype");
  Mark(prototype, "in the prototype");
  EXPECT_TRUE(Found(true).empty()) << "a prototype lives outside any scene";

  Object& copy = scene().Instantiate(prototype);
  Object& nested = scene().Instantiate(prototype, &copy);
  EXPECT_EQ(Found(), (std::vector<std::string>{"in the prototype", "in the prototype"}));
  EXPECT_EQ(scene().FindObjectOfType<Marker>(), copy.GetComponent<Marker>());
  EXPECT_NE(scene().FindObjectOfType<Marker>(), nested.GetComponent<Marker>());

  size_t visited = 0;
  scene().ForEachOfType<Marker>([&](Marker&) { ++visited; });
  EXPECT_EQ(visited, 2u);
}

TEST_F(SceneTypeQueryTest, FindObjectOfTypeSkipsWhatLiesUnderARootBeingDestroyed) {
  Object& doomed = scene().CreateObject("doomed");
  Mark(scene().CreateObject("child", &doomed), "under the doomed root");
  Mark(scene().CreateObject("later"), "later");
  scene().Destroy(doomed);  // happens at the end of the frame
  EXPECT_EQ(scene().FindObjectOfType<Marker>()->label, "later");
}

}  // namespace
}  // namespace platform
