// Catching, diving, celebrating, losing, and losing the disc to a defender who runs into the holder,
// on the shipped templates, clips and physics.

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <vector>

#include "field/Frisbee.hpp"
#include "field/StickmanWorld.hpp"
#include "platform/physics/Collider.hpp"

namespace {

using figures_test::FigureWorld;
using figures_test::kFrame;

// The states a figure went through, each once in a row.
class StateLog {
 public:
  // Keeps a reference, so the figure must outlive the log. Nothing is recorded here; the first
  // entry comes from the first Note.
  explicit StateLog(const game::Stickman& figure) : figure_(figure) {}
  void Note() {
    std::string s = FigureWorld::State(figure_);
    // Only a change adds an entry: catch, catch, idle, idle becomes {catch, idle}. A state that is
    // left and entered again is listed twice.
    if (states.empty() || states.back() != s) states.push_back(s);
  }
  // Tells whether a state occurred at all, not when; tests that care about order look at the
  // states directly.
  bool Saw(const std::string& s) const { return std::find(states.begin(), states.end(), s) != states.end(); }
  std::vector<std::string> states;

 private:
  const game::Stickman& figure_;
};

// Gives each test its own world, with helpers to step it while logging and to put a disc into
// play.
class FigureFixture : public ::testing::Test {
 protected:
  // Steps first and notes after, so triggers set before the call have had a frame to take effect
  // and the state from before them is not logged.
  void Run(StateLog& log, int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Frames();
      log.Note();
    }
  }
  // Registers the disc as the match's current one, which is where a diving figure looks to pick
  // its side. The scene owns the object; the caller gets only a reference.
  game::Frisbee& DiscAt(glm::vec3 at) {
    auto& object = world.engine.GetScene().CreateObject("Disc");
    object.GetTransform().SetPosition(at);
    auto& disc = object.AddComponent<game::Frisbee>();
    world.data->match.CurrentFrisbee = disc.SelfRef<game::Frisbee>();
    return disc;
  }
  FigureWorld world;
};

// --- Catching and celebrating --------------------------------------------------------------------

TEST_F(FigureFixture, ScorerCatchesThenThrowsTheDiscUpThenCheers) {
  game::Stickman& scorer = world.Team({0, 0, 9}, 180.0f);
  world.Frames();
  scorer.hasFrisbeeAttached = true;     // the disc attached itself on arrival
  world.data->match.isPlaying = false;  // the level is passed
  // With play over, the disc attached and the celebration flag set, the end of the catch goes on
  // to the victory throw. All three are set up before CatchAnim starts the clip.
  scorer.SetCelebrating(true);
  scorer.CatchAnim();
  StateLog log(scorer);
  // Stays -1 until the disc is let go, and then keeps the index of that first frame. If it never
  // happens, the negative time fails the check at the end.
  int releasedAt = -1;
  for (int i = 0; i < 200; ++i) {
    world.Frames();
    log.Note();
    if (releasedAt < 0 && !scorer.hasFrisbeeAttached) releasedAt = i;
  }
  // Guards the indexing below, and demands at least a catch, a throw and a cheer.
  ASSERT_GE(log.states.size(), 3u);
  EXPECT_EQ(log.states[0], "catch");
  EXPECT_TRUE(log.Saw("victory_throw"));
  const std::string& last = log.states.back();
  EXPECT_TRUE(last == "victory" || last == "cheer") << last;
  // The celebration throw lets go 0.3 s into its clip, after the 0.8 s catch.
  EXPECT_NEAR(releasedAt * kFrame, 0.8f + 0.3f, 0.1f);
}

TEST_F(FigureFixture, CatchInPlayEndsStandingWithTheDisc) {
  game::Stickman& receiver = world.Team({0, 0, 9}, 180.0f);
  world.data->match.isPlaying = true;
  receiver.hasFrisbeeAttached = true;
  receiver.CatchAnim();
  StateLog log(receiver);
  Run(log, 90);
  // Comparing the whole list also rules out a victory throw or any other state between the catch
  // and standing.
  EXPECT_EQ(log.states, (std::vector<std::string>{"catch", "idle"}));
  EXPECT_TRUE(receiver.hasFrisbeeAttached);
  EXPECT_TRUE(receiver.IsKinematic());
}

// The defender is moving when it catches, so CatchAnim has to stop the body as well as play the
// clip. Victory arrives while the catch is still playing and must wait for it to end.
TEST_F(FigureFixture, InterceptingDefenderStopsSwitchesItsVolumeOffAndCelebratesAfterTheCatch) {
  game::Stickman& thrower = world.Team({0, 0, 0});
  world.Row({&thrower});
  game::Stickman& defender = world.Defender({0, 0, 5});
  ASSERT_TRUE(defender.perfect);
  EXPECT_TRUE(defender.perfect->ActiveSelf()) << "a defender's near-miss volume is on from the start";
  world.data->match.isPlaying = true;
  defender.SideStepRight(false, nullptr, nullptr);
  world.Frames(10);
  defender.CatchAnim();
  EXPECT_FALSE(defender.perfect->ActiveSelf());
  EXPECT_TRUE(defender.IsKinematic());
  world.data->match.isPlaying = false;  // the interception lost the point
  defender.Victory();
  StateLog log(defender);
  // Taken after the catch and compared exactly, so any drift left over from the side step would
  // fail.
  const glm::vec3 at = defender.GetTransform().Position();
  Run(log, 120);
  EXPECT_EQ(defender.GetTransform().Position(), at);
  ASSERT_FALSE(log.states.empty());
  EXPECT_EQ(log.states.front(), "catch") << "the catch plays before the cheering";
  EXPECT_TRUE(log.Saw("victory") || log.Saw("cheer"));
}

// --- Diving ----------------------------------------------------------------------------------------

struct CatchDiveCase {
  const char* name;
  float discX;  // the disc's x; the figure stands at x 0
  // The states allowed for this side, and also the full set that must turn up over all the seeds.
  std::set<std::string> states;
};

// Tests list their case by name.
inline void PrintTo(const CatchDiveCase& c, std::ostream* os) {
  *os << c.name;
}

class Dives : public FigureFixture, public ::testing::WithParamInterface<CatchDiveCase> {};

TEST_P(Dives, DivesTowardTheDiscAndGetsUpOnTheGround) {
  const CatchDiveCase& c = GetParam();
  std::set<std::string> seen;
  // The choice between a standing and a running dive is random. Fixed seeds make the run
  // repeatable, and a new world for each seed keeps one dive from affecting the next.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    FigureWorld w;
    w.engine.GetRandom().Seed(seed);
    game::Stickman& defender = w.Defender({0, 0, 5});
    auto& object = w.engine.GetScene().CreateObject("Disc");
    object.GetTransform().SetPosition({c.discX, 2, 5});
    w.data->match.CurrentFrisbee = object.AddComponent<game::Frisbee>().SelfRef<game::Frisbee>();
    w.data->match.isPlaying = true;
    // The disc and the playing flag must be in place before this call: the disc decides the side,
    // and without play there is no dive.
    defender.DiveAnim();
    EXPECT_TRUE(defender.isDiving);
    EXPECT_FALSE(defender.IsKinematic());
    w.Frames();
    std::string state = FigureWorld::State(defender);
    EXPECT_TRUE(c.states.count(state)) << state;
    seen.insert(state);
    // Asked again mid-dive: nothing changes.
    w.Frames(10);
    defender.DiveAnim();
    w.Frames();
    // Equality with the first state also rules out a switch between the standing and running dive
    // of the same side.
    EXPECT_EQ(FigureWorld::State(defender), state);
    // The clip's end gets it up, on the ground.
    w.FramesUntil([&] { return !defender.isDiving; }, 120);
    // The wait above gives up after its limit, so a dive that never ends fails here instead of
    // hanging the test.
    EXPECT_FALSE(defender.isDiving);
    EXPECT_NEAR(defender.BodyPosition().y, 0.0f, 1e-5f);
  }
  EXPECT_EQ(seen, c.states) << "standing and running dives both come up over the seeds";
}

INSTANTIATE_TEST_SUITE_P(Sides, Dives,
                         ::testing::Values(CatchDiveCase{"Right", 1.0f, {"dive_right", "dive_run_right"}},
                                           CatchDiveCase{"Left", -1.0f, {"dive_left", "dive_run_left"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of the three ways into a dive must do nothing without play, even with a disc close by; the
// defender stays in its resting pose, guard.
TEST_F(FigureFixture, NoDiveOnceThePlayIsOver) {
  game::Stickman& defender = world.Defender({0, 0, 5});
  DiscAt({1, 2, 5});
  world.data->match.isPlaying = false;
  defender.DiveAnim();
  defender.DiveCatchNear();
  defender.DiveCatchFar();
  EXPECT_FALSE(defender.isDiving);
  world.Frames(2);
  EXPECT_EQ(FigureWorld::State(defender), "guard");
}

// Unlike DiveAnim, these two calls fix the kind of dive: near is standing, far is running. The
// disc's x of -2 is below both figures' x, 0 and 4, so both go left.
TEST_F(FigureFixture, ReceiverDivesNearStandingAndFarRunning) {
  game::Stickman& near = world.Team({0, 0, 9}, 180.0f);
  game::Stickman& far = world.Team({4, 0, 9}, 180.0f);
  DiscAt({-2, 2, 5});
  world.data->match.isPlaying = true;
  near.DiveCatchNear();
  far.DiveCatchFar();
  world.Frames();
  EXPECT_EQ(FigureWorld::State(near), "dive_left");
  EXPECT_EQ(FigureWorld::State(far), "dive_run_left");
  // A catch while diving leaves the dive playing.
  near.CatchAnim();
  world.Frames();
  EXPECT_EQ(FigureWorld::State(near), "dive_left");
  // The catch leaves the clip alone but still stops the body.
  EXPECT_TRUE(near.IsKinematic());
}

// --- Losing and standing ---------------------------------------------------------------------------

struct LooseCase {
  const char* name;
  bool diving, celebrating;
  // Whether Loose must lead to one of the two sad poses, sad or head_down.
  bool sad;
};

// Tests list their case by name.
inline void PrintTo(const LooseCase& c, std::ostream* os) {
  *os << c.name;
}

class Losing : public FigureFixture, public ::testing::WithParamInterface<LooseCase> {};

TEST_P(Losing, TurnsSadUnlessDivingOrCelebrating) {
  const LooseCase& c = GetParam();
  game::Stickman& figure = world.Team({0, 0, 9}, 180.0f);
  DiscAt({1, 2, 5});
  world.data->match.isPlaying = true;
  // A dive starts only during play, so it is begun before the flag is cleared on the next line.
  if (c.diving) figure.DiveCatchNear();
  world.data->match.isPlaying = false;
  figure.SetCelebrating(c.celebrating);
  world.Frames();
  figure.Loose();
  world.Frames();
  std::string state = FigureWorld::State(figure);
  // Checks both directions: a standing figure must turn sad, while a diving or celebrating one
  // must not.
  EXPECT_EQ(state == "sad" || state == "head_down", c.sad) << state;
}

INSTANTIATE_TEST_SUITE_P(Cases, Losing,
                         ::testing::Values(LooseCase{"Standing", false, false, true},
                                           LooseCase{"Diving", true, false, false},
                                           LooseCase{"Celebrating", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// During play Victory only sets the celebration flag and the figure keeps idling. CheckVictory
// starts the cheering once play has stopped.
TEST_F(FigureFixture, CelebratesOnlyOncePlayStops) {
  game::Stickman& figure = world.Team({0, 0, 9});
  world.data->match.isPlaying = true;
  figure.Victory();
  EXPECT_TRUE(figure.IsCelebrating());
  world.Frames(5);
  EXPECT_EQ(FigureWorld::State(figure), "idle");
  world.data->match.isPlaying = false;
  figure.CheckVictory();
  world.Frames(2);
  std::string state = FigureWorld::State(figure);
  EXPECT_TRUE(state == "victory" || state == "cheer") << state;
}

TEST_F(FigureFixture, IdleWaitsWhileAimingAndStandsTheBody) {
  game::Stickman& figure = world.Defender({0, 0, 5});
  // Moving makes the body non-kinematic, which gives IdleAnim something to undo. While aiming it
  // must leave the body as it is.
  figure.MovingForward(true);
  world.Frames(3);
  figure.isAiming = true;
  figure.IdleAnim();
  EXPECT_FALSE(figure.IsKinematic());
  figure.isAiming = false;
  figure.StopMoving();
  figure.IdleAnim();
  EXPECT_TRUE(figure.IsKinematic());
  world.Frames(2);
  EXPECT_EQ(FigureWorld::State(figure), "guard");
}

// --- A defender running into the holder -----------------------------------------------------------

struct TakeawayCase {
  const char* name;
  bool aiming;    // the holder is in his aim pose
  bool throwing;  // the throw has started (the disc is no longer held)
  bool playing;
  // Whether the runner ends up taking the disc.
  bool takes;
};

// Tests list their case by name.
inline void PrintTo(const TakeawayCase& c, std::ostream* os) {
  *os << c.name;
}

class Takeaway : public FigureFixture, public ::testing::WithParamInterface<TakeawayCase> {};

TEST_P(Takeaway, OnlyTheDiscInTheHandIsTakenAndTheRobbedHolderNeverCelebratesWithIt) {
  const TakeawayCase& c = GetParam();
  // At radius zero the runner heads straight for the holder. With a larger radius it would circle
  // at a distance and the bodies might never touch.
  world.data->tuning.stickmanDeffenceRadiusMin = world.data->tuning.stickmanDeffenceRadiusMax = 0.0f;
  game::Stickman& holder = world.Team({0, 0, 0});
  game::Stickman& receiver = world.Team({0, 0, 9}, 180.0f);
  world.Row({&holder, &receiver});
  game::Stickman& runner = world.Defender({0, 0, 4});
  world.Frames();
  world.data->match.isPlaying = true;
  holder.hasFrisbeeAttached = true;
  if (c.aiming) {
    world.data->match.isAiming = true;
    holder.AimAnim();
  }
  // Once the throw has started the disc no longer counts as held, so contact must take nothing.
  // The 3 is the number of points in the path that follows.
  if (c.throwing) holder.StartThrowFrisbee(3, {glm::vec3(0, 2, 0), glm::vec3(0, 2, 4), glm::vec3(0, 2, 9)});
  // The setup above runs with play on; only now does the case's own value apply, just before the
  // runner sets off.
  world.data->match.isPlaying = c.playing;
  runner.SetReadyToRun(&holder.GetTransform());
  // Four units at ten a second: the bodies meet well within a second.
  world.Frames(60);
  auto* holderCollider = holder.colliderObject->GetComponent<platform::Collider>();
  ASSERT_NE(holderCollider, nullptr);
  // A takeaway shows in two ways: the robbed holder's collider is switched off and the runner
  // stops. In the other cases the collider stays on and the runner keeps running.
  EXPECT_EQ(!holderCollider->Enabled(), c.takes);
  EXPECT_EQ(!runner.isRunning, c.takes);
  if (!c.takes) return;
  EXPECT_FALSE(holder.hasFrisbeeAttached);
  EXPECT_TRUE(runner.IsKinematic());
  // The point is lost; the end of the holder's catch must not throw the opponent's disc up.
  world.data->match.isPlaying = false;
  // Called by hand to stand for catch and dive clips that end after the disc was taken. With play
  // over these could start the celebration throw, so the log must not show one.
  holder.FrisbeeCatched();
  holder.StopDiving();
  StateLog log(holder);
  Run(log, 90);
  EXPECT_FALSE(log.Saw("victory_throw"));
}

// Only the holder's hand and the state of play matter: aiming does not protect the disc, while a
// started throw or a finished point does.
INSTANTIATE_TEST_SUITE_P(Cases, Takeaway,
                         ::testing::Values(TakeawayCase{"Holding", false, false, true, true},
                                           TakeawayCase{"EvenWhileAiming", true, false, true, true},
                                           TakeawayCase{"ThrowStarted", false, true, true, false},
                                           TakeawayCase{"PlayOver", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
