/*
 * Clones a small object tree built outside the scene and checks what the copy shares with its
 * source and what it gets anew. The fixture's references are of two kinds: those to objects inside
 * the tree must lead to their counterparts in the copy, and those to objects elsewhere must stay
 * as they are. Further tests clone a live object, a tree with a disabled component or a dying
 * child, a tree placed at a world pose, and two trees in one call.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/CloneObject.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

class CloneMarker : public Component {
 public:
  static constexpr const char* kTypeName = "Marker";
  // The id tells the markers apart, so a test can see that a copied child carries the right one.
  static void Describe(FieldBuilder<CloneMarker>& f) { f.Field("id", &CloneMarker::id); }
  int id = 0;
};

// A plain struct with fields of its own, so remapping has to go down one more level, and then into
// a vector, to reach these references.
struct Links {
  Ref<Object> object;
  std::vector<Ref<CloneMarker>> markers;
  static void Describe(FieldBuilder<Links>& f) {
    f.Field("object", &Links::object).Field("markers", &Links::markers);
  }
};

// Holds every kind of reference a designer field can hold, plus plain values.
class Holder : public Component {
 public:
  static constexpr const char* kTypeName = "Holder";
  static void Describe(FieldBuilder<Holder>& f) {
    f.Field("title", &Holder::title)
        .Field("speed", &Holder::speed)
        .Field("target", &Holder::target)
        .Field("marker", &Holder::marker)
        .Field("markers", &Holder::markers)
        .Field("ends", &Holder::ends)
        .Field("maybe", &Holder::maybe)
        .Field("links", &Holder::links);
  }
  std::string title;
  float speed = 0;
  Ref<Object> target;
  Ref<CloneMarker> marker;
  std::vector<Ref<CloneMarker>> markers;
  std::array<Ref<Object>, 2> ends;
  std::optional<Ref<Object>> maybe;
  Links links;
  Ref<Object> undeclared;  // not a designer field: copied as it is
};

class TemplateCloneTest : public ::testing::Test {
 protected:
  // Builds, outside the scene:  Proto (Holder) ─ A (Marker 1) ─ B (Marker 2), and C (inactive).
  TemplateCloneTest() {
    proto = std::make_shared<Object>("Proto");
    proto->SetTag("Zone");
    proto->GetTransform().SetLocalPosition({1, 2, 3});
    proto->GetTransform().SetLocalRotation(math::Euler({0, 90, 0}));
    proto->GetTransform().SetLocalScale({2, 2, 2});
    a = MakeChild("A", proto.get(), 1);
    b = MakeChild("B", a, 2);
    c = MakeChild("C", proto.get(), 3);
    c->SetActive(false);
    c->SetTag("Hidden");
    b->GetTransform().SetLocalPosition({0, 0, 5});

    // Lives in the scene and not under Proto, so references to it are the ones cloning must leave
    // alone.
    outside = &scene().CreateObject("Outside");
    outsideMarker = &outside->AddComponent<CloneMarker>();

    // Filled last, because its references need the children and the outside object to exist
    // already.
    holder = &proto->AddComponent<Holder>();
    holder->title = "zone";
    holder->speed = 2.5f;
    holder->target = a->SelfRef();
    holder->marker = b->GetComponent<CloneMarker>()->SelfRef<CloneMarker>();
    // One reference inside the tree and one outside in the same vector: each element must be
    // judged by itself. The array below repeats this with C and Outside.
    holder->markers = {a->GetComponent<CloneMarker>()->SelfRef<CloneMarker>(),
                       outsideMarker->SelfRef<CloneMarker>()};
    holder->ends = {c->SelfRef(), outside->SelfRef()};
    holder->maybe = b->SelfRef();
    holder->links.object = proto->SelfRef();
    holder->links.markers = {b->GetComponent<CloneMarker>()->SelfRef<CloneMarker>()};
    holder->undeclared = a->SelfRef();
  }

  // The returned pointer does not own the child. It stays good because the parent keeps the child
  // after the local shared_ptr is gone.
  Object* MakeChild(const char* name, Object* parent, int id) {
    auto child = std::make_shared<Object>(name);
    child->AddComponent<CloneMarker>().id = id;
    child->SetParent(parent, false);
    return child.get();
  }
  Scene& scene() { return engine.GetScene(); }

  // Declared before proto and so destroyed after it: the scene outlives the prototype whose
  // references point into it.
  Engine engine;
  std::shared_ptr<Object> proto;
  // Plain pointers for the checks. The first three point into proto's tree and the last to an
  // object of the scene.
  Object *a = nullptr, *b = nullptr, *c = nullptr, *outside = nullptr;
  CloneMarker* outsideMarker = nullptr;
  Holder* holder = nullptr;
};

TEST_F(TemplateCloneTest, CopiesNamesTagsTransformsFieldsAndChildren) {
  Object& copy = scene().Instantiate(*proto);
  EXPECT_EQ(copy.Name(), "Proto");
  EXPECT_TRUE(copy.CompareTag("Zone"));
  EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding.
  EXPECT_NEAR(glm::dot(copy.GetTransform().LocalRotation(), math::Euler({0, 90, 0})), 1.0f, 1e-6f);
  EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(2, 2, 2));

  // The path form "A/B" also proves the nesting: B must hang under the copied A and not beside it.
  Object* ca = copy.Find("A");
  Object* cb = copy.Find("A/B");
  Object* cc = copy.Find("C");
  ASSERT_TRUE(ca && cb && cc);
  EXPECT_NE(ca, a);
  EXPECT_EQ(cb->GetComponent<CloneMarker>()->id, 2);
  EXPECT_EQ(cc->GetComponent<CloneMarker>()->id, 3);
  EXPECT_FALSE(cc->ActiveSelf()) << "the active flag is copied";
  EXPECT_TRUE(cc->CompareTag("Hidden"));
  EXPECT_EQ(cb->GetTransform().LocalPosition(), glm::vec3(0, 0, 5));
  EXPECT_EQ(cb->GetScene(), &scene());

  Holder* h = copy.GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h, holder);
  EXPECT_EQ(h->title, "zone");
  EXPECT_EQ(h->speed, 2.5f);
  EXPECT_EQ(proto->GetScene(), nullptr) << "the prototype stays outside the scene";
}

TEST_F(TemplateCloneTest, ReferencesInsideFollowTheCloneAndOthersStay) {
  Object& copy = scene().Instantiate(*proto);
  Object* ca = copy.Find("A");
  Object* cb = copy.Find("A/B");
  Object* cc = copy.Find("C");
  Holder* h = copy.GetComponent<Holder>();
  ASSERT_TRUE(ca && cb && cc && h);

  // Pointers are compared, not names or ids, since the originals have the same names and ids as
  // their copies.
  EXPECT_EQ(h->target.Get(), ca);
  EXPECT_EQ(h->marker.Get(), cb->GetComponent<CloneMarker>());
  ASSERT_EQ(h->markers.size(), 2u);
  EXPECT_EQ(h->markers[0].Get(), ca->GetComponent<CloneMarker>()) << "inside, in a vector";
  EXPECT_EQ(h->markers[1].Get(), outsideMarker) << "outside stays";
  EXPECT_EQ(h->ends[0].Get(), cc) << "inside, in an array";
  EXPECT_EQ(h->ends[1].Get(), outside);
  ASSERT_TRUE(h->maybe.has_value());
  EXPECT_EQ(h->maybe->Get(), cb) << "inside, in an optional";
  EXPECT_EQ(h->links.object.Get(), &copy) << "inside, in a nested struct: the root itself";
  ASSERT_EQ(h->links.markers.size(), 1u);
  EXPECT_EQ(h->links.markers[0].Get(), cb->GetComponent<CloneMarker>());
  EXPECT_EQ(h->undeclared.Get(), a) << "only designer fields are remapped";

  // Remapping must write to the copy's fields only, or the next clone of the prototype would point
  // into this one.
  EXPECT_EQ(holder->target.Get(), a) << "the prototype's own references are untouched";
  EXPECT_EQ(holder->ends[0].Get(), c);
}

TEST_F(TemplateCloneTest, CloningALiveObjectCopiesItsCurrentState) {
  Object& first = scene().Instantiate(*proto);
  first.GetComponent<Holder>()->speed = 9.0f;
  // The new name shows that the second clone is taken from the first as it is now, not from the
  // prototype.
  first.Find("A")->SetName("Renamed");
  Object& second = scene().Instantiate(first);
  EXPECT_EQ(second.GetComponent<Holder>()->speed, 9.0f);
  ASSERT_NE(second.Find("Renamed"), nullptr);
  // The reference is remapped twice: from the prototype's A to the first clone's, then on to the
  // second clone's, whatever the child is called.
  EXPECT_EQ(second.GetComponent<Holder>()->target.Get(), second.Find("Renamed"));
  EXPECT_EQ(second.GetComponent<Holder>()->markers[1].Get(), outsideMarker);
}

TEST_F(TemplateCloneTest, ADisabledComponentStaysDisabledInTheCopy) {
  // This is the component's own switch. C's marker, checked last, is the other case: its object is
  // inactive.
  holder->SetEnabled(false);
  Object& copy = scene().Instantiate(*proto);
  EXPECT_FALSE(copy.GetComponent<Holder>()->Enabled());
  EXPECT_FALSE(copy.GetComponent<Holder>()->IsActiveAndEnabled());
  EXPECT_TRUE(copy.Find("A")->GetComponent<CloneMarker>()->IsActiveAndEnabled());
  EXPECT_FALSE(copy.Find("C")->GetComponent<CloneMarker>()->IsActiveAndEnabled()) << "its object is inactive";
}

TEST_F(TemplateCloneTest, AChildAboutToBeDestroyedIsNotCopied) {
  Object& live = scene().Instantiate(*proto);
  // No frame is run, so the destruction is still pending when the clone is made, and the cloning
  // itself has to leave C out.
  scene().Destroy(*live.Find("C"));
  Object& copy = scene().Instantiate(live);
  EXPECT_EQ(copy.Find("C"), nullptr);
  EXPECT_NE(copy.Find("A/B"), nullptr);
}

TEST_F(TemplateCloneTest, InstantiateAtAPoseUnderAParentPlacesItInTheWorld) {
  Object& parent = scene().CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalRotation(math::Euler({0, 90, 0}));
  const glm::quat turn = math::Euler({0, 45, 0});
  // The pose is meant in the world, although the parent is moved and turned. Seen from the parent
  // the copy is off by (-10, 0, 20), with the parent's turn still to be undone. Taken as a local
  // pose, the same numbers would put it elsewhere.
  Object& copy = scene().Instantiate(*proto, glm::vec3(0, 0, 20), turn, &parent);
  EXPECT_EQ(copy.Parent(), &parent);
  const glm::vec3 p = copy.GetTransform().Position();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.z, 20, 1e-4f);
  // The absolute value is needed because a quaternion and its negative are the same rotation, and
  // the way through the parent may give either.
  EXPECT_NEAR(std::abs(glm::dot(copy.GetTransform().Rotation(), turn)), 1.0f, 1e-5f);

  Object& root = scene().Instantiate(*proto, glm::vec3(4, 5, 6), turn);
  EXPECT_EQ(root.Parent(), nullptr);
  // With no parent there is nothing to convert, so the position can be compared exactly. It also
  // replaces the prototype's own (1, 2, 3).
  EXPECT_EQ(root.GetTransform().Position(), glm::vec3(4, 5, 6));
}

TEST_F(TemplateCloneTest, CloningSeveralTreesTogetherKeepsTheReferencesBetweenThem) {
  auto other = std::make_shared<Object>("Other");
  Holder& otherHolder = other->AddComponent<Holder>();
  otherHolder.target = a->SelfRef();  // points into the first tree
  // Both trees go into one call so that each counts as inside for the other. Cloned alone, Other
  // would keep pointing at the original A. The copies come back in the order given, which the next
  // checks rely on.
  auto copies = CloneObjects({proto, other});
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1]->GetComponent<Holder>()->target.Get(), copies[0]->Find("A"));
}

}  // namespace
}  // namespace platform
