// The figures in a whole game scene built from the shipped data: a throw leaves the hand when the
// clip says so, the receiver catches and turns up the field, the scorer celebrates with the disc, an
// interception ends the point with the disc in the defender's hand, and a defender who runs into the
// holder takes the disc for good.

#include <gtest/gtest.h>

#include "field/Frisbee.hpp"
#include "field/Opponent.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/SpineWorld.hpp"

namespace {

using spine_test::SpineWorld;

std::string StateOf(const game::Stickman& figure) {
  const auto* animator = figure.GetObject().GetComponent<platform::Animator>();
  return animator ? std::string(animator->CurrentState()) : std::string();
}

class MatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Frames(1);
    ASSERT_TRUE(data().match.isPlaying);
  }
  game::GameData& data() { return world.Data(); }
  game::Zone* ZoneAt(int k) { return world.Level()->ZoneAt(k); }
  // Takes the defenders of the zone the disc is thrown from off the field.
  void ClearDefenders() {
    for (const auto& ref : world.Level()->CurrentZone()->Opponents())
      if (game::Opponent* o = ref.Get()) o->GetObject().SetActive(false);
  }
  // Finger down, a bend, finger up; then frames until `done` or a limit. Frames run.
  template <class F>
  int Throw(float modifier, F&& done, int limit = 300) {
    world.Core().StartAiming();
    data().match.lineXModifier = modifier;
    world.Frames(3);
    world.Core().StartFrisbeeThrow();
    int n = 0;
    while (n < limit && !done()) {
      world.Frames(1);
      ++n;
    }
    return n;
  }
  int Calls(const char* name) { return world.CountCalls(name); }
  template <class F>
  void Until(F&& done, int limit) {
    for (int n = 0; n < limit && !done(); ++n) world.Frames(1);
  }

  SpineWorld world;
};

TEST_F(MatchFixture, TheClipReleasesTheDiscAndTheReceiverCatchesAndTurnsUpTheField) {
  ClearDefenders();
  game::Stickman* thrower = data().CurrentStickman();
  game::Stickman* receiver = data().NextStickman();
  ASSERT_TRUE(thrower && receiver);
  ASSERT_TRUE(thrower->hasFrisbeeAttached);
  const int from = data().match.CurrentZoneIndex;
  int toRelease = Throw(0.0f, [&] { return Calls("FrisbeeThrowed") > 0; });
  // The wind-up: the disc leaves the hand 0.3 s into the throw clip.
  EXPECT_NEAR(toRelease / 60.0f, 0.3f, 0.05f);
  game::Frisbee* disc = data().match.CurrentFrisbee.Get();
  ASSERT_NE(disc, nullptr);
  EXPECT_TRUE(disc->isThrowed);
  EXPECT_FALSE(thrower->hasFrisbeeAttached);
  EXPECT_FALSE(thrower->isThrowing);

  Until([&] { return Calls("FrisbeeArrived") > 0; }, 180);
  ASSERT_EQ(Calls("FrisbeeArrived"), 1);
  EXPECT_EQ(Calls("GameOver"), 0);
  EXPECT_EQ(data().match.CurrentZoneIndex, from + 1);
  EXPECT_TRUE(receiver->hasFrisbeeAttached);
  world.Frames(2);
  EXPECT_EQ(StateOf(*receiver), "catch");
  // The new holder turns from facing the thrower toward up the field.
  world.Frames(90);
  EXPECT_GT(receiver->GetTransform().Forward().z, 0.9f);
  EXPECT_EQ(StateOf(*receiver), "idle");
}

TEST_F(MatchFixture, TheScorerThrowsTheDiscUpAndCheersOnceTheLevelIsPassed) {
  game::Stickman* scorer = nullptr;
  for (int throws = 0; throws < 12 && data().match.isPlaying; ++throws) {
    ClearDefenders();
    scorer = data().IsFeverThrowReady() ? data().FeverThrowNextStickman() : data().NextStickman();
    const int before = Calls("FrisbeeArrived");
    Throw(0.0f, [&] { return Calls("FrisbeeArrived") > before || Calls("GameOver") > 0; });
    world.Frames(60);
  }
  ASSERT_EQ(Calls("LevelPassed"), 1);
  ASSERT_NE(scorer, nullptr);
  EXPECT_EQ(scorer, data().CurrentStickman());
  EXPECT_TRUE(scorer->IsCelebrating());
  game::Frisbee* disc = data().match.CurrentFrisbee.Get();
  ASSERT_NE(disc, nullptr);
  // The catch (or the dive) ends, the celebration throw lets go of the disc, and the cheering starts.
  Until([&] { return !scorer->hasFrisbeeAttached; }, 240);
  EXPECT_FALSE(scorer->hasFrisbeeAttached);
  auto* rb = disc->GetObject().GetComponent<platform::Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FALSE(rb->IsKinematic()) << "the disc goes up under gravity";
  world.Frames(60);
  std::string state = StateOf(*scorer);
  EXPECT_TRUE(state == "victory" || state == "cheer") << state;
}

TEST_F(MatchFixture, AThrowIntoADefenderEndsThePointWithTheDiscInHisHand) {
  game::Stickman* thrower = data().CurrentStickman();
  game::Stickman* receiver = data().NextStickman();
  const auto& defenders = world.Level()->CurrentZone()->Opponents();
  ASSERT_FALSE(defenders.empty());
  // The first defender steps onto the straight line between the two.
  game::Opponent* defender = defenders.front().Get();
  glm::vec3 middle = (thrower->GetTransform().Position() + receiver->GetTransform().Position()) * 0.5f;
  defender->GetTransform().SetPosition(middle);
  Throw(0.0f, [&] { return Calls("GameOver") > 0; });
  ASSERT_EQ(Calls("GameOver"), 1);
  EXPECT_EQ(Calls("FrisbeeArrived"), 0);
  game::Stickman* catcher = defender->GetStickman();
  EXPECT_TRUE(catcher->hasFrisbeeAttached);
  EXPECT_FALSE(catcher->perfect->ActiveSelf());
  world.Frames(120);
  std::string lost = StateOf(*thrower);
  EXPECT_TRUE(lost == "sad" || lost == "head_down") << lost;
  std::string won = StateOf(*catcher);
  EXPECT_TRUE(won == "victory" || won == "cheer") << won;
  EXPECT_TRUE(catcher->hasFrisbeeAttached) << "a defender never tosses the disc up";
}

TEST_F(MatchFixture, ARunnerWhoReachesTheNewHolderTakesTheDiscForGood) {
  world.Data().tuning.stickmanDeffenceRadiusMin = world.Data().tuning.stickmanDeffenceRadiusMax = 0.0f;
  ClearDefenders();
  game::Stickman* receiver = data().NextStickman();
  // The receiver's own zone has a runner, who starts at the thrower as soon as the disc arrives.
  game::Zone* next = ZoneAt(data().match.CurrentZoneIndex + 1);
  ASSERT_FALSE(next->Opponents().empty());
  game::Opponent* runner = next->Opponents().front().Get();
  for (size_t i = 1; i < next->Opponents().size(); ++i) next->Opponents()[i]->GetObject().SetActive(false);
  runner->isRunner = true;
  runner->isSideStepLeft = runner->isSideStepRight = false;
  runner->isMovingForward = runner->isMovingBackward = false;
  runner->isRunningCircularLeft = runner->isRunningCircularRight = false;
  Throw(0.0f, [&] { return Calls("FrisbeeArrived") > 0; });
  ASSERT_EQ(Calls("FrisbeeArrived"), 1);
  EXPECT_TRUE(runner->GetStickman()->isRunning);
  Until([&] { return Calls("GameOver") > 0; }, 240);
  ASSERT_EQ(Calls("GameOver"), 1);
  EXPECT_FALSE(receiver->hasFrisbeeAttached);
  EXPECT_TRUE(runner->GetStickman()->hasFrisbeeAttached);
  // Whatever the robbed holder's clips still report, the disc stays with the defender.
  receiver->FrisbeeCatched();
  receiver->StopDiving();
  world.Frames(180);
  EXPECT_TRUE(runner->GetStickman()->hasFrisbeeAttached);
  game::Frisbee* disc = data().match.CurrentFrisbee.Get();
  EXPECT_EQ(disc->MyStickman.Get(), runner->GetStickman());
  EXPECT_NE(StateOf(*receiver), "victory_throw");
}

// With the shipped tuning a guard circles at 2 to 4 units, where the bodies never touch: a holder who
// keeps the disc too long is still reached, as the rules intend.
TEST_F(MatchFixture, AGuardClosesInOnAHolderWhoKeepsTheDiscTooLong) {
  ClearDefenders();
  game::Zone* next = ZoneAt(data().match.CurrentZoneIndex + 1);
  ASSERT_FALSE(next->Opponents().empty());
  game::Opponent* runner = next->Opponents().front().Get();
  for (size_t i = 1; i < next->Opponents().size(); ++i) next->Opponents()[i]->GetObject().SetActive(false);
  runner->isRunner = true;
  runner->isSideStepLeft = runner->isSideStepRight = false;
  runner->isMovingForward = runner->isMovingBackward = false;
  runner->isRunningCircularLeft = runner->isRunningCircularRight = false;
  Throw(0.0f, [&] { return Calls("FrisbeeArrived") > 0; });
  ASSERT_EQ(Calls("FrisbeeArrived"), 1);
  const float delay = data().tuning.opponentCloseInDelay;
  // Holding the disc a while is safe: the guard circles.
  world.Frames(static_cast<int>(delay * 60) - 30);
  EXPECT_EQ(Calls("GameOver"), 0);
  EXPECT_GE(runner->GetStickman()->deffenceRadius, data().tuning.stickmanDeffenceRadiusMin);
  // Much longer is not.
  Until([&] { return Calls("GameOver") > 0; }, 120);
  ASSERT_EQ(Calls("GameOver"), 1);
  EXPECT_TRUE(runner->GetStickman()->hasFrisbeeAttached);
}

}  // namespace
