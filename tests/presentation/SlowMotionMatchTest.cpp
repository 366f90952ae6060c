// Slow motion in the shipped game: how the match controller's moments pace the world.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "FeedbackWorld.hpp"
#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "presentation/SlowMotionManager.hpp"

namespace feedback_test {
namespace {

struct LostCase {
  std::string name;
  std::function<void(game::SlowMotionManager&)> slowDown;
};

void PrintTo(const LostCase& c, std::ostream* out) {
  *out << c.name;
}

class LostInSlowMotion : public ::testing::TestWithParam<LostCase> {};

// The disc runs into a defender or an obstacle while time is slowed: the end screens and a revived
// play run at normal speed.
TEST_P(LostInSlowMotion, ThePointLostReturnsToNormalTime) {
  FeedbackWorld world;
  world.Play();
  game::SlowMotionManager& slow = *world.engine.GetScene().Instance<game::SlowMotionManager>();
  GetParam().slowDown(slow);
  world.Frames(90);
  ASSERT_LT(world.Scale(), 0.75f);

  world.Core().GameOver();
  EXPECT_EQ(world.Scale(), 1.0f);
  EXPECT_FLOAT_EQ(world.Step(), 0.015f);
  world.Frames(600);
  EXPECT_EQ(world.Scale(), 1.0f) << "no ramp of the lost point goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LostInSlowMotion,
    ::testing::Values(LostCase{"FinishThrow", [](game::SlowMotionManager& s) { s.SlowMotionOnThrow(); }},
                      LostCase{"RiskyMoment",
                               [](game::SlowMotionManager& s) { s.SlowMotionOnRiskyMoment(); }},
                      LostCase{"FeverThrow", [](game::SlowMotionManager& s) { s.SlowMotionOnFever(); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace feedback_test
