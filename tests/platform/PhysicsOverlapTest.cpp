// The yes-or-no shape overlap tests behind trigger volumes, pair by pair, just touching and just
// apart.

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>

#include "platform/physics/detail/BulletConvert.hpp"
#include "platform/physics/detail/PhysicsOverlap.hpp"
#include "platform/physics/detail/PhysicsShapes.hpp"

namespace platform::bullet {
namespace {

// Checks a yes-or-no overlap test against answers worked out by hand for spheres, capsules and
// boxes. Each table row pairs two placed shapes with the expected answer. The test body cleans up
// both descriptions, builds the Bullet shapes and transforms from them, and asks in both orders.
// Many rows come in twos that lie just either side of touching, so a small error in a radius, half
// extent or axis flips an answer.
struct Placed {
  ShapeDesc desc;
  Pose pose;
};

struct OverlapCase {
  // Becomes the test's suffix, so it must be unique and hold only letters, digits or underscores.
  const char* name;
  Placed a, b;
  bool overlap;
};

// Tests list their case by name.
inline void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

const glm::quat kQuarterY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
const glm::quat kEighthZ = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));

// GLM's constructor takes w first, so the default rotation is none.
Placed At(const ShapeDesc& d, glm::vec3 p, glm::quat q = glm::quat(1, 0, 0, 0)) {
  return {d, Pose{p, q}};
}

class PhysicsOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PhysicsOverlap, AnswersLikeTheGeometry) {
  const OverlapCase& c = GetParam();
  // The cleaned description is used both to build the shape and in the overlap call, so the two
  // describe the same solid.
  const ShapeDesc da = Sanitized(c.a.desc), db = Sanitized(c.b.desc);
  // These own the shapes, while the calls below only refer to them, so they must live until both
  // calls are done.
  const std::unique_ptr<btConvexShape> sa = MakeShape(da), sb = MakeShape(db);
  const btTransform ta = ToBt(c.a.pose), tb = ToBt(c.b.pose);
  EXPECT_EQ(Overlap({da, *sa, ta}, {db, *sb, tb}), c.overlap);
  // A pair of different kinds may be handled by code written for one order, so the swapped call
  // covers the other.
  EXPECT_EQ(Overlap({db, *sb, tb}, {da, *sa, ta}), c.overlap) << "the order of the two must not matter";
}

const ShapeDesc kBall = ShapeDesc::Sphere(0.5f);
// The height of 2 includes both caps, so the core's half length is 1 - 0.25 = 0.75.
const ShapeDesc kPill = ShapeDesc::Capsule(0.25f, 2.0f);    // core from y = -0.75 to 0.75
const ShapeDesc kLog = ShapeDesc::Capsule(0.25f, 2.0f, 0);  // the same lying along x
// Half extents: the crate is 2 wide, 1 high and 0.5 deep.
const ShapeDesc kCrate = ShapeDesc::Box({1.0f, 0.5f, 0.25f});

// The limits are sums of radii and half extents. A ball beside the pill touches below 0.5 + 0.25 =
// 0.75, so 0.74 overlaps and 0.76 does not. Near a box edge the true distance counts, not each
// axis alone: the ball at (1.4, 0.9) is 0.4 past the edge on both axes, which is 0.57 away and
// clear, while at (1.3, 0.8) it is 0.42 away and overlaps.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsOverlap,
    ::testing::Values(
        OverlapCase{"SphereSphereApart", At(kBall, {0, 0, 0}), At(kBall, {1.01f, 0, 0}), false},
        OverlapCase{"SphereSphereTouching", At(kBall, {0, 0, 0}), At(kBall, {0.99f, 0, 0}), true},
        OverlapCase{"SphereInsideSphere", At(kBall, {0, 0, 0}), At(ShapeDesc::Sphere(3), {0.2f, 0, 0}), true},
        OverlapCase{"SphereBesideCapsuleCore", At(kBall, {0.74f, 0.3f, 0}), At(kPill, {0, 0, 0}), true},
        OverlapCase{"SphereBesideCapsuleApart", At(kBall, {0.76f, 0.3f, 0}), At(kPill, {0, 0, 0}), false},
        OverlapCase{"SphereOverCapsuleCap", At(kBall, {0, 1.49f, 0}), At(kPill, {0, 0, 0}), true},
        OverlapCase{"SphereOverCapsuleCapApart", At(kBall, {0, 1.51f, 0}), At(kPill, {0, 0, 0}), false},
        OverlapCase{"SphereByLyingCapsuleEnd", At(kBall, {1.49f, 0, 0}), At(kLog, {0, 0, 0}), true},
        OverlapCase{"SphereOverLyingCapsuleApart", At(kBall, {0, 0.76f, 0}), At(kLog, {0, 0, 0}), false},
        OverlapCase{"CapsulesCrossing", At(kPill, {0, 0, 0}), At(kLog, {0, 0, 0.49f}), true},
        OverlapCase{"CapsulesCrossingApart", At(kPill, {0, 0, 0}), At(kLog, {0, 0, 0.51f}), false},
        OverlapCase{"CapsulesParallel", At(kPill, {0, 0, 0}), At(kPill, {0.49f, 1.0f, 0}), true},
        OverlapCase{"CapsulesEndToEnd", At(kPill, {0, 0, 0}), At(kPill, {0, 2.01f, 0}), false},
        OverlapCase{"SphereOnBoxFace", At(kBall, {0, 0.99f, 0}), At(kCrate, {0, 0, 0}), true},
        OverlapCase{"SphereOffBoxFace", At(kBall, {0, 1.01f, 0}), At(kCrate, {0, 0, 0}), false},
        OverlapCase{"SphereNearBoxEdgeApart", At(kBall, {1.4f, 0.9f, 0}), At(kCrate, {0, 0, 0}), false},
        OverlapCase{"SphereOverBoxEdge", At(kBall, {1.3f, 0.8f, 0}), At(kCrate, {0, 0, 0}), true},
        OverlapCase{"SphereAtBoxCorner", At(kBall, {1.3f, 0.8f, 0.25f}), At(kCrate, {0, 0, 0}), true},
        OverlapCase{"SphereInsideBox", At(ShapeDesc::Sphere(0.1f), {0.5f, 0, 0}), At(kCrate, {0, 0, 0}),
                    true},
        OverlapCase{"SphereByTurnedBox", At(kBall, {0, 0, 1.45f}), At(kCrate, {0, 0, 0}, kQuarterY), true},
        OverlapCase{"SphereByTurnedBoxApart", At(kBall, {0.8f, 0, 0}), At(kCrate, {0, 0, 0}, kQuarterY),
                    false},
        OverlapCase{"CapsuleThroughBox", At(kLog, {0, 0, 0}), At(kCrate, {0, 0, 0}), true},
        OverlapCase{"CapsuleOnBox", At(kLog, {0, 0.74f, 0}), At(kCrate, {0, 0, 0}), true},
        OverlapCase{"CapsuleAboveBox", At(kLog, {0, 0.8f, 0}), At(kCrate, {0, 0, 0}), false},
        // Tipped 45 degrees, its lower cap centre 0.22 from the box's top edge, then 0.29.
        OverlapCase{"CapsuleTippedOntoBoxEdge", At(kPill, {0.57f, 1.23f, 0}, kEighthZ), At(kCrate, {0, 0, 0}),
                    true},
        OverlapCase{"CapsuleTippedByBoxEdge", At(kPill, {0.62f, 1.28f, 0}, kEighthZ), At(kCrate, {0, 0, 0}),
                    false},
        OverlapCase{"BoxesApart", At(kCrate, {0, 0, 0}), At(kCrate, {2.1f, 0, 0}), false},
        OverlapCase{"BoxesTouching", At(kCrate, {0, 0, 0}), At(kCrate, {1.99f, 0, 0}), true},
        OverlapCase{"BoxInsideBox", At(ShapeDesc::Box({0.1f, 0.1f, 0.1f}), {0.2f, 0, 0}),
                    At(kCrate, {0, 0, 0}), true},
        OverlapCase{"TurnedBoxesOverlapping", At(kCrate, {0, 0, 0}, kQuarterY),
                    At(kCrate, {0, 0, 1.3f}, kQuarterY), true},
        OverlapCase{"TurnedBoxClearOfBox", At(kCrate, {1.6f, 0, 0}, kQuarterY), At(kCrate, {0, 0, 0}),
                    false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::bullet
