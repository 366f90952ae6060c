// How the bot sees defenders move and where it expects them: the motion it watches (the figures'
// physics bodies carry no velocity, since routines place them), the ways of moving it knows, and the
// throws it picks and holds because of them.

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/StraightPath.hpp"
#include "app/autoplay/DefenderForecast.hpp"
#include "app/autoplay/FieldView.hpp"
#include "app/autoplay/MotionTracker.hpp"
#include "app/autoplay/ThrowPlanner.hpp"
#include "field/Opponent.hpp"
#include "field/StickmanWorld.hpp"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// --- Watching ----------------------------------------------------------------------------------------

// A thing moved once per physics step (50 a second) and looked at once per frame (60 a second), so
// that some looks see it where the last one did.
void WatchSteppedMover(MotionTracker& tracker, const std::shared_ptr<int>& who, glm::vec3 start,
                       glm::vec3 velocity, int frames) {
  for (int f = 0; f < frames; ++f) {
    const double now = f * kFrame;
    const double stepped = std::floor(now / 0.02) * 0.02;
    tracker.Look(now, {{who, start + velocity * static_cast<float>(stepped)}});
  }
}

TEST(MotionTrackerTest, TellsTheVelocityOfAThingMovedOnlyOnSomeFrames) {
  MotionTracker tracker;
  auto jogger = std::make_shared<int>(1);
  WatchSteppedMover(tracker, jogger, {1, 0, 20}, {0, 0, -3}, 30);
  glm::vec3 v = tracker.Velocity(jogger);
  EXPECT_NEAR(v.x, 0.0f, 1e-3f);
  EXPECT_NEAR(v.z, -3.0f, 0.1f);
  EXPECT_EQ(tracker.FirstSeen(jogger), glm::vec3(1, 0, 20));
}

TEST(MotionTrackerTest, ForgetsWhatIsNotSeenAndStartsOverAfterAJump) {
  MotionTracker tracker;
  auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
  tracker.Look(0.0, {{a, {0, 0, 0}}, {b, {5, 0, 0}}});
  tracker.Look(kFrame, {{a, {0, 0, 0.05f}}, {b, {5, 0, 0}}});
  EXPECT_GT(tracker.Velocity(a).z, 2.5f);
  EXPECT_EQ(tracker.Tracked(), 2u);

  // `b` is gone from the field; `a` is put back at its post, as a restarted level does.
  tracker.Look(2 * kFrame, {{a, {0, 0, 8}}});
  EXPECT_EQ(tracker.Tracked(), 1u);
  EXPECT_EQ(tracker.Velocity(a), glm::vec3(0.0f));
  EXPECT_EQ(tracker.FirstSeen(a), glm::vec3(0, 0, 8));
  EXPECT_FALSE(tracker.FirstSeen(b).has_value());

  // A thing destroyed never lends its history to one made later.
  std::weak_ptr<const void> gone = a;
  a.reset();
  EXPECT_EQ(tracker.Velocity(gone), glm::vec3(0.0f));
  auto fresh = std::make_shared<int>(3);
  tracker.Look(3 * kFrame, {{fresh, {0, 0, 8.05f}}});
  EXPECT_EQ(tracker.Velocity(fresh), glm::vec3(0.0f));
}

// --- Where a defender will be ---------------------------------------------------------------------

struct ForecastCase {
  const char* name;
  DefenderForecast forecast;
  glm::vec3 position, velocity;
  float seconds;
  glm::vec3 expected;
};

// Tests list their case by name.
inline void PrintTo(const ForecastCase& c, std::ostream* os) {
  *os << c.name;
}

class Forecast : public ::testing::TestWithParam<ForecastCase> {};

TEST_P(Forecast, PutsTheDefenderWhereHisWayTakesHim) {
  const ForecastCase& c = GetParam();
  glm::vec3 at = c.forecast.Where(c.position, c.velocity, c.seconds);
  EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
  EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
}

// Wherever the way takes him over twice the case's time, he stays within the reach it gives.
TEST_P(Forecast, NeverLeavesItsReach) {
  const ForecastCase& c = GetParam();
  const float until = 2.0f * c.seconds;
  const GroundBox reach = c.forecast.Reach(c.position, c.velocity, 0.0f, until);
  for (int i = 0; i <= 200; ++i) {
    const glm::vec3 at = c.forecast.Where(c.position, c.velocity, until * static_cast<float>(i) / 200.0f);
    EXPECT_EQ(reach.SquaredDistanceTo({at.x, at.z}), 0.0f) << "at " << i << "/200 of the time";
  }
}

const DefenderForecast kJog = DefenderForecast::Shuttle(2, 15.0f, 25.0f, 3.0f, 0.1f);

INSTANTIATE_TEST_SUITE_P(
    DefenderForecastTest, Forecast,
    ::testing::Values(
        ForecastCase{"DriftGoesOnInAStraightLine",
                     DefenderForecast::Drift(),
                     {1, 0, 2},
                     {2, 0, -1},
                     0.5f,
                     {2, 0, 1.5f}},
        ForecastCase{"JoggerBeforeHisTurn", kJog, {1, 0, 20}, {0, 0, 3}, 1.0f, {1, 0, 23}},
        // 1 s to the turn at 25, 0.1 s pause, then 0.4 s back.
        ForecastCase{"JoggerPastHisTurnComesBack", kJog, {1, 0, 22}, {0, 0, 3}, 1.5f, {1, 0, 23.8f}},
        ForecastCase{"JoggerTurnsAtEitherEnd", kJog, {1, 0, 16}, {0, 0, -2.9f}, 7.1f, {1, 0, 15.3f}},
        // Seen standing at a turn: after its pause it heads back in.
        ForecastCase{
            "JoggerPausingAtATurnSetsOffInward", kJog, {1, 0, 24.9f}, {0, 0, 0.2f}, 0.6f, {1, 0, 23.4f}},
        ForecastCase{"JoggerStoppedBetweenTurnsStands", kJog, {1, 0, 20}, {0, 0, 0}, 2.0f, {1, 0, 20}},
        // Pushed past his far turn, he runs back in from there.
        ForecastCase{"JoggerBeyondHisTurnRunsBackIn", kJog, {1, 0, 27}, {0, 0, -3}, 1.0f, {1, 0, 24}},
        ForecastCase{"SideStepperAcrossTheField",
                     DefenderForecast::Shuttle(0, -2, 2, 2, 0),
                     {1, 0, 5},
                     {2, 0, 0},
                     1.0f,
                     {1, 0, 5}},
        // A quarter turn at 90 degrees a second round (0, 0, 10), from its front.
        ForecastCase{"CirclerGoesRoundHisCentre",
                     DefenderForecast::Circle({0, 0, 10}),
                     {0, 0, 13},
                     {-3 * 1.5707964f, 0, 0},
                     1.0f,
                     {-3, 0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Choosing and holding the throw -----------------------------------------------------------------

using autoplay_test::StraightPathAt;

ThrowPlanner::Settings Timed(float releaseDelay) {
  ThrowPlanner::Settings s;
  s.discSpeed = 10.0f;
  s.aimNoise = 0.0f;
  s.shortlist = 1;
  s.carelessChance = 0.0f;
  s.releaseDelay = releaseDelay;
  s.openingMargin = 0.0f;
  return s;
}

TEST(ThrowPlannerMotionTest, ThrowsWhereAMovingDefenderWillHaveLeft) {
  // The defender stands on the left line now and runs right at 4 units a second. By the time the disc
  // passes z = 5 (0.5 s to release, 0.5 s of flight) he is on the right line, 4 units across.
  std::vector<ThrowCandidate> candidates = {{-2, StraightPathAt(-2)}, {2, StraightPathAt(2)}};
  std::vector<Hazard> runner = {{{-2, 0, 5}, {4, 0, 0}, 1.0f}};
  auto open = [](glm::vec3, glm::vec3) { return false; };
  platform::Random random(5);
  ThrowPlanner planner(Timed(0.5f));
  EXPECT_FLOAT_EQ(planner.Choose(candidates, runner, open, random), -2.0f);
  // Seen standing, the same defender blocks the left line: the right one is taken.
  std::vector<Hazard> standing = {{{-2, 0, 5}, {0, 0, 0}, 1.0f}};
  EXPECT_FLOAT_EQ(planner.Choose(candidates, standing, open, random), 2.0f);
  // Without the wait before the release he would still be short of the right line when the disc passed.
  EXPECT_GT(ThrowPlanner(Timed(0.0f)).Clearance(StraightPathAt(2), runner), 0.8f);
  EXPECT_NEAR(planner.Clearance(StraightPathAt(2), runner), -1.0f, 1e-4f);
}

// Every defender placed at every point of the path: what Clearance must answer, to the last bit.
float ClearanceOfEveryPlacing(const ThrowPlanner::Settings& s, const std::vector<glm::vec3>& path,
                              const std::vector<Hazard>& hazards) {
  float clearance = std::numeric_limits<float>::max();
  float when = s.releaseDelay;
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) when += std::max(glm::distance(path[i - 1], path[i]) / s.discSpeed, s.pointSeconds);
    if (glm::distance(path[i], path.front()) < s.handRoom) continue;
    for (const Hazard& h : hazards) {
      const glm::vec3 then = h.Where(when);
      clearance =
          std::min(clearance, glm::length(glm::vec2(path[i].x - then.x, path[i].z - then.z)) - h.radius);
    }
  }
  return clearance;
}

TEST(ThrowPlannerMotionTest, ClearanceLeavesOutOnlyDefendersTooFarToMatter) {
  platform::Random random(11);
  auto spot = [&](float reach) {
    return glm::vec3(random.Range(-reach, reach), 0.0f, random.Range(0.0f, 40.0f));
  };
  ThrowPlanner::Settings settings = Timed(0.4f);
  settings.pointSeconds = 0.02f;
  settings.handRoom = 1.0f;
  const ThrowPlanner planner(settings);
  for (int round = 0; round < 200; ++round) {
    std::vector<Hazard> hazards;
    for (int k = random.Range(0, 16); k > 0; --k) {
      const float low = random.Range(-6.0f, 30.0f), high = low + random.Range(0.0f, 10.0f);
      const DefenderForecast ways[] = {
          DefenderForecast::Drift(),
          DefenderForecast::Shuttle(random.Chance(0.5f) ? 0 : 2, low, high, random.Range(0.0f, 5.0f), 0.1f),
          DefenderForecast::Circle(spot(6.0f)),
      };
      hazards.push_back(
          {spot(8.0f), spot(4.0f) - glm::vec3(0, 0, 20), random.Range(0.5f, 1.5f), ways[random.Range(0, 3)]});
    }
    // A bent throw up the field.
    std::vector<glm::vec3> path;
    const float bend = random.Range(-8.0f, 8.0f);
    for (int i = 0; i <= 40; ++i) {
      const float u = static_cast<float>(i) / 40.0f;
      path.push_back({bend * 4.0f * u * (1.0f - u), 2.0f, 30.0f * u});
    }
    EXPECT_EQ(planner.Clearance(path, hazards), ClearanceOfEveryPlacing(settings, path, hazards))
        << "round " << round;
  }
}

TEST(ThrowPlannerMotionTest, HoldsTheThrowOnlyWhileNoDefenderComesForTheHolder) {
  ThrowPlanner planner(Timed(0.5f));
  std::vector<ThrowRating> shut = {{-2, -0.8f}, {2, -0.3f}}, open = {{-2, -0.8f}, {2, 0.4f}};
  EXPECT_FALSE(planner.HasOpening(shut));
  EXPECT_TRUE(planner.HasOpening(open));
  const glm::vec3 holder(0, 2, 0);
  // 3 units away, coming at 3 a second: within reach (1 unit) in 0.67 s, before a 0.1 s hold and the
  // 0.5 s to the release are over? Not quite; at 4 a second, yes.
  EXPECT_TRUE(planner.CanHold(holder, {{{0, 0, 3}, {0, 0, -3}, 1.0f}}, 0.1f));
  EXPECT_FALSE(planner.CanHold(holder, {{{0, 0, 3}, {0, 0, -4}, 1.0f}}, 0.1f));
  // A jogger running past the holder and turning back before he gets there.
  Hazard turning{{0, 0, 3}, {0, 0, -3}, 1.0f, DefenderForecast::Shuttle(2, 2.5f, 7.5f, 3.0f, 0.1f)};
  EXPECT_TRUE(planner.CanHold(holder, {turning}, 1.0f));
}

// --- What the bot sees of a real defender --------------------------------------------------------

// A thrower, his receiver up the field, and a jogger in the thrower's zone (clear of both), with the
// shipped templates and physics.
class FieldViewOnAJogger : public ::testing::Test {
 protected:
  void SetUp() override {
    game::Stickman& thrower = world.Team({0, 0, 0});
    game::Stickman& receiver = world.Team({-4, 0, 14});
    game::Level& level = world.Row({&thrower, &receiver});
    jogger = &world.Defender({0.5f, 0, 5});
    platform::Object& defenders = world.engine.GetScene().CreateObject("Defenders");
    jogger->GetObject().SetParent(&defenders);
    auto* opponent = jogger->GetObject().GetComponent<game::Opponent>();
    ASSERT_NE(opponent, nullptr);
    opponent->isMovingBackward = true;  // up the field first
    game::Zone* zone = level.ZoneAt(0);
    ASSERT_NE(zone, nullptr);
    zone->opponentsParent = defenders.SelfRef();
    zone->FindOpponents();
    ASSERT_EQ(zone->Opponents().size(), 1u);
    zone->ActivateOpponents();
  }

  // Frames run with the bot looking before each, as it does.
  void WatchFrames(int count) {
    for (int i = 0; i < count; ++i) {
      tracker.Look(world.engine.GetTime().ScaledTime(), FieldView(world.engine).Defenders());
      world.Frames();
    }
    tracker.Look(world.engine.GetTime().ScaledTime(), FieldView(world.engine).Defenders());
  }

  figures_test::FigureWorld world;
  game::Stickman* jogger = nullptr;
  MotionTracker tracker;
};

TEST_F(FieldViewOnAJogger, SeesTheJoggerMovingThoughHisBodyReadsStill) {
  WatchFrames(30);
  std::vector<Hazard> hazards = FieldView(world.engine).Hazards(tracker);
  ASSERT_EQ(hazards.size(), 1u);
  const Hazard& h = hazards.front();
  // The routine places the body each step: the physics velocity says nothing of the run.
  auto* body = jogger->GetObject().GetComponent<platform::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_LT(glm::length(body->Velocity()), 0.1f);
  EXPECT_NEAR(h.velocity.z, jogger->runForwBackwSpeed, 0.15f);
  EXPECT_NEAR(h.velocity.x, 0.0f, 1e-3f);
  EXPECT_EQ(h.forecast.GetKind(), DefenderForecast::Kind::Shuttle);

  // Where the bot expects him 1.5 s on is where he is then: he turns 5 units past his post.
  const glm::vec3 expected = h.Where(1.5f);
  world.Frames(90);
  EXPECT_NEAR(jogger->BodyPosition().z, expected.z, 0.25f);
  EXPECT_NEAR(jogger->BodyPosition().x, expected.x, 1e-3f);
  EXPECT_LT(expected.z, h.position.z + 1.5f * jogger->runForwBackwSpeed - 0.5f);  // not straight on
}

}  // namespace
}  // namespace app
