// Which way a defender defends, and its retry while its stick figure is missing.

#include <gtest/gtest.h>

#include <ostream>

#include "core/GameData.hpp"
#include "field/Opponent.hpp"
#include "field/Stickman.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "support/Managers.hpp"

namespace {

using Behaviour = game::Opponent::Behaviour;

// One row of the table: seven flags to copy onto a defender and the Behaviour they must lead to.
// Rows are filled by position, so the field order here must match the values in the list below;
// swapping two flags would still compile and silently test something else.
struct FlagCase {
  const char* name;
  bool runner, stepRight, stepLeft, forward, backward, circleRight, circleLeft;
  Behaviour expected;
};

// Tests list their case by name.
inline void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << c.name;
}

class DefenderFlags : public ::testing::TestWithParam<FlagCase> {};

// ChosenBehaviour is asked on a bare Opponent with no engine or scene, so the answer can only come
// from the flags. All seven are assigned in each case, which keeps the result independent of the
// defaults.
TEST_P(DefenderFlags, FirstFlagInOrderWins) {
  const FlagCase& c = GetParam();
  game::Opponent opponent;
  opponent.isRunner = c.runner;
  opponent.isSideStepRight = c.stepRight;
  opponent.isSideStepLeft = c.stepLeft;
  opponent.isMovingForward = c.forward;
  opponent.isMovingBackward = c.backward;
  opponent.isRunningCircularRight = c.circleRight;
  opponent.isRunningCircularLeft = c.circleLeft;
  EXPECT_EQ(opponent.ChosenBehaviour(), c.expected);
}

// Rows with two flags set pin the order of precedence: runner beats side step right, right beats
// left, a side step beats a circle, and circling left beats circling right. The two moving flags
// name the opposite of the first jog: forward set, even together with backward, gives
// JogBackFirst.
INSTANTIATE_TEST_SUITE_P(
    Flags, DefenderFlags,
    ::testing::Values(
        FlagCase{"None", false, false, false, false, false, false, false, Behaviour::Stand},
        FlagCase{"RunnerOverSideStep", true, true, false, false, false, false, false, Behaviour::Runner},
        FlagCase{"RightOverLeft", false, true, true, false, false, false, false, Behaviour::SideStepRight},
        FlagCase{"Left", false, false, true, false, false, true, false, Behaviour::SideStepLeft},
        FlagCase{"ForwardFlagJogsBackFirst", false, false, false, true, true, false, false,
                 Behaviour::JogBackFirst},
        FlagCase{"BackwardFlagJogsForwardFirst", false, false, false, false, true, false, false,
                 Behaviour::JogForwardFirst},
        FlagCase{"BothCirclesRunLeft", false, false, false, false, false, true, true, Behaviour::CircleLeft},
        FlagCase{"CircleRight", false, false, false, false, false, true, false, Behaviour::CircleRight}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST(DefenderActivation, WithoutAFigureItAsksAgainUntilSwitchedOff) {
  platform::Engine engine;
  engine.GetScene().CreateObject("GameData").AddComponent<game::GameData>();
  test_support::AddMissingManagers(engine.GetScene());
  platform::Object& object = engine.GetScene().CreateObject("Defender");
  auto& opponent = object.AddComponent<game::Opponent>();
  opponent.isRunner = true;
  opponent.Activate();
  // With no Stickman on the object, Activate has scheduled itself again by name, and that pending
  // call is what IsInvoking sees.
  EXPECT_TRUE(opponent.IsInvoking("Activate"));
  // The figure arrives: the next retry finds it and marks it.
  auto& figure = object.AddComponent<game::Stickman>();
  // Nothing calls Activate by hand here; the frames only give the pending retry time to fire. Once
  // it finds the figure it must not schedule another.
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(figure.isOpponent);
  EXPECT_FALSE(opponent.IsInvoking("Activate"));

  // This object never gets a figure, so the retry would go on; Deactivate has to cancel it.
  platform::Object& lonely = engine.GetScene().CreateObject("Lonely");
  auto& waiting = lonely.AddComponent<game::Opponent>();
  waiting.Activate();
  ASSERT_TRUE(waiting.IsInvoking("Activate"));
  waiting.Deactivate();
  EXPECT_FALSE(waiting.IsInvoking("Activate"));
}

// The figure is added before the Opponent, so the mark must be set while the component is being
// added, with no frame run and no explicit Activate. Victory on the Opponent is then passed on to
// the figure.
TEST(DefenderActivation, MarksItsFigureAsAnOpponentOnCreation) {
  platform::Engine engine;
  engine.GetScene().CreateObject("GameData").AddComponent<game::GameData>();
  test_support::AddMissingManagers(engine.GetScene());
  platform::Object& object = engine.GetScene().CreateObject("Defender");
  auto& figure = object.AddComponent<game::Stickman>();
  object.AddComponent<game::Opponent>();
  EXPECT_TRUE(figure.isOpponent);
  object.GetComponent<game::Opponent>()->Victory();
  EXPECT_TRUE(figure.IsCelebrating());
}

}  // namespace
