// The disc: the steering numbers, and whole flights on a small field with real physics — the catch at
// the end of the path, one outcome per throw whatever it touches, the hammer throw that nothing
// stops, near misses, obstacles, the celebration toss.

#include <gtest/gtest.h>

#include <ostream>

#include "environment/ColorsManager.hpp"
#include "field/Frisbee.hpp"
#include "field/FrisbeeSteering.hpp"
#include "field/FrisbeeTestWorld.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/SlowMotionManager.hpp"

namespace {

using game::FrisbeeSteering;
using throw_test::DefenderSpec;
using throw_test::FieldSpec;
using throw_test::ObstacleSpec;

// --- The steering numbers ------------------------------------------------------------------------

struct SpreadCase {
  float c;  // the camera's spread
  float k;  // speed factor
  float epsilon;
};

inline void PrintTo(const SpreadCase& c, std::ostream* os) {
  *os << "spread " << c.c;
}

class Spread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(Spread, SpeedAndToleranceFollowTheCameraSpread) {
  const SpreadCase& c = GetParam();
  EXPECT_NEAR(FrisbeeSteering::LocalSpeedModifier(c.c), c.k, 1e-5f);
  EXPECT_NEAR(FrisbeeSteering::LocalInfelicity(0.35f, c.c), c.epsilon, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Spreads, Spread,
                         ::testing::Values(SpreadCase{1.0f, 1.0f, 0.35f}, SpreadCase{0.4f, 0.64f, 2.24f},
                                           SpreadCase{0.2f, 0.2f, 2.87f}, SpreadCase{0.0f, 0.0f, 3.5f},
                                           SpreadCase{0.5f, 1.0f, 1.925f}, SpreadCase{0.3f, 0.58f, 2.555f},
                                           SpreadCase{2.5f, 1.0f, 0.35f}));

TEST(Steering, AStepGoesStraightAtItsTargetAndNeverCirclesIt) {
  EXPECT_EQ(FrisbeeSteering::Step({0, 0, 0}, {0, 0, 10}, 0.6f, 0.35f), glm::vec3(0, 0, 0.6f));
  // Overshooting by less than the tolerance is a normal step.
  EXPECT_EQ(FrisbeeSteering::Step({0, 0, 0}, {0, 0, 0.4f}, 0.6f, 0.35f), glm::vec3(0, 0, 0.6f));
  // A tolerance too small for the step would make the disc shuttle around its point: it stops there.
  EXPECT_EQ(FrisbeeSteering::Step({0, 0, 0}, {0, 0, 0.2f}, 0.6f, 0.05f), glm::vec3(0, 0, 0.2f));
  // On the target there is no direction: it stays.
  EXPECT_EQ(FrisbeeSteering::Step({1, 2, 3}, {1, 2, 3}, 0.6f, 0.35f), glm::vec3(1, 2, 3));
}

TEST(Steering, ADivingReceiverBendsTheCourseOntoHisHand) {
  EXPECT_EQ(FrisbeeSteering::BentTargetX(4, -1, 10, 5), 4.0f);  // still far: the path's x
  EXPECT_EQ(FrisbeeSteering::BentTargetX(4, -1, 2.5f, 5), 1.5f);
  EXPECT_EQ(FrisbeeSteering::BentTargetX(4, -1, 0, 5), -1.0f);
  EXPECT_EQ(FrisbeeSteering::BentTargetX(4, -1, 3, 0), 4.0f) << "a zero bend distance divides nothing";
}

struct DiveCase {
  float discX, figureX, distance;
  FrisbeeSteering::FinalDive dive;
};

inline void PrintTo(const DiveCase& c, std::ostream* os) {
  *os << "disc x " << c.discX << ", figure x " << c.figureX << ", " << c.distance << " away";
}

class FinalDive : public ::testing::TestWithParam<DiveCase> {};

TEST_P(FinalDive, WithTheDefaultsOnlyTheFarDiveHappens) {
  const DiveCase& c = GetParam();
  EXPECT_EQ(FrisbeeSteering::ChooseFinalDive(c.discX, c.figureX, c.distance, 5, 3, 3), c.dive);
}

INSTANTIATE_TEST_SUITE_P(Dives, FinalDive,
                         ::testing::Values(DiveCase{4.5f, 1, 4.9f, FrisbeeSteering::FinalDive::Far},
                                           DiveCase{-4.5f, 1, 5, FrisbeeSteering::FinalDive::Far},
                                           DiveCase{4.5f, 1, 5.1f, FrisbeeSteering::FinalDive::None},
                                           DiveCase{4, 1, 4, FrisbeeSteering::FinalDive::None},
                                           // Across the centre line the sides cancel out: | |−2| − |2| | = 0.
                                           DiveCase{-2, 2, 4, FrisbeeSteering::FinalDive::None}));

TEST(Steering, BetweenTheTwoSpreadsTheReceiverDivesNear) {
  EXPECT_EQ(FrisbeeSteering::ChooseFinalDive(3, 0, 4, 5, 2, 4), FrisbeeSteering::FinalDive::Near);
  EXPECT_EQ(FrisbeeSteering::ChooseFinalDive(5, 0, 4, 5, 2, 4), FrisbeeSteering::FinalDive::Far);
  EXPECT_EQ(FrisbeeSteering::ChooseFinalDive(2, 0, 4, 5, 2, 4), FrisbeeSteering::FinalDive::None);
}

// --- Flights -------------------------------------------------------------------------------------

// Where the disc was at the start of every physics step.
class StepProbe : public platform::Component {
 public:
  std::function<glm::vec3()> read;
  std::vector<glm::vec3> positions;

 protected:
  void FixedUpdate() override {
    if (read) positions.push_back(read());
  }
};

class Flight : public throw_test::ThrowWorld {
 protected:
  void Record() {
    probe = &engine.GetScene().CreateObject("Probe").AddComponent<StepProbe>();
    probe->read = [this] { return DiscBody()->Position(); };
  }
  bool Decided() { return Calls("FrisbeeArrived") + Calls("GameOver") > 0; }
  bool FlyOut(int frames = 600) {
    return FramesUntil([this] { return Decided(); }, frames);
  }

  StepProbe* probe = nullptr;
};

TEST_F(Flight, AnOrdinaryThrowIsCaughtOnceAtTheEndOfItsPath) {
  FieldSpec field;
  field.zoneX = {0, 4};
  Start(field);
  Record();
  std::vector<glm::vec3> points = Throw(6.0f);
  ASSERT_EQ(points.size(), 29u);
  EXPECT_TRUE(Disc()->isThrowed);
  EXPECT_TRUE(Disc()->trails->ActiveSelf()) << "an ordinary flight draws its trail";
  EXPECT_FALSE(Figure(0)->hasFrisbeeAttached);
  ASSERT_TRUE(FlyOut());
  Frames(30);
  EXPECT_EQ(Calls("FrisbeeArrived"), 1);
  EXPECT_EQ(Calls("GameOver"), 0);
  EXPECT_EQ(data->match.CurrentZoneIndex, 1);
  EXPECT_EQ(Disc()->MyStickman.Get(), Figure(1));
  EXPECT_TRUE(Figure(1)->hasFrisbeeAttached);
  EXPECT_FALSE(Disc()->isThrowed);
  EXPECT_EQ(Disc()->GetObject().Parent(), &Figure(1)->attachPosition->GetTransform().GetObject());
  EXPECT_FALSE(Disc()->trails->ActiveSelf());
  // It came within the tolerance of every point after the first, in order, at 30 units a second.
  size_t next = 1;
  for (const glm::vec3& p : probe->positions) {
    while (next < points.size() && glm::distance(p, points[next]) <= 0.35f + 1e-3f) ++next;
  }
  EXPECT_EQ(next, points.size());
  ASSERT_GT(probe->positions.size(), 5u);
  const float step = engine.GetTime().FixedDeltaTime();
  EXPECT_NEAR(glm::distance(probe->positions[3], probe->positions[4]), 30 * step, 0.02f);
}

class SpreadFlight : public Flight, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(SpreadFlight, AWideThrowFliesSlower) {
  const SpreadCase& c = GetParam();
  Start();
  auto& camera = data->Single<game::GameCamera>();
  camera.speedModifierCoeff = c.c;
  Record();
  Throw(0.0f);
  ASSERT_TRUE(FlyOut());
  EXPECT_EQ(Calls("FrisbeeArrived"), 1);
  ASSERT_GT(probe->positions.size(), 6u);
  const float step = engine.GetTime().FixedDeltaTime();
  EXPECT_NEAR(glm::distance(probe->positions[4], probe->positions[5]), 30 * step * c.k, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Spreads, SpreadFlight,
                         ::testing::Values(SpreadCase{1.0f, 1.0f, 0.35f}, SpreadCase{0.4f, 0.64f, 2.24f},
                                           SpreadCase{0.2f, 0.2f, 2.87f}));

struct ApproachCase {
  float step;
  int steps;  // physics steps from the release to the catch for a path that ends where the disc is
};

inline void PrintTo(const ApproachCase& c, std::ostream* os) {
  *os << "step " << c.step << " s";
}

class FinalApproach : public Flight, public ::testing::WithParamInterface<ApproachCase> {
 protected:
  int64_t caughtAt = -1;  // the physics step in which the catch was reported
};

TEST_P(FinalApproach, TheCatchComesAfterAFixedApproach) {
  Start();
  // The slow-motion manager owns the step: every throw sets it from the step at time scale 1.
  data->Single<game::SlowMotionManager>().initFixedTimeStepModifier = GetParam().step;
  engine.GetTrace().AddListener([this](std::string_view kind, const throw_test::Json& fields) {
    if (kind == "call" && fields["name"] == "FrisbeeArrived") caughtAt = engine.GetTime().PhysicsStepCount();
  });
  core->StartAiming();
  core->StartFrisbeeThrow();
  const glm::vec3 at = DiscBody()->Position();
  const glm::vec3 end = at + glm::vec3(0, 0, 0.2f);
  const int64_t releasedAt = engine.GetTime().PhysicsStepCount();
  Disc()->MoveFrisbee(2, {at, end});
  ASSERT_TRUE(FlyOut());
  ASSERT_EQ(Calls("FrisbeeArrived"), 1);
  // The first step reaches the only target; the approach then runs for 0.05 s of steps.
  EXPECT_EQ(caughtAt - releasedAt, GetParam().steps);
  EXPECT_NEAR(glm::distance(DiscBody()->Position(), Figure(1)->AttachPosition()->Position()), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Steps, FinalApproach,
                         ::testing::Values(ApproachCase{0.02f, 4}, ApproachCase{0.015f, 5}));

TEST_F(Flight, AThrowWithTooFewPointsStillReachesItsReceiver) {
  FieldSpec field;
  field.zoneX = {0, -3};
  Start(field);
  core->StartAiming();
  core->StartFrisbeeThrow();
  Disc()->MoveFrisbee(0, {});
  ASSERT_TRUE(FlyOut());
  EXPECT_EQ(Calls("FrisbeeArrived"), 1);
  EXPECT_EQ(Disc()->MyStickman.Get(), Figure(1));
  // Once more with a single point (where the aim line would have only its start).
  core->StartAiming();
  core->StartFrisbeeThrow();
  Disc()->MoveFrisbee(1, {DiscBody()->Position()});
  ASSERT_TRUE(FramesUntil([this] { return Calls("FrisbeeArrived") == 2; }));
  EXPECT_EQ(Disc()->MyStickman.Get(), Figure(2));
}

TEST_F(Flight, TwoDefendersTouchedTogetherLoseThePointOnce) {
  FieldSpec field;
  field.defenders = {DefenderSpec{0, {0.1f, 0, 5}}, DefenderSpec{0, {-0.1f, 0, 5}}};
  Start(field);
  Throw(0.0f);
  ASSERT_TRUE(FlyOut());
  Frames(60);
  EXPECT_EQ(Calls("GameOver"), 1);
  EXPECT_EQ(Calls("FrisbeeArrived"), 0);
  EXPECT_FALSE(data->match.isPlaying);
  game::Stickman* holder = Disc()->MyStickman.Get();
  ASSERT_TRUE(holder == Defender(0, 0) || holder == Defender(0, 1));
  EXPECT_EQ(Defender(0, 0)->hasFrisbeeAttached + Defender(0, 1)->hasFrisbeeAttached, 1);
  EXPECT_FALSE(Figure(0)->hasFrisbeeAttached);
  EXPECT_FALSE(Figure(1)->hasFrisbeeAttached);
}

TEST_F(Flight, AnEarlyFinishCatchAndTheEndOfThePathCountOnce) {
  FieldSpec field;
  field.zones = 2;           // the first throw is the finish throw
  field.figureReach = 2.3f;  // the receiver's body meets the disc as it arrives
  Start(field);
  ASSERT_TRUE(data->IsFinishThrow());
  Throw(0.0f);
  ASSERT_TRUE(FlyOut());
  Frames(60);
  EXPECT_EQ(Calls("FrisbeeArrived"), 1);
  EXPECT_EQ(Calls("LevelPassed"), 1);
  EXPECT_EQ(Calls("GameOver"), 0);
  EXPECT_EQ(Disc()->MyStickman.Get(), Figure(1));
}

TEST_F(Flight, AHammerThrowCannotBeIntercepted) {
  FieldSpec field;
  // A wall of a defender across the hammer's way, and another across the straight line.
  field.defenders = {DefenderSpec{0, {0, 0, 1.5f}, 40.0f, 1.0f, 3.0f}, DefenderSpec{0, {0, 0, 5}}};
  Start(field);
  data->match.FeverProgression = 1.0f;
  Throw(0.0f);
  EXPECT_FALSE(Disc()->GetObject().GetComponentInChildren<platform::Collider>(true)->Enabled());
  EXPECT_FALSE(Disc()->trails->ActiveSelf()) << "the fever trail shows instead";
  ASSERT_TRUE(FlyOut(3000));  // a hammer throw flies in slow motion
  Frames(30);
  EXPECT_EQ(Calls("GameOver"), 0);
  EXPECT_EQ(Calls("FrisbeeArrived"), 1);
  EXPECT_EQ(Calls("RiskyMoment"), 0);
  EXPECT_FALSE(Defender(0, 0)->isDiving);
  // The hammer skipped to the finish and passed the level.
  EXPECT_EQ(Calls("LevelPassed"), 1);
  EXPECT_EQ(Disc()->MyStickman.Get(), Figure(3));
}

TEST_F(Flight, ANearMissMakesTheDefenderDiveAndCountsOnTheWayOut) {
  FieldSpec field;
  field.defenders = {DefenderSpec{0, {1.3f, 0, 5}, 2.3f, 0.35f, 1.5f}};
  Start(field);
  Throw(0.0f);
  ASSERT_TRUE(FramesUntil([this] { return Defender(0)->isDiving; }, 120));
  ASSERT_TRUE(FlyOut());
  EXPECT_EQ(Calls("RiskyMoment"), 1);
  EXPECT_EQ(Calls("GameOver"), 0);
  EXPECT_EQ(Calls("FrisbeeArrived"), 1);
  // The risky moment's and the catch's shares of the meter.
  EXPECT_NEAR(data->match.FeverProgression,
              data->tuning.FeverIncrementPerRisk + data->tuning.FeverIncrementPerThrow, 1e-5f);
}

// A near miss that fills the meter in mid-flight readies the next throw; the one in the air stays the
// ordinary throw it left the hand as (it made the receiver dive and caught on early contact before).
TEST_F(Flight, ANearMissThatFillsTheMeterLeavesTheThrowInTheAirAsItWas) {
  FieldSpec field;
  field.defenders = {DefenderSpec{0, {1.3f, 0, 5}, 2.3f, 0.35f, 1.5f}};
  Start(field);
  data->match.FeverProgression = 1.0f - data->tuning.FeverIncrementPerRisk / 2.0f;
  ASSERT_FALSE(data->IsFinishThrow());
  Throw(0.0f);
  ASSERT_TRUE(FramesUntil([this] { return Calls("RiskyMoment") > 0; }, 120));
  ASSERT_TRUE(data->IsFeverThrowReady()) << "the near miss filled the meter";
  EXPECT_FALSE(data->IsFinishThrow()) << "the throw in the air is still an ordinary one";
  EXPECT_FALSE(data->match.RiskyFinalMomentPlayed);
  ASSERT_TRUE(FlyOut());
  EXPECT_EQ(Calls("FrisbeeArrived"), 1);
  EXPECT_FALSE(Figure(1)->isDiving) << "only a finish throw's receiver dives for it";
  EXPECT_EQ(Disc()->MyStickman.Get(), Figure(1));
}

TEST_F(Flight, AfterALostPointLeavingANearMissVolumeCountsNothing) {
  FieldSpec field;
  field.defenders = {DefenderSpec{0, {1.3f, 0, 5}, 2.3f, 0.35f, 2.0f}};
  // An obstacle inside the volume: the disc is lost in there and falls out of it afterwards.
  field.obstacles = {ObstacleSpec{{0, 2, 5.2f}, {1.0f, 1.0f, 0.2f}}};
  Start(field);
  Throw(0.0f);
  ASSERT_TRUE(FlyOut());
  EXPECT_EQ(Calls("GameOver"), 1);
  EXPECT_TRUE(Defender(0)->isDiving);
  Frames(120);
  EXPECT_LT(DiscBody()->Position().y, 0.0f) << "the lost disc falls out of the volume";
  EXPECT_EQ(Calls("RiskyMoment"), 0);
  EXPECT_EQ(Calls("GameOver"), 1);
}

TEST_F(Flight, AnObstacleLosesThePointAndPushesTheDiscOn) {
  FieldSpec field;
  field.obstacles = {ObstacleSpec{{0, 2, 6}, {3.0f, 3.0f, 0.2f}}};
  Start(field);
  Throw(0.0f);
  ASSERT_TRUE(FlyOut());
  EXPECT_EQ(Calls("GameOver"), 1);
  EXPECT_EQ(Calls("FrisbeeArrived"), 0);
  // The push is the flight's displacement so far (about 6 units up the field), as a velocity.
  EXPECT_GT(Disc()->movementVector.z, 5.0f);
  EXPECT_NEAR(DiscBody()->Velocity().z, Disc()->movementVector.z * Disc()->pushOnCollisionPower, 0.7f);
  EXPECT_TRUE(DiscBody()->UseGravity());
  Frames(30);
  EXPECT_EQ(Calls("GameOver"), 1);
}

TEST_F(Flight, NothingTakesTheDiscOnceThePointIsOver) {
  FieldSpec field;
  field.defenders = {DefenderSpec{0, {1.3f, 0, 5}}};
  Start(field);
  data->match.isPlaying = false;
  Disc()->AttachToOpponent(*Defender(0));
  EXPECT_EQ(Calls("GameOver"), 0);
  EXPECT_EQ(Disc()->MyStickman.Get(), Figure(0));
  EXPECT_TRUE(Figure(0)->hasFrisbeeAttached);
}

TEST_F(Flight, TheCelebrationTossFliesUpUnderGravity) {
  Start();
  data->match.isPlaying = false;
  Disc()->ThrowVictory();
  EXPECT_EQ(Disc()->GetObject().Parent(), nullptr);
  EXPECT_FALSE(DiscBody()->IsKinematic());
  EXPECT_TRUE(DiscBody()->UseGravity());
  const glm::vec3 v = DiscBody()->Velocity();
  EXPECT_GE(glm::length(v), Disc()->victoryThrowPowerMin - 1e-3f);
  EXPECT_LE(glm::length(v), Disc()->victoryThrowPowerMax + 1e-3f);
  EXPECT_GT(v.y, 0.0f);
  Frames(120);
  EXPECT_EQ(Calls("GameOver") + Calls("FrisbeeArrived"), 0);
}

TEST_F(Flight, TheDiscTakesTheShapeOfTheCurrentSkin) {
  Start();
  auto& colors = data->Single<game::ColorsManager>();
  colors.discColorContainers.resize(2);
  colors.discColorContainers[1].frisbeeMesh = platform::MeshKind::Sphere;
  data->saved.SetCurrentDiskSkin(1);
  Disc()->UpdateMesh();
  EXPECT_EQ(Disc()->meshFilter->GetComponent<platform::MeshRenderer>()->mesh, platform::MeshKind::Sphere);
  data->saved.SetCurrentDiskSkin(0);
  Disc()->UpdateMesh();
  EXPECT_EQ(Disc()->meshFilter->GetComponent<platform::MeshRenderer>()->mesh, platform::MeshKind::Disc);
}

TEST_F(Flight, AReceiverWhoDivesNearPullsTheFinishThrowOntoHisHand) {
  FieldSpec field;
  field.zones = 2;
  Start(field);
  data->tuning.stickmanFinalJumpMinXDistance = 0.3f;
  data->tuning.stickmanFinalJumpMaxXDistance = 50.0f;
  Record();
  const std::vector<glm::vec3> points = Throw(9.0f);
  ASSERT_TRUE(FramesUntil([this] { return Figure(1)->isDiving || Decided(); }));
  ASSERT_TRUE(Figure(1)->isDiving) << "the wide finish throw makes him dive";
  const size_t dived = probe->positions.size();
  ASSERT_TRUE(FlyOut());
  EXPECT_EQ(Calls("FrisbeeArrived"), 1);
  EXPECT_EQ(Calls("LevelPassed"), 1);
  // From the dive on the disc cuts in toward the hand: never wider than the bend it was thrown on,
  // and clearly inside it before the end.
  const float hand = Figure(1)->AttachPosition()->Position().x;
  auto pathX = [&points](float z) {
    for (size_t i = 1; i < points.size(); ++i) {
      if (points[i].z < z) continue;
      const float share = (z - points[i - 1].z) / std::max(points[i].z - points[i - 1].z, 1e-6f);
      return points[i - 1].x + (points[i].x - points[i - 1].x) * std::clamp(share, 0.0f, 1.0f);
    }
    return points.back().x;
  };
  ASSERT_GT(probe->positions.size(), dived + 3);
  float inside = 0.0f;
  for (size_t i = dived; i + 3 < probe->positions.size(); ++i) {
    const glm::vec3 p = probe->positions[i];
    const float along = std::abs(pathX(p.z) - hand);
    EXPECT_LE(std::abs(p.x - hand), along + 0.05f) << "step " << i;
    inside = std::max(inside, along - std::abs(p.x - hand));
  }
  EXPECT_GT(inside, 0.3f);
}

}  // namespace
