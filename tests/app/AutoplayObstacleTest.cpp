// What the bot counts as a blocked throw: the first thing on the way is an obstacle. The look skips
// the ray where no obstacle stands near the way, and must agree with the ray everywhere else.

#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/FieldView.hpp"
#include "core/Tags.hpp"
#include "platform/PhysicsSceneFixture.hpp"

namespace app {
namespace {

using platform::testing::PhysicsSceneTest;

class FieldViewObstacles : public PhysicsSceneTest {
 protected:
  platform::Object& Obstacle(const std::string& name, glm::vec3 position) {
    platform::Object& wall = Make(name, position);
    wall.SetTag(std::string(game::tags::kObstackle));
    Box(wall, {2, 2, 0.5f});
    return wall;
  }

  bool Blocked(glm::vec3 from, glm::vec3 to) { return FieldView(engine).Blocked(from, to); }
};

TEST_F(FieldViewObstacles, OnlyAnObstacleFirstOnTheWayBlocksIt) {
  Obstacle("Wall", {0, 1, 10});
  Box(Make("Crate", {0.8f, 1, 5}), {1, 1, 1});  // in front of the wall's right edge
  RunFrames(1);
  EXPECT_TRUE(Blocked({0, 1, 0}, {0, 1, 20}));
  EXPECT_FALSE(Blocked({0, 1, 0}, {0, 1, 8})) << "it stops short of the wall";
  EXPECT_FALSE(Blocked({3, 1, 0}, {3, 1, 20})) << "beside the wall";
  EXPECT_FALSE(Blocked({0, 1, 0}, {0, 1, 0})) << "no way at all";
  EXPECT_FALSE(Blocked({0.8f, 1, 0}, {0.8f, 1, 20})) << "the crate is met first, and it is no obstacle";
}

TEST_F(FieldViewObstacles, AMovedObstacleBlocksWhereItNowStands) {
  platform::Object& wall = Obstacle("Wall", {0, 1, 10});
  RunFrames(1);
  ASSERT_TRUE(Blocked({0, 1, 0}, {0, 1, 20}));
  wall.GetTransform().SetPosition({6, 1, 10});
  RunFrames(1);
  EXPECT_FALSE(Blocked({0, 1, 0}, {0, 1, 20}));
  EXPECT_TRUE(Blocked({6, 1, 0}, {6, 1, 20}));
  wall.SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(Blocked({6, 1, 0}, {6, 1, 20})) << "a wall switched off is gone from the field";
}

}  // namespace
}  // namespace app
