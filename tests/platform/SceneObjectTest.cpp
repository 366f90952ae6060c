/*
 * Exercises the object tree of a live engine's scene: lookup by path, type and tag, activation,
 * reparenting and references. The tests share a small tree with one inactive branch, whose deepest
 * object is active itself but hidden by its parent. Many checks turn on that difference between an
 * object's own flag and the state of its whole chain of ancestors. Destruction comes in two
 * stages: a destroyed object drops out of path lookups at once, while references are checked after
 * a frame has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

// Searches are checked by the address of the component they return; the label is read only through
// a Ref, to show that it reaches the live component.
class Part : public Component {
 public:
  explicit Part(std::string label = "") : label(std::move(label)) {}
  std::string label;
};
class Other : public Component {};

// Notes its enable state changes.
class Switch : public Component {
 public:
  std::vector<std::string> calls;

 protected:
  void Awake() override { calls.push_back("Awake"); }
  void OnEnable() override { calls.push_back("OnEnable"); }
  void OnDisable() override { calls.push_back("OnDisable"); }
};

// root ─ a ─ b
//      └ hidden (inactive) ─ deep
class SceneObjectTest : public ::testing::Test {
 protected:
  // The objects are made parents first, because each later initializer passes an earlier member as
  // its parent. Only hidden is switched off, so deep keeps its own active flag.
  SceneObjectTest()
      : root(scene().CreateObject("root")),
        a(scene().CreateObject("a", &root)),
        b(scene().CreateObject("b", &a)),
        hidden(scene().CreateObject("hidden", &root)),
        deep(scene().CreateObject("deep", &hidden)) {
    hidden.SetActive(false);
  }
  Scene& scene() { return engine.GetScene(); }

  // Must stay the first member: members are initialized in declaration order, and the references
  // below are bound to objects in this engine's scene.
  Engine engine;
  Object& root;
  Object& a;
  Object& b;
  Object& hidden;
  Object& deep;
};

TEST_F(SceneObjectTest, FindFollowsPathsOfNames) {
  struct Case {
    const char* path;
    Object* expected;
  };
  // An empty path or "." stays on the object and ".." goes up, giving null above a root. A plain
  // name matches direct children only, so "b" fails from root while "a/b" works. Inactive objects
  // are found too, as "hidden/deep" shows.
  const Case cases[] = {
      {"a", &a},
      {"a/b", &b},
      {"", &root},
      {".", &root},
      {"a/./b", &b},
      {"a/b/..", &a},
      {"hidden/deep", &deep},
      {"b", nullptr},
      {"a/x", nullptr},
      {"..", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(root.Find(c.path), c.expected) << '"' << c.path << '"';
  EXPECT_EQ(scene().Find("root/a/b"), &b);
  EXPECT_EQ(scene().Find("root"), &root);
  EXPECT_EQ(scene().Find("a"), nullptr) << "scene paths start at a root";
  EXPECT_EQ(root.FindInDescendants("deep"), &deep);
}

TEST_F(SceneObjectTest, AnObjectAskedToBeDestroyedIsNoLongerFoundByPath) {
  // No frame runs in this test, so the lookups must skip the object from the moment of the
  // request. b was not named in the call, but its path leads through a.
  scene().Destroy(a);
  EXPECT_EQ(root.Find("a"), nullptr);
  EXPECT_EQ(root.Find("a/b"), nullptr);
  scene().Destroy(root);
  EXPECT_EQ(scene().Find("root"), nullptr);
}

TEST_F(SceneObjectTest, ComponentSearchesSkipInactiveObjectsUnlessAsked) {
  // Added in the order b, deep, a, so the expected a, b, deep can come only from walking the tree,
  // not from the order of creation.
  Part& inB = b.AddComponent<Part>("b");
  Part& inDeep = deep.AddComponent<Part>("deep");
  Part& inA = a.AddComponent<Part>("a");
  EXPECT_EQ(root.GetComponent<Part>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Part>(), &inA) << "depth first, nearest first";
  EXPECT_EQ(root.GetComponentsInChildren<Part>(), (std::vector<Part*>{&inA, &inB}));
  EXPECT_EQ(root.GetComponentsInChildren<Part>(true), (std::vector<Part*>{&inA, &inB, &inDeep}));
  // The starting object gets no exception: hidden is inactive itself, so its whole subtree is
  // skipped unless inactive objects are asked for.
  EXPECT_EQ(hidden.GetComponentInChildren<Part>(), nullptr);
  EXPECT_EQ(hidden.GetComponentInChildren<Part>(true), &inDeep);
  EXPECT_EQ(scene().FindObjectOfType<Part>(), &inA);
  EXPECT_EQ(scene().FindObjectsOfType<Part>(true).size(), 3u);
  EXPECT_EQ(b.GetComponentInParent<Part>(), &inB) << "its own object first";
  EXPECT_EQ(b.GetComponentInParent<Other>(), nullptr);
  Other& top = root.AddComponent<Other>();
  EXPECT_EQ(b.GetComponentInParent<Other>(), &top);
  // A component searches its own object only; the Other sits on root, two levels above b.
  EXPECT_EQ(inB.GetComponent<Other>(), nullptr);
}

TEST_F(SceneObjectTest, GetComponentsFindsEveryOneOfTheType) {
  Part& first = a.AddComponent<Part>("1");
  a.AddComponent<Other>();
  Part& second = a.AddComponent<Part>("2");
  EXPECT_EQ(a.GetComponent<Part>(), &first);
  EXPECT_EQ(a.GetComponents<Part>(), (std::vector<Part*>{&first, &second}));
  // Asking for the base type matches derived components as well: two Parts and one Other make
  // three.
  EXPECT_EQ(a.GetComponents<Component>().size(), 3u);
}

TEST_F(SceneObjectTest, TagSearchesSkipInactiveObjects) {
  b.SetTag("Opponent");
  // deep is active itself, but its inactive parent is enough to keep it out of the tag searches
  // below.
  deep.SetTag("Opponent");
  Object& other = scene().CreateObject("other");
  other.SetTag("Opponent");
  EXPECT_TRUE(b.CompareTag("Opponent"));
  EXPECT_TRUE(root.CompareTag("Untagged"));
  EXPECT_EQ(scene().FindWithTag("Opponent"), &b);
  EXPECT_EQ(scene().FindAllWithTag("Opponent"), (std::vector<Object*>{&b, &other}));
  EXPECT_EQ(scene().FindWithTag("Nobody"), nullptr);
}

TEST_F(SceneObjectTest, ActiveInHierarchyNeedsEveryAncestorActive) {
  EXPECT_TRUE(deep.ActiveSelf());
  EXPECT_FALSE(deep.ActiveInHierarchy());
  hidden.SetActive(true);
  EXPECT_TRUE(deep.ActiveInHierarchy());
  // Hiding an ancestor changes what b answers for the hierarchy and leaves its own flag alone, so
  // showing root again would bring b back.
  root.SetActive(false);
  EXPECT_FALSE(b.ActiveInHierarchy());
  EXPECT_TRUE(b.ActiveSelf());
}

// Whatever changes above an object, ActiveInHierarchy answers as the walk up its parents would.
TEST_F(SceneObjectTest, ActiveInHierarchyFollowsEveryChangeAbove) {
  Object& inner = scene().CreateObject("inner", &deep);
  scene().CreateObject("late", &inner);     // made under an inactive ancestor
  // The shared pointer keeps b alive after the last step removes it from the tree; without it the
  // final check would read a freed object.
  const auto keepB = b.shared_from_this();  // looked at once destroyed
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  // The steps build on one another and run in this order on the same tree, so each starts from the
  // state the one before left behind.
  const std::vector<Step> steps = {
      {"an inactive middle object", [&] { deep.SetActive(false); }},
      {"its ancestor shown again", [&] { hidden.SetActive(true); }},
      {"the middle one shown", [&] { deep.SetActive(true); }},
      {"the root hidden", [&] { root.SetActive(false); }},
      {"a subtree moved out from under it", [&] { hidden.SetParent(nullptr); }},
      {"moved back under it", [&] { hidden.SetParent(&b); }},
      {"the root shown", [&] { root.SetActive(true); }},
      {"a subtree moved under an inactive object",
       [&] {
         // a goes inactive before deep moves in, so deep changes state through the move alone: the
         // root is shown by now and deep's own flag is set.
         a.SetActive(false);
         deep.SetParent(&a);
       }},
      {"a clone of the subtree", [&] { scene().Instantiate(deep, &root); }},
      {"a clone under an inactive parent", [&] { scene().Instantiate(root, &a); }},
      {"an object destroyed out of its parent",
       [&] {
         a.SetActive(true);
         hidden.SetActive(false);
         // hidden has been a child of b since an earlier step, so it goes too. RunEndOfFrame
         // carries out the destruction without running a whole frame.
         scene().Destroy(b);
         scene().RunEndOfFrame();
       }},
  };
  // Held in a std::function so that the lambda can call itself for the children. For every object
  // it works out the answer afresh from the own flags up to the root, and compares that with what
  // the object reports.
  std::function<void(const Object&)> check = [&](const Object& object) {
    bool walked = true;
    for (const Object* o = &object; o; o = o->Parent()) walked = walked && o->ActiveSelf();
    EXPECT_EQ(object.ActiveInHierarchy(), walked) << object.Name();
    for (const auto& child : object.Children()) check(*child);
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    for (const auto& r : scene().Roots()) check(*r);
    check(b);  // destroyed last: detached, on its own
  }
}

TEST_F(SceneObjectTest, ReparentingChangesActivationLikeSetActive) {
  Switch& s = scene().CreateObject("s").AddComponent<Switch>();
  // On an active object both calls arrive within AddComponent, Awake first; no frame has to run.
  ASSERT_EQ(s.calls, (std::vector<std::string>{"Awake", "OnEnable"}));
  s.GetObject().SetParent(&hidden);
  EXPECT_EQ(s.calls.back(), "OnDisable") << "under an inactive parent";
  EXPECT_FALSE(s.IsActiveAndEnabled());
  s.GetObject().SetParent(nullptr);
  EXPECT_EQ(s.calls.back(), "OnEnable");
  EXPECT_EQ(scene().Roots().back().get(), &s.GetObject()) << "back among the roots";

  // Under an inactive parent even Awake is held back, so the list stays empty until the move below
  // root activates the object.
  Switch& sleeper = scene().CreateObject("sleeper", &hidden).AddComponent<Switch>();
  EXPECT_TRUE(sleeper.calls.empty());
  sleeper.GetObject().SetParent(&root);
  EXPECT_EQ(sleeper.calls, (std::vector<std::string>{"Awake", "OnEnable"}))
      << "its first activation wakes it";
}

TEST_F(SceneObjectTest, ReparentingKeepsChildrenListsAndRootsConsistent) {
  b.SetParent(&root);
  EXPECT_TRUE(a.Children().empty());
  EXPECT_EQ(b.Parent(), &root);
  EXPECT_EQ(root.Find("b"), &b);
  b.SetParent(nullptr);
  EXPECT_EQ(b.Parent(), nullptr);
  EXPECT_EQ(scene().Find("b"), &b);
  b.SetParent(&a);
  EXPECT_EQ(scene().Find("root/a/b"), &b);
  // b was a root for a while; moving it under a must also take it off the root list, which leaves
  // root alone there.
  EXPECT_EQ(scene().Roots().size(), 1u);
}

TEST_F(SceneObjectTest, ReparentingUnderItsOwnDescendantOrIntoAnotherSceneIsRefused) {
  EXPECT_THROW(root.SetParent(&b), std::logic_error);
  // An object counts as its own descendant here, since being its own parent would close a loop
  // just as surely.
  EXPECT_THROW(a.SetParent(&a), std::logic_error);
  // Made directly rather than through CreateObject, so it belongs to no scene and cannot take a
  // scene object as its child.
  auto prototype = std::make_shared<Object>("prototype");
  EXPECT_THROW(a.SetParent(prototype.get()), std::logic_error);
  EXPECT_EQ(a.Parent(), &root) << "a refused move changes nothing";
  EXPECT_EQ(root.Find("a/b"), &b);
}

TEST_F(SceneObjectTest, RefsReadTheirTargetUntilItIsDestroyed) {
  Part& part = b.AddComponent<Part>("b");
  Ref<Object> object = b.SelfRef();
  Ref<Part> component = part.SelfRef<Part>();
  Ref<Component> base = component;
  Ref<Object> none;
  EXPECT_EQ(object.Get(), &b);
  EXPECT_EQ(component->label, "b");
  EXPECT_EQ(base.Get(), &part);
  EXPECT_TRUE(object == &b);
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Get(), nullptr);
  // Destroying a takes its child b and b's component along. After the frame only the Refs may be
  // read: the plain references b and part no longer have a live target.
  scene().Destroy(a);
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_FALSE(base);
  EXPECT_TRUE(object == none) << "an emptied reference equals an empty one";
}

}  // namespace
}  // namespace platform
