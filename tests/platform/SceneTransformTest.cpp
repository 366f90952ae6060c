/*
 * Checks how transforms turn local position, rotation and scale into world values and back again.
 * Most tests place a child under a parent that is moved, turned and scaled at once, so a step left
 * out or done in the wrong order gives a visibly different result. Poses are compared within a
 * small tolerance, except for the matrix test, which demands exact equality. Another test watches
 * the stamp that tells whether a world pose may have changed since it was last looked at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
// A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1 and
// its absolute value is compared. The dot is the cosine of half the angle between them, so a
// tolerance of 1e-5 lets through about half a degree.
void ExpectSameRotation(glm::quat actual, glm::quat expected, const char* what) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << what;
}

// parent at (10, 0, 0), turned 90° about y (its forward is world +x), scaled 2; child under it.
class SceneTransformTest : public ::testing::Test {
 protected:
  SceneTransformTest()
      : parent(engine.GetScene().CreateObject("parent")),
        child(engine.GetScene().CreateObject("child", &parent)) {
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
  }
  Transform& p() { return parent.GetTransform(); }
  Transform& c() { return child.GetTransform(); }

  Engine engine;
  Object& parent;
  Object& child;
};

TEST_F(SceneTransformTest, WorldValuesComposeThroughTheParent) {
  // The parent scales first, then turns, then moves: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
  // then (12, 0, 0).
  c().SetLocalPosition({0, 0, 1});
  c().SetLocalEulerAngles({0, 90, 0});
  c().SetLocalScale({1, 3, 1});
  ExpectNear(p().Forward(), {1, 0, 0}, "a quarter turn about y looks along +x");
  ExpectNear(c().Position(), {12, 0, 0}, "one unit forward of the parent, doubled");
  ExpectSameRotation(c().Rotation(), math::Euler({0, 180, 0}), "rotations add up");
  ExpectNear(c().Forward(), {0, 0, -1}, "half a turn looks back down the field");
  ExpectNear(c().LossyScale(), {2, 6, 2}, "scales multiply");
  ExpectNear(p().TransformPoint({0, 0, 1}), {12, 0, 0}, "TransformPoint");
  // The same steps undone in reverse: taking away the position leaves (2, 0, 0), turning back
  // gives (0, 0, 2), and halving gives (0, 0, 1).
  ExpectNear(p().InverseTransformPoint({12, 0, 0}), {0, 0, 1}, "InverseTransformPoint");
  ExpectNear(p().TransformDirection({0, 0, 1}), {1, 0, 0}, "TransformDirection ignores position and scale");
  ExpectNear(p().InverseTransformDirection({1, 0, 0}), {0, 0, 1}, "InverseTransformDirection");
}

// The local matrix is translate * rotate * scale exactly: physics relies on poses staying bit for bit
// the same while nothing changes, so the way it is composed must not drift from the plain products.
TEST_F(SceneTransformTest, LocalMatrixIsTranslateRotateScaleBitForBit) {
  // An identity, a mixed pose, and one with a mirrored axis, a large offset and a very small
  // scale, where a different order of rounding would be likely to show.
  const struct {
    glm::vec3 position, degrees, scale;
  } cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
               {{1.25f, -3.5f, 40.125f}, {10, 73, -20}, {0.3f, 2, 7.5f}},
               {{-0.001f, 1e4f, 3}, {179, -91, 45}, {-1, 1, 0.01f}}};
  for (const auto& c : cases) {
    // Goes through the child member because the loop variable c hides the fixture's c().
    Transform& t = child.GetTransform();
    t.SetLocalPosition(c.position);
    t.SetLocalEulerAngles(c.degrees);
    t.SetLocalScale(c.scale);
    // Uses the rotation read back from the transform, not one rebuilt from the degrees, so only
    // the composition of the matrix is compared.
    const glm::mat4 plain = glm::translate(glm::mat4(1.0f), c.position) * glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), c.scale);
    EXPECT_TRUE(t.LocalMatrix() == plain) << "at " << c.position.x;
    EXPECT_TRUE(t.LocalToWorld() == p().LocalToWorld() * plain);
  }
}

TEST_F(SceneTransformTest, SettingWorldValuesSolvesForTheLocalOnes) {
  c().SetPosition({10, 4, 6});
  ExpectNear(c().Position(), {10, 4, 6}, "world position");
  // The offset from the parent is (0, 4, 6). Undoing the quarter turn takes world +z to local -x,
  // giving (-6, 4, 0), and halving gives (-3, 2, 0).
  ExpectNear(c().LocalPosition(), {-3, 2, 0}, "in the parent's turned, doubled frame");
  const glm::quat world = math::Euler({30, 45, 0});
  c().SetRotation(world);
  ExpectSameRotation(c().Rotation(), world, "world rotation");
  c().SetEulerAngles({0, 0, 0});
  ExpectSameRotation(c().LocalRotation(), math::Euler({0, -90, 0}), "undoes the parent's turn");
  // Adding this step to the local position instead would double it and turn it to (0, 0, -2),
  // ending at (10, 4, 4).
  c().Translate({1, 0, 0});
  ExpectNear(c().Position(), {11, 4, 6}, "Translate moves in world space");
}

TEST_F(SceneTransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  c().SetLocalPosition({0, 0, 1});
  Object& other = engine.GetScene().CreateObject("other");
  other.GetTransform().SetLocalPosition({0, 5, 0});

  child.SetParent(&other, true);
  ExpectNear(c().Position(), {12, 0, 0}, "keepWorld: the world pose stays");
  ExpectSameRotation(c().Rotation(), math::Euler({0, 90, 0}), "keepWorld: the world rotation stays");
  // The new parent is only moved, so its offset is subtracted: (12, 0, 0) - (0, 5, 0) = (12, -5,
  // 0).
  ExpectNear(c().LocalPosition(), {12, -5, 0}, "keepWorld: new local values");

  child.SetParent(&parent, false);
  ExpectNear(c().LocalPosition(), {12, -5, 0}, "without keepWorld the local values stay");
  // The kept local values now mean another place: doubled to (24, -10, 0), turned to (0, -10, -24)
  // and moved to (10, -10, -24).
  ExpectNear(c().Position(), p().TransformPoint({12, -5, 0}), "and the world pose follows the parent");
}

TEST_F(SceneTransformTest, TheWorldStampMovesOnlyWhenSomethingHereOrAboveChanged) {
  Object& grandchild = engine.GetScene().CreateObject("grandchild", &child);
  Object& other = engine.GetScene().CreateObject("other");
  Transform& t = grandchild.GetTransform();
  struct Change {
    const char* what;
    std::function<void()> make;
    bool moves;
  };
  // The changes add up in this order. other must be unrelated when it moves as "a sibling"; only
  // the last entry makes it an ancestor, and that moves the stamp even though the world pose is
  // kept.
  const Change changes[] = {
      {"nothing", [] {}, false},
      {"a read", [&] { (void)t.Position(), (void)parent.GetTransform().Rotation(); }, false},
      {"a sibling",
       [&] {
         other.GetTransform().SetLocalPosition({1, 2, 3});
       },
       false},
      {"its own position",
       [&] {
         t.SetLocalPosition({0, 1, 0});
       },
       true},
      {"its own scale",
       [&] {
         t.SetLocalScale({2, 2, 2});
       },
       true},
      {"the parent", [&] { child.GetTransform().SetLocalRotation(glm::quat(glm::vec3(0, 1, 0))); }, true},
      {"the grandparent",
       [&] {
         parent.GetTransform().SetLocalPosition({5, 0, 0});
       },
       true},
      {"twice before a read",
       [&] {
         parent.GetTransform().SetLocalPosition({6, 0, 0});
         child.GetTransform().SetLocalPosition({0, 0, 1});
       },
       true},
      {"a new parent", [&] { child.SetParent(&other, true); }, true},
  };
  for (const Change& c : changes) {
    // Read anew before each change, so a difference can come from that change alone. Only
    // inequality matters: two changes before a read need not move the stamp by two.
    const uint64_t before = t.WorldStamp();
    c.make();
    EXPECT_EQ(t.WorldStamp() != before, c.moves) << c.what;
  }
}

TEST_F(SceneTransformTest, LookAtPointsTheForwardAxisAtTheTarget) {
  Transform& t = engine.GetScene().CreateObject("eye").GetTransform();
  t.SetPosition({1, 1, 1});
  t.LookAt({1, 1, 11});
  ExpectNear(t.Forward(), {0, 0, 1}, "straight up the field");
  // The direction is (4, 5, 1) - (1, 1, 1) = (3, 4, 0) with length 5, so forward becomes (0.6,
  // 0.8, 0).
  t.LookAt({4, 5, 1});
  ExpectNear(t.Forward(), glm::normalize(glm::vec3(3, 4, 0)), "toward the target");
  EXPECT_GT(t.Up().y, 0.0f) << "kept upright";
  ExpectNear(t.Right(), glm::cross(t.Up(), t.Forward()), "right, up and forward form a left-handed frame");
  const glm::quat before = t.Rotation();
  // The direction to its own position has zero length and cannot be normalized, so the rotation
  // has to be left as it was.
  t.LookAt(t.Position());
  ExpectSameRotation(t.Rotation(), before, "looking at its own position changes nothing");

  // The child still sits at its parent's position (10, 0, 0), so the target lies along world +z.
  // Its local rotation must cancel the parent's 90° turn to face that way.
  c().LookAt({10, 0, 10});
  ExpectNear(c().Forward(), {0, 0, 1}, "under a turned parent too");
}

TEST_F(SceneTransformTest, RotateAroundTurnsPositionAndFacingAboutAWorldPivot) {
  Transform& t = engine.GetScene().CreateObject("orbiter").GetTransform();
  t.SetPosition({0, 0, 5});
  t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(t.Position(), {5, 0, 0}, "a quarter turn about y takes +z to +x");
  ExpectNear(t.Forward(), {1, 0, 0}, "and turns the facing with it");
  // The facing already stands at 90° about y, so another 90° makes half a turn, from +z to -z.
  t.RotateLocal({0, 90, 0});
  ExpectNear(t.Forward(), {0, 0, -1}, "RotateLocal turns about its own axes");
}

}  // namespace
}  // namespace platform
