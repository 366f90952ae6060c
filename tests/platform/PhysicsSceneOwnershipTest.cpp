// Which body a collider belongs to, how shapes take their object's scale, compound bodies from
// templates, and components leaving the world.

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>

#include "PhysicsSceneFixture.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/physics/PhysicsComponents.hpp"

namespace platform::testing {
namespace {

using Kind = Heard::Kind;

class PhysicsSceneOwnershipTest : public PhysicsSceneTest {
 protected:
  // Asks the world itself who owns the shape, where a null id means static. AttachedRigidbody
  // gives the component side of the same question, and the two can differ while a body is
  // disabled, so the tests check both.
  BodyId WorldBodyOf(const Collider& c) { return world().ColliderBody(c.Id()); }
};

// Covers the order in which the body comes last: colliders on the object and on its child are
// already in the world as static shapes and have to be rehomed, not added a second time.
TEST_F(PhysicsSceneOwnershipTest, ABodyEnabledAfterItsCollidersTakesThemIn) {
  Object& crate = Make("Crate", {0, 5, 0});
  BoxCollider& box = Box(crate, {1, 1, 1});
  Object& lid = Make("Lid", {0, 0.6f, 0}, &crate);
  SphereCollider& knob = Sphere(lid, 0.1f);
  ASSERT_TRUE(box.InWorld());
  EXPECT_TRUE(WorldBodyOf(box).IsNull());  // static so far
  EXPECT_EQ(box.AttachedRigidbody(), nullptr);

  // No step runs between adding the body and the checks below, so the takeover has to happen as
  // the component is added and cannot wait for the next sync.
  Rigidbody& body = Body(crate, false);
  EXPECT_EQ(WorldBodyOf(box), body.Body());
  EXPECT_EQ(WorldBodyOf(knob), body.Body());
  EXPECT_EQ(knob.AttachedRigidbody(), &body);
  EXPECT_EQ(world().ColliderCount(), 2u);
  // The knob has no centre offset and nothing is scaled, so its pose in the body is the lid's
  // local position. That holds even though the shape first entered the world with no body.
  EXPECT_EQ(world().ColliderLocalPose(knob.Id()).position, glm::vec3(0, 0.6f, 0));
  RunSteps(10);
  EXPECT_LT(crate.GetTransform().Position().y, 5.0f);  // it falls, both shapes with it
  EXPECT_NEAR(world().ColliderWorldPose(knob.Id()).position.y, crate.GetTransform().Position().y + 0.6f,
              1e-4f);
}

// Disabling a body must not turn its colliders static: they leave the world and wait. That differs
// from destroying the body, where they find a new owner.
TEST_F(PhysicsSceneOwnershipTest, ADisabledBodyTakesItsCollidersOutUntilEnabledAgain) {
  Object& figure = Make("Figure", {0, 1, 0});
  Rigidbody& body = Body(figure, true);
  CapsuleCollider& capsule = figure.AddComponent<CapsuleCollider>();
  SphereCollider& volume = Sphere(Make("Perfect", {}, &figure), 1.0f, true);
  ASSERT_EQ(world().ColliderCount(), 2u);

  body.SetEnabled(false);
  EXPECT_FALSE(capsule.InWorld());
  EXPECT_FALSE(volume.InWorld());
  EXPECT_EQ(world().ColliderCount(), 0u);
  EXPECT_EQ(world().BodyCount(), 0u);
  EXPECT_EQ(capsule.AttachedRigidbody(), &body);  // still its, waiting
  // The last argument lets the ray hit triggers as well, so this miss rules out a leftover volume
  // and not just a leftover capsule.
  EXPECT_FALSE(physics().RayCast({0, 1, -5}, {0, 0, 1}, 10.0f, true));
  // The sync in each step must not put the waiting colliders back as static shapes.
  RunSteps(3);
  EXPECT_EQ(world().ColliderCount(), 0u);

  // Moved while nothing of the figure is in the world. Enabling must read the transform afresh,
  // since no step runs before the ray cast below.
  figure.GetTransform().SetPosition({0, 1, 2});
  body.SetEnabled(true);
  ASSERT_TRUE(capsule.InWorld());
  EXPECT_EQ(WorldBodyOf(capsule), body.Body());
  EXPECT_EQ(WorldBodyOf(volume), body.Body());
  auto hit = physics().RayCast({0, 1, -5}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &capsule);
  // From z = -5 to the figure at z = 2 is 7, less the capsule's radius of 0.5. The trigger sphere
  // of radius 1 would be met earlier, at 6, but this ray does not ask for triggers.
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);  // where the figure is now
}

// Two outcomes side by side: the crate's box has the cart's body above it to fall back on, while
// the post's pole has none.
TEST_F(PhysicsSceneOwnershipTest, CollidersOfADestroyedBodyTurnStaticOrJoinTheNextBodyUp) {
  Object& cart = Make("Cart");
  Rigidbody& cartBody = Body(cart, true);
  Object& crate = Make("Crate", {0, 1, 0}, &cart);
  Rigidbody& crateBody = Body(crate, true);
  BoxCollider& box = Box(crate, {1, 1, 1});
  Object& post = Make("Post", {5, 0, 0});
  Rigidbody& postBody = Body(post, true);
  BoxCollider& pole = Box(post, {0.2f, 2, 0.2f});
  ASSERT_EQ(WorldBodyOf(box), crateBody.Body());

  scene().Destroy(crateBody);
  scene().Destroy(postBody);
  // Destruction takes effect at the end of the frame, so a whole frame has to run before the new
  // owners can be checked.
  RunFrames(1);
  ASSERT_TRUE(box.InWorld());
  EXPECT_EQ(WorldBodyOf(box), cartBody.Body());
  EXPECT_EQ(box.AttachedRigidbody(), &cartBody);
  ASSERT_TRUE(pole.InWorld());
  EXPECT_TRUE(WorldBodyOf(pole).IsNull());
  EXPECT_EQ(pole.AttachedRigidbody(), nullptr);
  EXPECT_EQ(world().BodyCount(), 1u);
}

TEST_F(PhysicsSceneOwnershipTest, AColliderMovedUnderAnotherBodyJoinsIt) {
  Object& disc = Make("Disc", {0, 1, 0});
  SphereCollider& shape = Sphere(disc, 0.1f);
  Object& figure = Make("Figure", {3, 0, 0});
  Rigidbody& body = Body(figure, true);
  Object& hand = Make("Hand", {0.5f, 1.5f, 0}, &figure);
  // Passing false keeps the local position, which the next line then zeroes. The disc ends up
  // exactly at the hand, so its pose in the body is the hand's offset (0.5, 1.5, 0).
  disc.SetParent(&hand, false);
  disc.GetTransform().SetLocalPosition({0, 0, 0});
  RunSteps(1);
  EXPECT_EQ(WorldBodyOf(shape), body.Body());
  EXPECT_EQ(world().ColliderLocalPose(shape.Id()).position, glm::vec3(0.5f, 1.5f, 0));
  // Without the flag the world pose is kept: the figure's x of 3 plus the hand's 0.5 leaves the
  // disc a root at (3.5, 1.5, 0).
  disc.SetParent(nullptr);
  RunSteps(1);
  EXPECT_TRUE(WorldBodyOf(shape).IsNull());
  EXPECT_TRUE(shape.InWorld());
  // Static under another parent: it follows that parent from then on.
  Object& shelf = Make("Shelf", {0, 0, 7});
  disc.SetParent(&shelf, false);  // keeps its local (3.5, 1.5, 0), the world pose it had as a root
  RunSteps(1);
  EXPECT_TRUE(WorldBodyOf(shape).IsNull());
  EXPECT_EQ(world().ColliderWorldPose(shape.Id()).position, glm::vec3(3.5f, 1.5f, 7));
  // Just the parent moves here and the disc's local position stays the same, so the sync must
  // notice a change further up the hierarchy. World x becomes 1 + 3.5 = 4.5.
  shelf.GetTransform().SetPosition({1, 0, 7});
  RunSteps(1);
  EXPECT_EQ(world().ColliderWorldPose(shape.Id()).position, glm::vec3(4.5f, 1.5f, 7));
}

// One row of the scale table. The expected shape is in world units, with the scales of parent and
// object already multiplied in.
struct ScaleCase {
  const char* name;
  glm::vec3 parentScale;
  glm::vec3 scale;
  int kind;  // 0 box, 1 sphere, 2 capsule along y, 3 capsule along x
  ShapeDesc expected;
};

// Tests list their case by name.
inline void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.name;
}

class ScaledShape : public PhysicsSceneOwnershipTest, public ::testing::WithParamInterface<ScaleCase> {};

// Builds the same unscaled shapes for each row: a 1 x 2 x 3 box, a sphere of radius 0.5, or a
// capsule of radius 0.25 and height 2. Neither object is turned, so the lossy scale is the product
// of the two scales per axis.
TEST_P(ScaledShape, TakesTheObjectsLossyScale) {
  const ScaleCase& c = GetParam();
  Object& parent = Make("Parent");
  parent.GetTransform().SetLocalScale(c.parentScale);
  Object& o = Make("Shape", {}, &parent);
  o.GetTransform().SetLocalScale(c.scale);
  Collider* collider = nullptr;
  if (c.kind == 0) collider = &Box(o, {1, 2, 3});
  if (c.kind == 1) collider = &Sphere(o, 0.5f);
  // Added without the fixture's helpers, so nothing calls ColliderChanged for these fields and the
  // step below has to pick them up.
  if (c.kind >= 2) {
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 2.0f;
    capsule.direction = c.kind == 2 ? 1 : 0;
    collider = &capsule;
  }
  RunSteps(1);  // fields written after the collider entered the world arrive with the step
  const ShapeDesc shape = world().ColliderShape(collider->Id());
  EXPECT_EQ(shape.kind, c.expected.kind);
  // Compares just the fields that mean something for the kind; a capsule has its radius checked
  // here and its height and axis after.
  if (shape.kind == ShapeDesc::Kind::Box) {
    EXPECT_EQ(shape.halfExtents, c.expected.halfExtents);
  } else {
    EXPECT_FLOAT_EQ(shape.radius, c.expected.radius);
  }
  if (shape.kind == ShapeDesc::Kind::Capsule) {
    EXPECT_FLOAT_EQ(shape.height, c.expected.height);
    EXPECT_EQ(shape.axis, c.expected.axis);
  }
}

// Boxes scale per axis and ignore the sign: a width of 1 at scale -2 gives a half extent of 1.
// Spheres take the largest axis: 0.5 * 3 = 1.5. Capsules stretch their height along their own axis
// and their radius by the larger of the other two: CapsuleAlongX has height 2 * 1.5 = 3 and radius
// 0.25 * 4 = 1. The lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaledShape,
    ::testing::Values(ScaleCase{"BoxPerAxis", {1, 1, 1}, {2, 1, 0.5f}, 0, ShapeDesc::Box({1, 1, 0.75f})},
                      ScaleCase{"BoxMirrored", {1, 1, 1}, {-2, 1, 1}, 0, ShapeDesc::Box({1, 1, 1.5f})},
                      ScaleCase{"BoxThroughParent", {2, 2, 2}, {1, 0.5f, 1}, 0, ShapeDesc::Box({1, 1, 3})},
                      ScaleCase{"SphereLargestAxis", {1, 1, 1}, {1, 3, 2}, 1, ShapeDesc::Sphere(1.5f)},
                      ScaleCase{"SphereThroughParent", {3, 3, 3}, {1, 1, 1}, 1, ShapeDesc::Sphere(1.5f)},
                      ScaleCase{"CapsuleAlongY", {1, 1, 1}, {2, 3, 1}, 2, ShapeDesc::Capsule(0.5f, 6.0f, 1)},
                      ScaleCase{
                          "CapsuleAlongX", {1, 1, 1}, {1.5f, 1, 4}, 3, ShapeDesc::Capsule(1.0f, 3.0f, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The centre is scaled first, then turned, then shifted: (0, 0.5, 1) doubles to (0, 1, 2), a
// quarter turn about y makes it (2, 1, 0), and the post's position brings it to (3, 1, 0).
TEST_F(PhysicsSceneOwnershipTest, TheCentreIsScaledAndTurnedWithTheObject) {
  Object& post = Make("Post", {1, 0, 0});
  post.GetTransform().SetLocalScale({2, 2, 2});
  post.GetTransform().SetEulerAngles({0, 90, 0});
  BoxCollider& box = Box(post, {1, 1, 1});
  box.center = {0, 0.5f, 1};
  RunSteps(1);
  const Pose pose = world().ColliderWorldPose(box.Id());
  EXPECT_NEAR(pose.position.x, 3.0f, 1e-5f);  // local +z turned to world +x, doubled
  EXPECT_NEAR(pose.position.y, 1.0f, 1e-5f);
  EXPECT_NEAR(pose.position.z, 0.0f, 1e-5f);
  // A resting ball shows the scale in the world too: on a 2-unit-high box its centre is at 2.5.
  Object& ball = Make("Ball", {3, 4, 0});
  Body(ball, false);
  Sphere(ball, 0.5f);
  // 150 steps of 0.015 s are 2.25 s, time for the ball to drop and settle. The box's top is at y =
  // 2, its centre at 1 plus a half height of 1, and the ball's radius adds 0.5.
  RunSteps(150);
  EXPECT_NEAR(ball.GetTransform().Position().y, 2.5f, 0.03f);
}

// Plain field writes are seen by the next step's sync, while a setter passes the change on
// immediately. Code that writes a field and queries the world in the same breath still gets the
// old shape.
TEST_F(PhysicsSceneOwnershipTest, FieldsChangedAtRunTimeReachTheWorldAtTheNextStep) {
  Object& o = Make("Ball");
  SphereCollider& sphere = Sphere(o, 0.5f);
  sphere.radius = 2.0f;
  sphere.center = {0, 1, 0};
  sphere.isTrigger = true;
  EXPECT_FLOAT_EQ(world().ColliderShape(sphere.Id()).radius, 0.5f);
  RunSteps(1);
  EXPECT_FLOAT_EQ(world().ColliderShape(sphere.Id()).radius, 2.0f);
  EXPECT_EQ(world().ColliderWorldPose(sphere.Id()).position, glm::vec3(0, 1, 0));
  EXPECT_TRUE(world().ColliderIsTrigger(sphere.Id()));
  sphere.SetTrigger(false);  // the setter hands it over at once
  EXPECT_FALSE(world().ColliderIsTrigger(sphere.Id()));
}

TEST_F(PhysicsSceneOwnershipTest, DestroyedObjectsLeaveTheWorldWithNothingLeftBehind) {
  Object& level = Make("Level");
  for (int i = 0; i < 5; ++i) {
    Object& figure = Make("Figure" + std::to_string(i), {2.0f * float(i), 0, 0}, &level);
    // Even figures are kinematic and odd ones dynamic, so removal is tried for both kinds.
    Body(figure, i % 2 == 0);
    figure.AddComponent<CapsuleCollider>();
    Sphere(Make("Perfect", {}, &figure), 1.0f, true);
    Box(Make("Zone" + std::to_string(i), {2.0f * float(i), 0, 10}, &level), {2, 2, 2}, true);
  }
  ASSERT_EQ(world().BodyCount(), 5u);
  // Three colliders per figure: its capsule, the trigger on its child, and a static zone that
  // belongs to no body.
  ASSERT_EQ(world().ColliderCount(), 15u);
  RunSteps(3);
  scene().Destroy(level);
  EXPECT_EQ(world().ColliderCount(), 15u);  // until the end of the frame
  RunFrames(1);
  EXPECT_EQ(world().BodyCount(), 0u);
  EXPECT_EQ(world().ColliderCount(), 0u);
  // Steps the emptied world again, so that a stale entry kept for a destroyed component would be
  // used here and show up.
  RunSteps(3);
}

// --- Templates -------------------------------------------------------------------------------------

class PhysicsSceneTemplateTest : public PhysicsSceneTest {
 protected:
  PhysicsSceneTemplateTest() {
    // mkdtemp writes the unique name over the X's in place, so it needs a modifiable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "throwline-physics-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temp folder");
    dir = pattern;
    RegisterPhysicsComponents(registry);
    // Built last because it needs both the folder's path and a registry that already knows the
    // physics components; hence the optional.
    library.emplace(dir, registry);
  }
  ~PhysicsSceneTemplateTest() override {
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(dir, ec);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // test loads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }

  std::filesystem::path dir;
  ComponentRegistry registry;
  // Declared after the registry, so it is destroyed before the registry it was built with.
  std::optional<TemplateLibrary> library;
};

TEST_F(PhysicsSceneTemplateTest, ACompoundBodyFromTemplateData) {
  Write("figure.json", R"({
    "name": "Figure",
    "components": [{"type": "Rigidbody", "mass": 70, "freezeRotation": true}],
    "children": [
      {"name": "Body", "position": [0, 0.9, 0],
       "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.8}]},
      {"name": "Head", "position": [0, 2.0, 0], "scale": [2, 2, 2],
       "components": [{"type": "SphereCollider", "radius": 0.1, "center": [0, 0.05, 0]}]},
      {"name": "Perfect", "tag": "Perfect",
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 1], "center": [0, 1, 0]}]}
    ]
  })");
  const Object& prototype = library->Load("figure.json")->Prototype();
  Ground();
  // The quaternion takes w first, so this is no rotation. Both figures start 1 unit above the
  // ground.
  Object& a = scene().Instantiate(prototype, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
  Object& b = scene().Instantiate(prototype, glm::vec3(4, 1, 0), glm::quat(1, 0, 0, 0));
  Rigidbody& bodyA = *a.GetComponent<Rigidbody>();
  Rigidbody& bodyB = *b.GetComponent<Rigidbody>();
  ASSERT_TRUE(bodyA.InWorld());
  ASSERT_TRUE(bodyB.InWorld());
  EXPECT_NE(bodyA.Body(), bodyB.Body());  // each copy has a body of its own
  EXPECT_FLOAT_EQ(world().Mass(bodyA.Body()), 70.0f);
  EXPECT_TRUE(world().RotationFrozen(bodyA.Body()));

  auto* capsule = a.Find("Body")->GetComponent<CapsuleCollider>();
  auto* head = a.Find("Head")->GetComponent<SphereCollider>();
  auto* perfect = a.Find("Perfect")->GetComponent<BoxCollider>();
  for (Collider* c : std::initializer_list<Collider*>{capsule, head, perfect}) {
    ASSERT_TRUE(c->InWorld());
    EXPECT_EQ(world().ColliderBody(c->Id()), bodyA.Body());
  }
  EXPECT_NE(capsule->Id(), b.Find("Body")->GetComponent<CapsuleCollider>()->Id());
  EXPECT_EQ(world().ColliderLocalPose(capsule->Id()).position, glm::vec3(0, 0.9f, 0));
  // The child's scale applies to the collider's centre and radius but not to its own position: 2.0
  // + 2 * 0.05 = 2.1, and the radius is 2 * 0.1 = 0.2.
  EXPECT_EQ(world().ColliderLocalPose(head->Id()).position, glm::vec3(0, 2.1f, 0));
  EXPECT_FLOAT_EQ(world().ColliderShape(head->Id()).radius, 0.2f);
  EXPECT_EQ(world().ColliderShape(perfect->Id()).halfExtents, glm::vec3(1.5f, 1, 0.5f));
  EXPECT_TRUE(world().ColliderIsTrigger(perfect->Id()));
  EXPECT_EQ(world().ColliderCount(), 7u);  // two figures and the ground

  RunSteps(120);  // both land on their capsules' ends, upright
  // The capsule's centre is 0.9 up and its half height is 0.9, so its lower end lies at the
  // figure's origin and a standing figure rests at y = 0.
  EXPECT_NEAR(a.GetTransform().Position().y, 0.0f, 0.05f);
  EXPECT_NEAR(b.GetTransform().Position().y, 0.0f, 0.05f);
  EXPECT_NEAR(b.GetTransform().Position().x, 4.0f, 1e-3f);
  // The absolute value is needed because q and -q are the same rotation.
  EXPECT_NEAR(std::abs(a.GetTransform().Rotation().w), 1.0f, 1e-4f);
}

TEST_F(PhysicsSceneTemplateTest, ACopyOfALiveObjectGetsABodyOfItsOwn) {
  // The collider comes before the body on the same object: it waits for it, then joins it.
  Write("ball.json", R"({
    "name": "Ball", "position": [0, 3, 0],
    "components": [{"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody", "useGravity": false}]
  })");
  Object& original = scene().Instantiate(library->Load("ball.json")->Prototype());
  auto* originalShape = original.GetComponent<SphereCollider>();
  ASSERT_TRUE(originalShape->InWorld());
  ASSERT_EQ(world().ColliderBody(originalShape->Id()), original.GetComponent<Rigidbody>()->Body());

  // The source is a live object whose components already hold world ids. The copy must get fresh
  // ones, or destroying the original below would take the copy's shape away too.
  Object& copy = scene().Instantiate(original, glm::vec3(2, 3, 0), glm::quat(1, 0, 0, 0));
  Rigidbody& copyBody = *copy.GetComponent<Rigidbody>();
  auto* copyShape = copy.GetComponent<SphereCollider>();
  ASSERT_TRUE(copyBody.InWorld());
  ASSERT_TRUE(copyShape->InWorld());
  EXPECT_NE(copyBody.Body(), original.GetComponent<Rigidbody>()->Body());
  EXPECT_EQ(world().ColliderBody(copyShape->Id()), copyBody.Body());
  EXPECT_EQ(world().BodyCount(), 2u);
  EXPECT_EQ(world().ColliderCount(), 2u);

  scene().Destroy(original);
  RunFrames(1);
  EXPECT_TRUE(copyShape->InWorld());
  EXPECT_EQ(world().BodyCount(), 1u);
  auto hit = physics().RayCast({2, 10, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, copyShape);
  // The copy has no gravity and stays at y = 3, so the ray from y = 10 travels 10 - 3 - 0.25.
  EXPECT_NEAR(hit->distance, 6.75f, 1e-3f);
}

// A value of the wrong type and a misspelt field name both fail while loading, before any object
// is made from the template.
TEST_F(PhysicsSceneTemplateTest, BadPhysicsFieldsAreDataErrors) {
  Write("bad.json", R"({"name": "X", "components": [{"type": "SphereCollider", "radius": "big"}]})");
  EXPECT_THROW(library->Load("bad.json"), DataError);
  Write("unknown.json", R"({"name": "X", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})");
  EXPECT_THROW(library->Load("unknown.json"), DataError);
}

}  // namespace
}  // namespace platform::testing
