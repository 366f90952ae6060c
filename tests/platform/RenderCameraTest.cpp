/*
 * Checks how a camera maps between world, screen pixels and canvas units, which camera counts as
 * the main one, and what its snapshot holds. Cameras are components on scene objects, and
 * projection takes the screen size from the engine's input, 540 by 960 unless a test changes it.
 * Screen pixels start at the top left with y running down and carry the depth in z, while canvas
 * units are 960 high with y running up. Most expected numbers below follow from those two
 * conventions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNearPoint(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // Builds a tagged object with a camera in this test's scene. The order of calls matters where
  // several cameras compete to be the main one. The reference is good only until the object is
  // destroyed.
  Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, const char* tag = Camera::kMainCameraTag) {
    Object& object = engine.GetScene().CreateObject("camera");
    object.SetTag(tag);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
  }

  Engine engine;
};

struct Pose {
  glm::vec3 position;
  glm::vec3 euler;
  float fov;
};

// A world point goes to the screen and back, and the ray through its pixel passes through it, for
// cameras placed as the game places them (behind and above the thrower, looking down the field).
TEST_F(CameraTest, WorldPointsRoundTripThroughTheScreen) {
  const std::vector<Pose> poses = {
      {{0, 0, 0}, {0, 0, 0}, 60},
      {{0, 11, -10.5f}, {35, 0, 0}, 60},
      {{2.5f, 6, -4}, {35, -10, 0}, 100},
      {{-3, 8, -2}, {40, 25, 5}, 80},
  };
  const std::vector<glm::vec3> points = {{0, 0, 10}, {3, 0, 12}, {-4, 2, 25}, {0.5f, 1.8f, 6}};
  for (const Pose& pose : poses) {
    Camera& camera = MakeCamera(pose.position, pose.euler);
    camera.verticalFov = pose.fov;
    for (glm::vec3 world : points) {
      SCOPED_TRACE(::testing::Message()
                   << "fov " << pose.fov << " point " << world.x << "," << world.y << "," << world.z);
      const glm::vec3 screen = camera.WorldToScreenPoint(world);
      // A positive z means the point lies in front of the camera. Turning it back into a world
      // point needs this depth, so the round trip stops here without it.
      ASSERT_GT(screen.z, 0.0f);
      ExpectNearPoint(camera.ScreenToWorldPoint(screen), world, 1e-3f);

      const Ray ray = camera.ScreenToWorldRay(glm::vec2(screen));
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      // The direction has length 1, so the dot product is the distance along the ray to the spot
      // nearest the point. If the ray passes through the point, that spot is the point itself.
      const float along = glm::dot(world - ray.origin, ray.direction);
      ExpectNearPoint(ray.origin + ray.direction * along, world, 2e-3f);
    }
    // Removes this pose's camera before the next one is made, so that cameras with the same tag do
    // not pile up.
    engine.GetScene().Destroy(camera.GetObject());
    engine.RunFrame(Engine::kHeadlessFrameSeconds);
  }
}

TEST_F(CameraTest, ScreenAxesFollowTheGameConvention) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The middle of a 540 by 960 screen is (270, 480), and z is the 10 units of distance ahead.
  ExpectNearPoint(camera.WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f);
  const glm::vec3 right = camera.WorldToScreenPoint({1, 0, 10});
  const glm::vec3 up = camera.WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, 270.0f);                                // +x is to the right of the screen
  EXPECT_LT(up.y, 480.0f);                                   // +y is up, screen y runs down
  EXPECT_LE(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind the camera

  const Ray centre = camera.ScreenToWorldRay({270, 480});
  ExpectNearPoint(centre.direction, {0, 0, 1}, 1e-5f);
  // The ray starts on the near plane, not at the camera's own position.
  EXPECT_NEAR(centre.origin.z, camera.nearPlane, 1e-5f);
}

TEST_F(CameraTest, WiderFieldOfViewDrawsThingsCloserToTheCentre) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  const glm::vec3 point(0, 2, 10);
  camera.verticalFov = 60;
  // Screen y runs down, so subtracting from the middle gives a positive height. It is about 166
  // pixels at 60 degrees and 114 at 80, a ratio of about 1.45.
  const float offset60 = 480.0f - camera.WorldToScreenPoint(point).y;
  camera.verticalFov = 80;
  const float offset80 = 480.0f - camera.WorldToScreenPoint(point).y;
  ASSERT_GT(offset80, 0.0f);
  // The offset from the centre scales with 1 / tan(fov / 2).
  EXPECT_NEAR(offset60 / offset80, std::tan(glm::radians(40.0f)) / std::tan(glm::radians(30.0f)), 1e-4f);
  // The top edge of the view at 60 degrees: a point at 30 degrees above the axis.
  camera.verticalFov = 60;
  // At distance 10 the point is about 5.77 high, which lands on pixel row 0.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 10}).y, 0.0f, 1e-2f);
}

TEST_F(CameraTest, ProjectionUsesTheEngineScreenSize) {
  engine.GetInput().SetScreenSize({1080, 1920});
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Twice the pixels each way moves the middle to (540, 960), but the depth stays in world units.
  ExpectNearPoint(camera.WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f);
  EXPECT_EQ(camera.ScreenSize(), glm::ivec2(1080, 1920));
}

// The pixel is measured from the top left and the expected canvas point from the bottom left.
struct CanvasCase {
  glm::ivec2 screen;
  glm::vec2 pixel;
  glm::vec2 canvas;
};

// The scale is 960 divided by the screen height, used for both axes. On a 270 by 480 screen it is
// 2, so pixel (10, 20) becomes x 20 and y 960 - 40 = 920. The width only decides how many units
// fit across.
TEST(CameraCanvasTest, ScreenPixelsScaleToTheReferenceHeight) {
  const std::vector<CanvasCase> cases = {
      {{540, 960}, {270, 480}, {270, 480}},
      {{1080, 1920}, {1080, 1920}, {540, 0}},  // the bottom-right corner: canvas y grows upward
      {{270, 480}, {10, 20}, {20, 920}},
      {{720, 960}, {700, 100}, {700, 860}},  // wider: more units across
      {{1200, 1920}, {600, 960}, {300, 480}},
  };
  for (const CanvasCase& c : cases) {
    const glm::vec2 canvas = Camera::ScreenPointToCanvas(c.pixel, c.screen);
    EXPECT_NEAR(canvas.x, c.canvas.x, 1e-4f);
    EXPECT_NEAR(canvas.y, c.canvas.y, 1e-4f);
  }
}

TEST_F(CameraTest, WorldPointsLandOnTheCanvas) {
  engine.GetInput().SetScreenSize({1080, 1920});
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The point projects to pixel (540, 960), which the scale of 0.5 brings to the canvas middle.
  const glm::vec2 centre = camera.WorldToCanvasPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(engine.GetScene()), nullptr);
  Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
  EXPECT_EQ(Camera::Main(engine.GetScene()), nullptr);
  // These two carry the right tag and come before the others, so only being switched off keeps
  // them from winning. One is off as a component, the other through its object.
  Camera& disabled = MakeCamera({1, 0, 0}, {0, 0, 0});
  disabled.SetEnabled(false);
  Camera& inactive = MakeCamera({2, 0, 0}, {0, 0, 0});
  inactive.GetObject().SetActive(false);
  Camera& first = MakeCamera({3, 0, 0}, {0, 0, 0});
  Camera& second = MakeCamera({4, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::Main(engine.GetScene()), &first);
  EXPECT_EQ(Camera::Main(), &first);

  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  // This camera was made before the second one, so it takes over at once. The order of creation
  // decides, not the order of enabling.
  disabled.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &disabled);
  (void)untagged;
}

TEST_F(CameraTest, SnapshotCarriesThePoseAndLens) {
  Camera& camera = MakeCamera({1, 2, 3}, {35, 10, 0});
  camera.verticalFov = 72;
  camera.nearPlane = 0.5f;
  camera.farPlane = 300;
  const RenderCamera snapshot = camera.Snapshot();
  ExpectNearPoint(snapshot.position, {1, 2, 3}, 1e-5f);
  // Compares the turned forward axis instead of the quaternion, because a quaternion and its
  // negative stand for the same rotation.
  ExpectNearPoint(snapshot.rotation * glm::vec3(0, 0, 1), camera.GetTransform().Forward(), 1e-5f);
  EXPECT_FLOAT_EQ(snapshot.verticalFov, 72);
  EXPECT_FLOAT_EQ(snapshot.nearPlane, 0.5f);
  EXPECT_FLOAT_EQ(snapshot.farPlane, 300);
}

}  // namespace
}  // namespace platform
