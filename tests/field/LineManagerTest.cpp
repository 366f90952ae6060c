// The aim line: the curve's numbers for a bend, the hammer arc, the half-way point, and the line as
// it runs while the player aims (one routine, the points the disc is given, the markers the camera
// reads, the scrolled and tinted material).

#include <gtest/gtest.h>

#include <ostream>

#include "environment/LevelEnvironment.hpp"
#include "field/FrisbeeTestWorld.hpp"
#include "field/LineManager.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Material.hpp"

namespace {

using game::LineManager;

constexpr float kTol = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// --- The curve's numbers -------------------------------------------------------------------------

struct BendCase {
  const char* name;
  float modifier;
  float k;         // how far toward the ends the control points sit
  float sideways;  // their shift to the throw's right, for markers 20 apart
};

// Tests list their case by name.
inline void PrintTo(const BendCase& c, std::ostream* os) {
  *os << c.name;
}

class CurveForBend : public ::testing::TestWithParam<BendCase> {};

TEST_P(CurveForBend, ControlPointsSlideOutAndSideways) {
  const BendCase& c = GetParam();
  const glm::vec3 start(0, 2, 0), finish(0, 2, 20);
  EXPECT_NEAR(LineManager::ControlFraction(c.modifier), c.k, kTol);
  LineManager::ControlPoints p = LineManager::ComputeControlPoints(start, finish, c.modifier);
  // Up the field the throw's right is +x.
  ExpectNear(p.p1, glm::vec3(c.sideways, 2, 20 * (1 - c.k)));
  ExpectNear(p.p2, glm::vec3(c.sideways, 2, 20 * c.k));
  // The middle marker ends at the bend's own value across, near the finish.
  ExpectNear(p.middleMarker, glm::vec3(c.modifier, 2, 20 * c.k));
  // The curve stays at the markers' height: it bends sideways only.
  for (const glm::vec3& point : LineManager::ComputeCurve(start, finish, c.modifier, 29))
    EXPECT_NEAR(point.y, 2, kTol);
}

INSTANTIATE_TEST_SUITE_P(Bends, CurveForBend,
                         ::testing::Values(BendCase{"Straight", 0, 0.5f, 0},
                                           BendCase{"PlusFive", 5, 0.7025f, 4},
                                           BendCase{"MinusFive", -5, 0.7025f, -4},
                                           BendCase{"ClampedLeft", -20, 0.95f, -16},
                                           BendCase{"JustClamped", 1 / 0.09f, 0.95f, 20 * 0.04f / 0.09f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Curve, WithoutBendEveryPointLiesOnTheSegment) {
  const glm::vec3 start(1, 2, 3), finish(-4, 2.5f, 15);
  std::vector<glm::vec3> points = LineManager::ComputeCurve(start, finish, 0.0f, 29);
  ASSERT_EQ(points.size(), 29u);
  ExpectNear(points.front(), start);
  ExpectNear(points.back(), finish);
  const glm::vec3 along = glm::normalize(finish - start);
  for (const glm::vec3& p : points) {
    const glm::vec3 off = p - start;
    EXPECT_NEAR(glm::length(off - along * glm::dot(off, along)), 0.0f, kTol);
  }
}

TEST(Curve, BendsTowardTheThrowersRightWhateverTheDirection) {
  // Thrown toward -x (to the thrower's left as seen up the field), the throw's right is +z.
  std::vector<glm::vec3> points = LineManager::ComputeCurve({10, 2, 0}, {0, 2, 0}, 5.0f, 29);
  EXPECT_GT(points[14].z, 1.0f);
  ExpectNear(LineManager::ThrowRight({10, 2, 0}, {0, 2, 0}), glm::vec3(0, 0, 1));
  // A receiver higher up does not tilt the bend out of the horizontal.
  EXPECT_NEAR(LineManager::ThrowRight({0, 0, 0}, {0, 5, 10}).y, 0.0f, kTol);
}

TEST(Curve, PointCountsAtTheEdges) {
  const glm::vec3 start(0, 2, 0), finish(0, 2, 20);
  EXPECT_TRUE(LineManager::ComputeCurve(start, finish, 3, 0).empty());
  EXPECT_TRUE(LineManager::ComputeCurve(start, finish, 3, -4).empty());
  std::vector<glm::vec3> one = LineManager::ComputeCurve(start, finish, 3, 1);
  ASSERT_EQ(one.size(), 1u);
  ExpectNear(one[0], start);
  std::vector<glm::vec3> points = LineManager::ComputeCurve(start, finish, 7, 29);
  // Point 14 of 29 is the curve at t = 0.5.
  ExpectNear(points[14], LineManager::Bezier(LineManager::ComputeControlPoints(start, finish, 7), 0.5f));
}

TEST(Curve, HammerArcStandsThreeQuartersOfItsHeightAboveTheHands) {
  const glm::vec3 start(1, 1.5f, 0), finish(-1, 1.5f, 30);
  std::vector<glm::vec3> arc = LineManager::ComputeHammerCurve(start, finish, 30, 29);
  ASSERT_EQ(arc.size(), 29u);
  ExpectNear(arc[14], glm::vec3(0, 1.5f + 22.5f, 15));
  ExpectNear(arc.front(), start);
  ExpectNear(arc.back(), finish);
  // A symmetric hump in the vertical plane through the two hands: no sideways bend.
  for (size_t i = 0; i < arc.size(); ++i) {
    EXPECT_NEAR(arc[i].y, arc[28 - i].y, 1e-3f) << i;
    const float along = (arc[i].z - start.z) / (finish.z - start.z);
    EXPECT_NEAR(arc[i].x, start.x + (finish.x - start.x) * along, 1e-3f) << i;
  }
  LineManager::ControlPoints c = LineManager::ComputeHammerControlPoints(start, finish, 30);
  ExpectNear(c.middleMarker, glm::vec3(0, 31.5f, 15));
}

// --- The line while aiming -----------------------------------------------------------------------

// Called between frames, StartAiming counts as aiming within the coming frame: its routine redraws
// from the frame after that one, as it does when the finger goes down during a frame.
class AimLine : public throw_test::ThrowWorld {
 protected:
  void SetUp() override {
    ThrowWorld::SetUp();
    throw_test::FieldSpec field;
    field.zoneX = {0, 3};
    Start(field);
    renderer = &line->GetObject().AddComponent<platform::LineRenderer>();
    material = std::make_shared<platform::Material>("aimLine");
    renderer->SetSharedMaterial(material);
    line->lineRenderer = renderer->SelfRef<platform::LineRenderer>();
  }

  platform::LineRenderer* renderer = nullptr;
  std::shared_ptr<platform::Material> material;
};

TEST_F(AimLine, AimingDrawsTheBendAboveThrowerAndReceiverEveryFrame) {
  line->StartAiming();
  // The first curve is drawn at once, straight while there is no bend.
  ASSERT_EQ(line->PointList().size(), 29u);
  ExpectNear(line->PointList().front(), glm::vec3(0, 2, 0));
  ExpectNear(line->PointList().back(), glm::vec3(3, 2, 10));
  EXPECT_EQ(renderer->PositionCount(), 29);
  data->match.lineXModifier = 6.0f;
  Frames(2);
  const glm::vec3 start(0, 2, 0), finish(3, 2, 10);
  std::vector<glm::vec3> expected = LineManager::ComputeCurve(start, finish, 6.0f, 29);
  ASSERT_EQ(line->PointList().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ExpectNear(line->PointList()[i], expected[i]);
  EXPECT_EQ(renderer->Positions(), line->PointList());
  ExpectNear(line->MiddlePointPosition(),
             LineManager::ComputeControlPoints(start, finish, 6.0f).middleMarker);
  ExpectNear(line->MiddlePointLinePosition(), expected[14]);
  // The markers face each other.
  ExpectNear(line->startPoint->GetTransform().Forward(), glm::normalize(finish - start));
  ExpectNear(line->finishPoint->GetTransform().Forward(), glm::normalize(start - finish));
}

TEST_F(AimLine, StoppingClearsTheLineButKeepsTheHalfWayPoint) {
  line->StartAiming();
  data->match.lineXModifier = -4.0f;
  Frames(2);
  const glm::vec3 middle = line->MiddlePointLinePosition();
  line->StopAiming();
  EXPECT_TRUE(line->PointList().empty());
  EXPECT_EQ(renderer->PositionCount(), 0);
  EXPECT_FALSE(line->IsAiming());
  ExpectNear(line->MiddlePointLinePosition(), middle);
  // Nothing redraws it afterwards.
  Frames(3);
  EXPECT_TRUE(line->PointList().empty());
}

TEST_F(AimLine, AimingTwiceRunsOneRoutine) {
  line->StartAiming();
  line->StartAiming();
  Frames(3);
  // The texture scrolls once per drawn frame from a fresh start: the immediate draw, then once in
  // each frame after the one aiming began in. Two routines would scroll it twice as fast.
  EXPECT_NEAR(material->MainTextureOffset().x, 3 * line->materialOffxetSpeed, 1e-5f);
  EXPECT_EQ(material->MainTextureOffset().y, 0.0f);
  line->StopAiming();
  line->StartAiming();
  EXPECT_NEAR(material->MainTextureOffset().x, line->materialOffxetSpeed, 1e-5f);
}

TEST_F(AimLine, APreviewLeavesTheLiveLineAlone) {
  line->StartAiming();
  data->match.lineXModifier = 2.0f;
  Frames(2);
  const std::vector<glm::vec3> before = line->PointList();
  const glm::vec3 marker = line->MiddlePointPosition();
  std::vector<glm::vec3> preview = line->PreviewCurve(-9.0f);
  EXPECT_EQ(line->PointList(), before);
  ExpectNear(line->MiddlePointPosition(), marker);
  EXPECT_EQ(data->match.lineXModifier, 2.0f);
  // And it is exactly what the line draws for that bend.
  data->match.lineXModifier = -9.0f;
  Frames(2);
  ASSERT_EQ(preview.size(), line->PointList().size());
  for (size_t i = 0; i < preview.size(); ++i) ExpectNear(preview[i], line->PointList()[i]);
}

TEST_F(AimLine, TheHammerArcRunsBetweenTheHandsAndResetsTheBend) {
  data->match.lineXModifier = 8.0f;
  data->match.FeverProgression = 1.0f;  // the hammer goes to the finish zone (3), 15 units high
  line->UpdateLineHammer();
  EXPECT_EQ(data->match.lineXModifier, 0.0f);
  const glm::vec3 from = Figure(0)->AttachPosition()->Position();
  const glm::vec3 to = data->FeverThrowNextStickman()->AttachPosition()->Position();
  ASSERT_EQ(line->PointList().size(), 29u);
  const float h = data->FeverHeightYOffset();
  EXPECT_GT(h, 0.0f);
  ExpectNear(line->PointList()[14], (from + to) * 0.5f + glm::vec3(0, 2 + 0.75f * h, 0));
  EXPECT_NEAR(line->MiddlePointPosition().x, 0.0f, kTol);
}

TEST_F(AimLine, TintAndScrollGoToTheLinesMaterial) {
  auto& env = engine.GetScene().CreateObject("Env").AddComponent<game::LevelEnvironment>();
  env.colorForLines = platform::Color(1, 0, 0, 1);
  data->match.CurrentEnvironment = env.SelfRef<game::LevelEnvironment>();
  line->UpdateLineColor();
  EXPECT_EQ(material->GetColor(platform::Material::kTintColor), platform::Color(1, 0, 0, 1));
  material->SetMainTextureOffset({5, 3});
  line->UpdateLine();
  EXPECT_NEAR(material->MainTextureOffset().x, 5.2f, 1e-5f);
  EXPECT_EQ(material->MainTextureOffset().y, 0.0f);
  line->MaterialReset();
  EXPECT_EQ(material->MainTextureOffset(), glm::vec2(0.0f));
}

}  // namespace
