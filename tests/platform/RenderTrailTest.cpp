#include <gtest/gtest.h>

#include "platform/HeadlessFrame.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

class TrailTest : public ::testing::Test {
 protected:
  TrailTest() : object(engine.GetScene().CreateObject("disc")), trail(object.AddComponent<TrailRenderer>()) {
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
  }
  // Moves the object by `step` each frame for `frames` frames.
  void Fly(glm::vec3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      object.GetTransform().Translate(step);
      engine.RunFrame(kFrame);
    }
  }
  double Now() const { return engine.GetTime().ScaledTime(); }

  Engine engine;
  Object& object;
  TrailRenderer& trail;
};

TEST_F(TrailTest, RecordsWorldPositionsFartherApartThanTheMinimumDistance) {
  Fly({0, 0, 0.5f}, 4);
  ASSERT_EQ(trail.PointCount(), 4);
  EXPECT_EQ(trail.Points()[0].position, glm::vec3(0, 0, 0.5f));
  EXPECT_EQ(trail.Points()[3].position, glm::vec3(0, 0, 2.0f));
  // Small moves are not recorded until they add up to the minimum distance.
  Fly({0, 0, 0.04f}, 2);
  EXPECT_EQ(trail.PointCount(), 4);
  Fly({0, 0, 0.04f}, 1);
  EXPECT_EQ(trail.PointCount(), 5);
}

TEST_F(TrailTest, FollowsTheParentInWorldSpace) {
  Object& parent = engine.GetScene().CreateObject("holder");
  parent.GetTransform().SetPosition({10, 0, 0});
  object.SetParent(&parent, false);
  object.GetTransform().SetLocalPosition({0, 1, 0});
  engine.RunFrame(kFrame);
  ASSERT_GE(trail.PointCount(), 1);
  EXPECT_EQ(trail.Points().back().position, glm::vec3(10, 1, 0));
}

TEST_F(TrailTest, PointsFadeAndDropAfterTheirTime) {
  trail.time = 0.46f;  // 27.6 frames
  Fly({0, 0, 1}, 3);
  const RenderTrail fresh = trail.Snapshot(Now());
  ASSERT_EQ(fresh.points.size(), 3u);
  EXPECT_NEAR(fresh.ages[0], 2 * kFrame, 1e-6);
  EXPECT_NEAR(fresh.ages[2], 0.0, 1e-6);
  EXPECT_FLOAT_EQ(fresh.lifetime, 0.46f);

  // Standing still: no new points, old ones age out after `time`.
  for (int i = 0; i < 26; ++i) engine.RunFrame(kFrame);  // the oldest is now 28 frames old
  EXPECT_EQ(trail.PointCount(), 2);
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  // All of those are gone; a trail standing still keeps only where it is now, which draws nothing.
  ASSERT_EQ(trail.PointCount(), 1);
  EXPECT_LE(Now() - trail.Points()[0].recorded, 2 * kFrame + 1e-9);
  EXPECT_LT(trail.Snapshot(Now()).points.size(), 2u);
}

TEST_F(TrailTest, ClearForgetsThePathSoNoStreakIsDrawn) {
  Fly({0, 0, 1}, 5);
  trail.Clear();
  EXPECT_EQ(trail.PointCount(), 0);
  object.GetTransform().SetPosition({0, 0, -20});  // the disc goes back into a hand far away
  Fly({1, 0, 0}, 2);
  ASSERT_EQ(trail.PointCount(), 2);
  EXPECT_EQ(trail.Points()[0].position, glm::vec3(1, 0, -20));
  for (const auto& p : trail.Snapshot(Now()).points) EXPECT_FLOAT_EQ(p.z, -20.0f);
}

TEST_F(TrailTest, NotEmittingStopsRecordingAndHidesTheHead) {
  Fly({0, 0, 1}, 3);
  trail.emitting = false;
  Fly({0, 0, 1}, 3);
  EXPECT_EQ(trail.PointCount(), 3);
  const RenderTrail drawn = trail.Snapshot(Now());
  ASSERT_EQ(drawn.points.size(), 3u);
  EXPECT_EQ(drawn.points.back(), glm::vec3(0, 0, 3));  // no head at the current position (z = 6)

  trail.emitting = true;
  Fly({0, 0, 0.01f}, 1);
  const RenderTrail resumed = trail.Snapshot(Now());
  EXPECT_EQ(resumed.points.back(), object.GetTransform().Position());
  EXPECT_FLOAT_EQ(resumed.ages.back(), 0.0f);
}

TEST_F(TrailTest, SwitchingOffClears) {
  Fly({0, 0, 1}, 3);
  object.SetActive(false);
  EXPECT_EQ(trail.PointCount(), 0);
  object.SetActive(true);
  Fly({0, 0, 1}, 3);
  EXPECT_EQ(trail.PointCount(), 3);
  trail.SetEnabled(false);
  EXPECT_EQ(trail.PointCount(), 0);
}

TEST_F(TrailTest, FrozenTimeFreezesTheTrail) {
  Fly({0, 0, 1}, 3);
  engine.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 120; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(trail.PointCount(), 3);
}

TEST_F(TrailTest, ColourIsTintedByItsMaterial) {
  trail.color = {1, 1, 1, 0.5f};
  auto material = std::make_shared<Material>("trail");
  material->SetColor(Material::kTintColor, {1, 0, 0, 1});
  trail.SetSharedMaterial(material);
  EXPECT_EQ(trail.Snapshot(Now()).color, Color(1, 0, 0, 0.5f));
  material->SetColor(Material::kTintColor, {0, 0, 1, 1});  // the disc skin changes the shared tint
  EXPECT_EQ(trail.Snapshot(Now()).color, Color(0, 0, 1, 0.5f));
}

TEST_F(TrailTest, ClonesStartWithoutPoints) {
  Fly({0, 0, 1}, 3);
  Object& copy = engine.GetScene().Instantiate(object);
  EXPECT_EQ(copy.GetComponent<TrailRenderer>()->PointCount(), 0);
}

}  // namespace
}  // namespace platform
