/*
 * Checks the mapping between world points and pixels of a 540 by 960 portrait screen, in both
 * directions. Looking builds a camera aimed at a point, WorldToScreen gives pixel x and y plus a
 * depth in z, and ScreenToWorld and ScreenToRay go back from the pixel. The first tests pin down
 * single conventions such as the centre, the axis directions and the sign of the depth. The
 * parameterised test then sends off-centre points there and back through several cameras.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/CameraMath.hpp"

namespace {

using platform::RenderCamera;

// The rotation is left-handed, so the camera looks along its own +z. The two points must differ,
// and the view must not run straight up or down, or the look-at has no defined result.
RenderCamera Looking(glm::vec3 from, glm::vec3 at, float fov = 60.0f) {
  RenderCamera camera;
  camera.position = from;
  camera.rotation = glm::quatLookAtLH(glm::normalize(at - from), glm::vec3(0, 1, 0));
  camera.verticalFov = fov;
  return camera;
}

constexpr glm::ivec2 kScreenSize{540, 960};

TEST(CameraMathTest, ThePointLookedAtIsTheScreenCentreAtItsDistance) {
  const RenderCamera camera = Looking({0, 6, -10}, {0, 1, 10});
  const glm::vec3 target(0, 1, 10);
  const glm::vec3 screen = platform::WorldToScreen(camera, kScreenSize, target);
  EXPECT_NEAR(screen.x, 270.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 480.0f, 1e-3f);
  // On the view axis, the distance to the point and the depth along the axis are equal, here about
  // 20.6.
  EXPECT_NEAR(screen.z, glm::distance(camera.position, target), 1e-3f);
}

TEST(CameraMathTest, RightIsRightAndUpIsUpTheScreen) {
  const RenderCamera camera;  // at the origin looking up +z
  const glm::vec3 right = platform::WorldToScreen(camera, kScreenSize, {1, 0, 10});
  const glm::vec3 up = platform::WorldToScreen(camera, kScreenSize, {0, 1, 10});
  EXPECT_GT(right.x, 270.0f);
  EXPECT_NEAR(right.y, 480.0f, 1e-3f);
  // Screen y grows downwards from the top edge, so a higher point has a smaller y.
  EXPECT_LT(up.y, 480.0f);
  EXPECT_NEAR(up.x, 270.0f, 1e-3f);
}

TEST(CameraMathTest, TheVerticalFieldOfViewSpansTheScreenHeight) {
  RenderCamera camera;
  camera.verticalFov = 90.0f;
  // At 90 degrees a point as high as it is far sits on the top edge.
  EXPECT_NEAR(platform::WorldToScreen(camera, kScreenSize, {0, 5, 5}).y, 0.0f, 1e-2f);
  EXPECT_NEAR(platform::WorldToScreen(camera, kScreenSize, {0, -5, 5}).y, 960.0f, 1e-2f);
  // Horizontally the span follows the aspect ratio.
  const float halfWidth = 5.0f * 540.0f / 960.0f;
  // At depth 5 the half height is 5 and the half width 2.8125, which lands on the right edge.
  EXPECT_NEAR(platform::WorldToScreen(camera, kScreenSize, {halfWidth, 0, 5}).x, 540.0f, 1e-2f);
}

TEST(CameraMathTest, PointsBehindTheCameraHaveNegativeDepth) {
  const RenderCamera camera = Looking({0, 2, 0}, {0, 2, 10});
  EXPECT_LT(platform::WorldToScreen(camera, kScreenSize, {0, 2, -3}).z, 0.0f);
}

struct RoundTrip {
  glm::vec3 from, at;
  float fov;
  glm::vec3 point;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// of a failing case.
inline void PrintTo(const RoundTrip& c, std::ostream* os) {
  *os << "fov " << c.fov << " to (" << c.point.x << ", " << c.point.y << ", " << c.point.z << ")";
}

class CameraRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CameraRoundTripTest, ScreenToWorldUndoesWorldToScreenAndTheRayHitsThePoint) {
  const RoundTrip& c = GetParam();
  const RenderCamera camera = Looking(c.from, c.at, c.fov);
  const glm::vec3 screen = platform::WorldToScreen(camera, kScreenSize, c.point);
  // The depth in screen.z picks one point out of all those that share the pixel.
  const glm::vec3 back = platform::ScreenToWorld(camera, kScreenSize, screen);
  EXPECT_NEAR(back.x, c.point.x, 1e-3f);
  EXPECT_NEAR(back.y, c.point.y, 1e-3f);
  EXPECT_NEAR(back.z, c.point.z, 1e-3f);
  const platform::Ray ray = platform::ScreenToRay(camera, kScreenSize, glm::vec2(screen));
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  const glm::vec3 toPoint = c.point - ray.origin;
  // With a unit direction, the length of the cross product is the distance from the point to the
  // ray's line, so the tolerance grows with the range.
  EXPECT_LT(glm::length(glm::cross(toPoint, ray.direction)), 1e-3f * glm::length(toPoint));
  // The cross product is also zero for a point behind the origin; the positive dot product rules
  // that out.
  EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
  // The ray starts on the near plane, not at the camera position.
  EXPECT_NEAR(glm::dot(ray.origin - camera.position, platform::CameraForward(camera)), camera.nearPlane,
              1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTripTest,
                         ::testing::Values(RoundTrip{{0, 6, -10}, {0, 1, 10}, 60, {3, 0, 12}},
                                           RoundTrip{{0, 6, -10}, {0, 1, 10}, 60, {-2, 4, 2}},
                                           RoundTrip{{-8, 3, 4}, {2, 0, 6}, 80, {1, 1, 5}},
                                           RoundTrip{{5, 30, -5}, {0, 0, 20}, 25, {-1, 0, 22}}));

TEST(CameraMathTest, TheRayThroughTheCentreIsTheCameraForward) {
  const RenderCamera camera = Looking({1, 5, -7}, {0, 0, 9});
  const platform::Ray ray = platform::ScreenToRay(camera, kScreenSize, {270, 480});
  const glm::vec3 forward = platform::CameraForward(camera);
  EXPECT_NEAR(glm::dot(ray.direction, forward), 1.0f, 1e-5f);
}

}  // namespace
