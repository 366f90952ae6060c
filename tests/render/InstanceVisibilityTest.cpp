// What the mesh pass draws and how finely: bounding spheres, the view volume, shadow bounds and the
// choice of detail from the size of a round outline on screen.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/CameraMath.hpp"
#include "render/InstanceVisibility.hpp"

namespace {

using platform::MeshKind;
using render::MeshDetail;

// A camera at the origin looking up +z with a 60 degree field of view, as the game's is.
platform::RenderFrame CameraFrame() {
  platform::RenderFrame frame;
  frame.camera.position = glm::vec3(0.0f);
  frame.camera.rotation = glm::quat(1, 0, 0, 0);
  frame.camera.verticalFov = 60.0f;
  frame.screen = {540, 960};
  return frame;
}

render::MeshInstance Instance(MeshKind kind, glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) {
  render::MeshInstance m;
  m.kind = kind;
  m.world = glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
  return m;
}

TEST(InstanceBoundsTest, HoldEveryShapeAndMeasureItsRoundOutline) {
  struct Case {
    const char* name;
    render::MeshInstance instance;
    float radius, roundRadius;
  };
  render::MeshInstance capsule = Instance(MeshKind::Capsule, {1, 2, 3});
  capsule.capsuleRadius = 0.1f;
  capsule.capsuleHalfLength = 0.4f;
  const Case cases[] = {
      {"sphere scaled 2", Instance(MeshKind::Sphere, {0, 0, 5}, glm::vec3(2.0f)), 3.0f, 1.0f},
      {"capsule", capsule, 0.1f + 0.5f + 0.1f, 0.1f},
      {"box", Instance(MeshKind::Box, {0, 0, 5}, {2, 4, 6}), 6.0f, 0.0f},
      {"ground plane", Instance(MeshKind::Plane, {0, 0, 50}, {100, 1, 200}), 150.0f, 0.0f},
      {"cylinder", Instance(MeshKind::Cylinder, {0, 0, 5}, {1, 3, 1}), 0.5f + 3.0f + 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const render::InstanceBounds bounds = render::BoundsOf(c.instance);
    EXPECT_EQ(bounds.centre, glm::vec3(c.instance.world[3]));
    EXPECT_NEAR(bounds.radius, c.radius, 1e-4f);
    EXPECT_NEAR(bounds.roundRadius, c.roundRadius, 1e-4f);
  }
}

TEST(ViewVolumeTest, SeesWhatTouchesTheViewAndNothingBehindOrBeside) {
  const platform::RenderFrame frame = CameraFrame();
  const render::ViewVolume volume(platform::ViewProjection(frame.camera, frame.screen));
  struct Case {
    const char* name;
    glm::vec3 centre;
    float radius;
    bool seen;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, 0.5f, true},
      {"behind the camera", {0, 0, -5}, 1.0f, false},
      {"far to the right", {30, 0, 10}, 1.0f, false},
      {"just over the right edge, reaching in", {4.5f, 0, 10}, 2.0f, true},
      {"beyond the far plane", {0, 0, frame.camera.farPlane + 50}, 1.0f, false},
      {"around the camera", {0, 0, 0}, 5.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(volume.Sees(c.centre, c.radius), c.seen);
  }
}

TEST(ShadowBoundsTest, HoldTheShadowCastAlongTheSunOntoThePlane) {
  const render::InstanceBounds caster{{0, 4, 10}, 0.5f, 0.5f};
  const glm::vec3 sun = glm::normalize(glm::vec3(1, -1, 0));
  const render::InstanceBounds shadow = render::ShadowBoundsOf(caster, sun, 0.0f);
  // The centre lands 4 m along +x on the ground; both it and the caster are inside.
  const glm::vec3 landing(4, 0, 10);
  EXPECT_LE(glm::length(landing - shadow.centre) + caster.radius, shadow.radius + 1e-4f);
  EXPECT_LE(glm::length(caster.centre - shadow.centre) + caster.radius, shadow.radius + 1e-4f);
  // A sun at the horizon is flattened no further than the shadow pass does.
  const render::InstanceBounds low = render::ShadowBoundsOf(caster, glm::vec3(1, 0, 0), 0.0f);
  EXPECT_TRUE(std::isfinite(low.radius));
  EXPECT_GT(low.radius, shadow.radius);
}

TEST(ChooseDetailTest, IsAsCoarseAsTheOutlineOnScreenAllows) {
  const render::SceneView view = render::SceneView::From(CameraFrame());
  const float tolerance = 0.5f;
  // A unit sphere (radius 0.5) at distance d is 0.5 * 831 / d pixels in radius.
  struct Case {
    const char* name;
    MeshKind kind;
    glm::vec3 at;
    MeshDetail detail;
  };
  const Case cases[] = {
      {"head-sized ball close by", MeshKind::Sphere, {0, 0, 2}, MeshDetail::Full},
      {"ball at mid range", MeshKind::Sphere, {0, 0, 40}, MeshDetail::Medium},
      {"ball far up the field", MeshKind::Sphere, {0, 0, 90}, MeshDetail::Coarse},
      {"ball at the far end", MeshKind::Sphere, {0, 0, 300}, MeshDetail::Far},
      {"ball around the camera", MeshKind::Sphere, {0, 0, 0.2f}, MeshDetail::Full},
      {"ball behind the camera", MeshKind::Sphere, {0, 0, -10}, MeshDetail::Full},
      {"box, which has one shape", MeshKind::Box, {0, 0, 90}, MeshDetail::Full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const render::InstanceBounds bounds = render::BoundsOf(Instance(c.kind, c.at));
    EXPECT_EQ(render::ChooseDetail(c.kind, bounds, view, tolerance), c.detail);
  }
}

// Whatever it picks, the outline it picks strays less than the tolerance (or it is the finest one).
TEST(ChooseDetailTest, ThePickedOutlineKeepsWithinTheTolerance) {
  const render::SceneView view = render::SceneView::From(CameraFrame());
  for (const MeshKind kind : {MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Disc}) {
    for (float distance = 1.0f; distance < 200.0f; distance *= 1.3f) {
      const render::InstanceBounds bounds = render::BoundsOf(Instance(kind, {0, 0, distance}));
      const MeshDetail detail = render::ChooseDetail(kind, bounds, view, 0.5f);
      if (detail == MeshDetail::Full) continue;
      const float depth = distance - bounds.radius;
      const float pixels = bounds.roundRadius * view.pixelsPerUnitAtUnitDepth / depth;
      const float segments = static_cast<float>(render::RoundSegments(kind, detail));
      EXPECT_LE(pixels * (1.0f - std::cos(std::numbers::pi_v<float> / segments)), 0.5f)
          << "kind " << static_cast<int>(kind) << " at " << distance;
    }
  }
}

}  // namespace
