// The league progress bar as the shipped start screen holds it: redrawn solid from the save, animated
// as the end screen tells what a game did, and its names from the current championship and league.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Image.hpp"
#include "progression/LeagueProgressBar.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using State = game::LeagueProgressStage::State;
using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// These tests run the league bar inside a whole simulated game world and read it back through
// stage looks, line fill, tints and shown objects. The LeagueBar tests take the bar of the start
// screen and call its update methods directly. The LeagueBarAfterAGame tests play one point from a
// saved score and let the end screen drive its own bar. Time is stepped with Seconds, so a check
// right after a call sees what happens at once, and a check after a wait sees what the animation
// does.
constexpr const char* kBar = "UI/StartScreen/LeagueBar/Bar";

class LeagueBar : public ::testing::Test {
 protected:
  // The default of 0 lets the test framework build the fixture without arguments, so these tests
  // start at the first match with no points on either side.
  explicit LeagueBar(int leaguePos = 0) {
    ScreenOptions options;
    options.save = AtMatch(leaguePos, 0, 0);
    world = std::make_unique<ScreenWorld>(options);
    world->Seconds(0.2);  // the start screen has filled its bar
    // The component belongs to the world, so this pointer is good only as long as the world lives.
    bar = world->Find(kBar)->GetComponent<game::LeagueProgressBar>();
  }
  // Looks come out in stage order, so index 0 is the first match of the league and index 3 the
  // final.
  std::vector<State> Looks() const {
    std::vector<State> out;
    for (auto& stage : bar->stages) out.push_back(stage->Shown());
    return out;
  }
  // Stages count from 0 in the layout too: Crossed(2) asks for the object at ".../Stage2/Cross".
  bool Crossed(int stage) {
    return world->Shown(std::string(kBar) + "/Stage" + std::to_string(stage) + "/Cross");
  }
  bool CrownShown() { return world->Shown(std::string(kBar) + "/Stage3/Crown"); }
  // The first animated image stands for the whole stage, so the stage must have at least one.
  platform::Color Tint(int stage) {
    return bar->stages[static_cast<size_t>(stage)]->animatedImages[0]->color;
  }
  // Entry k is the fill that belongs to league position k. The index is used unchecked, so k must
  // lie within the array.
  float Entry(const std::vector<float>& line, int k) { return line[static_cast<size_t>(k)]; }

  std::unique_ptr<ScreenWorld> world;
  game::LeagueProgressBar* bar = nullptr;
};

TEST_F(LeagueBar, TheStartScreenFillsItFromTheSavedPosition) {
  EXPECT_EQ(Looks(), (std::vector<State>{State::Current, State::Idle, State::Idle, State::Idle}));
  EXPECT_EQ(world->TextOf(std::string(kBar) + "/Championship/Name"), "USA");
  EXPECT_EQ(world->TextOf(std::string(kBar) + "/GameName"), "ROUND OF 16") << "the game at hand, translated";
  EXPECT_EQ(world->TextOf(std::string(kBar) + "/Stage3/Name"), "FINAL");
  EXPECT_EQ(world->Find(std::string(kBar) + "/Championship/Flag")->GetComponent<platform::Image>()->sprite,
            "flags/usa.png");
}

TEST_F(LeagueBar, SolidStagesUpToThePositionArePassedWithTheLineAtItsEntry) {
  // The argument is the position being played: stages 0 and 1 lie before it and are passed, stage
  // 2 is current, and stage 3 is still to come.
  bar->UpdateLeagueStagesSolid(2);
  EXPECT_EQ(Looks(), (std::vector<State>{State::Passed, State::Passed, State::Current, State::Idle}));
  EXPECT_FLOAT_EQ(bar->LineFill(), Entry(bar->solidProgressLineCompletedStates, 2));
  EXPECT_EQ(Tint(0), bar->stages[0]->passedColor);
  EXPECT_EQ(Tint(2), bar->stages[2]->currentColor);
  EXPECT_FALSE(CrownShown()) << "the final is not won";
  // Position 4 is one past the last stage, index 3, so no stage is current and all four are
  // passed.
  bar->UpdateLeagueStagesSolid(4);
  EXPECT_EQ(Looks(), std::vector<State>(4, State::Passed));
  EXPECT_TRUE(CrownShown()) << "a passed final shows its crown";
}

TEST_F(LeagueBar, SolidZeroOnlyMakesTheFirstStageCurrentAndLeavesTheLine) {
  // This leaves the line at the entry for position 2, so the reset to 0 below has something to
  // clear.
  bar->UpdateLeagueStagesSolid(2);
  bar->ResetBar();
  EXPECT_EQ(bar->LineFill(), 0.0f);
  // Start and end are both 0.4, which parks the line at a known fill other than the 0 of a reset.
  // If the solid update for position 0 wrote to the line, the last check would see it.
  bar->ProgressLineShiftFromTo(0.4f, 0.4f, 1);
  world->Seconds(1.1);
  bar->UpdateLeagueStagesSolid(0);
  EXPECT_EQ(Looks()[0], State::Current);
  EXPECT_FLOAT_EQ(bar->LineFill(), 0.4f);
}

TEST_F(LeagueBar, AdvancingPassesTheStageAtOnceThenFillsTheLineAndOnlyThenPopsTheNext) {
  // Stage 1 is current before the move. The animated update takes the new position, 2, so the
  // stage it passes is the one before it, stage 1.
  bar->UpdateLeagueStagesSolid(1);
  bar->UpdateLeagueStagesAnimated(2);
  EXPECT_EQ(Looks()[1], State::Passed) << "at once, with its pop";
  EXPECT_NEAR(bar->LineFill(), Entry(bar->solidProgressLineShouldCompleteStates, 2), 0.01f)
      << "the line starts from its entry (and takes its first step at once)";
  // The line starts at its "should complete" entry and ends at its "completed" entry, so half a
  // second in it is expected near their average.
  world->Seconds(0.5);
  const float halfWay = (Entry(bar->solidProgressLineShouldCompleteStates, 2) +
                         Entry(bar->solidProgressLineCompletedStates, 2)) /
                        2;
  EXPECT_NEAR(bar->LineFill(), halfWay, 0.03f);
  EXPECT_EQ(Looks()[2], State::Idle) << "not yet current";
  // The waits add up to 1.05 seconds, just past the end of the line's travel. Only now may stage 2
  // turn current.
  world->Seconds(0.55);
  EXPECT_FLOAT_EQ(bar->LineFill(), Entry(bar->solidProgressLineCompletedStates, 2));
  EXPECT_EQ(Looks()[2], State::Current);
  // The tint is checked last because it changes gradually, while the look of stage 1 was already
  // Passed at the start.
  world->Seconds(0.6);
  EXPECT_EQ(Tint(1), bar->stages[1]->passedColor) << "the smooth tint has arrived";
}

TEST_F(LeagueBar, ALostGameCrossesOutItsStageAndTheFinalAndThePassedKeepTheirLook) {
  bar->UpdateLeagueStagesSolid(2);
  // Losing at position 2 marks stage 2 and also the final, stage 3, which can no longer be
  // reached. Stages 0 and 1 were won and stay Passed.
  bar->UpdateLeagueStagesAnimatedLost(2);
  EXPECT_EQ(Looks(), (std::vector<State>{State::Passed, State::Passed, State::Lost, State::Lost}));
  EXPECT_TRUE(Crossed(2));
  EXPECT_TRUE(Crossed(3));
  EXPECT_FALSE(Crossed(1));
  bar->ResetBar();
  EXPECT_FALSE(Crossed(2)) << "a redraw takes the crosses away";
}

TEST_F(LeagueBar, AWonFinalPassesTheLastStageAndBringsInTheCrown) {
  // The final is current at position 3. Moving to 4 passes stage 3, and there is no stage 4 to
  // turn current.
  bar->UpdateLeagueStagesSolid(3);
  bar->UpdateLeagueStagesAnimatedPassed(4);
  EXPECT_EQ(Looks(), std::vector<State>(4, State::Passed));
  EXPECT_TRUE(CrownShown());
  // The fill is taken right after the call and compared exactly later, so any movement in the next
  // 1.2 seconds fails the test.
  const float line = bar->LineFill();
  world->Seconds(1.2);
  EXPECT_EQ(bar->LineFill(), line) << "past the final the line has nowhere to go";
}

TEST_F(LeagueBar, StagesOutsideTheBarAreLeftAlone) {
  // With four stages, 7, 9 and -3 all lie outside the bar. The first stage keeps the Current look
  // from the start screen, and the lost update still marks the final as Lost.
  bar->UpdateLeagueStagesAnimated(7);
  bar->UpdateLeagueStagesAnimatedLost(9);
  bar->UpdateLeagueStagesSolid(-3);
  EXPECT_EQ(Looks(), (std::vector<State>{State::Current, State::Idle, State::Idle, State::Lost}));
}

// After a won, a lost and a final game, as the end screens run it.
struct EndCase {
  // This becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Position and scores are those saved before the point is played, with the position counted from
  // 0.
  int leaguePos, playerScore, opponentScore;
  bool win;
  double seconds;  // after the point, until the bar has settled
  std::vector<State> looks;
  // Path of the end screen's tab, without a closing slash. The test appends "/LeagueProgress" to
  // it.
  const char* screen;
};

// Tests list their case by name.
inline void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class LeagueBarAfterAGame : public ::testing::TestWithParam<EndCase> {};

// The point goes through the game's own win or lose handling, and the end screen then updates its
// bar by itself. No bar method is called here, so this covers the link between the two.
TEST_P(LeagueBarAfterAGame, ShowsWhatTheGameDid) {
  const EndCase& c = GetParam();
  ScreenOptions options;
  options.save = AtMatch(c.leaguePos, c.playerScore, c.opponentScore);
  options.continueExperiment = false;
  ScreenWorld world(options);
  if (c.win) {
    world.WinPoint();
  } else {
    world.LosePoint();
  }
  world.Seconds(c.seconds);
  auto* bar =
      world.Find(std::string(c.screen) + "/LeagueProgress/Bar")->GetComponent<game::LeagueProgressBar>();
  // The bar can be found while its screen is hidden, so its looks alone would not prove that the
  // player sees it.
  ASSERT_TRUE(world.Shown(std::string(c.screen) + "/LeagueProgress"));
  std::vector<State> looks;
  for (auto& stage : bar->stages) looks.push_back(stage->Shown());
  EXPECT_EQ(looks, c.looks);
}

// Each score is one point short of a decision. In the second game 2 to 0 becomes 3 to 0, so
// position 1 turns into 2 and the looks are two passed, one current, one idle. The final needs
// five points, hence 4 to 0 there. The lost case goes from 0 to 2 to 0 to 3 at position 2.
INSTANTIATE_TEST_SUITE_P(
    Games, LeagueBarAfterAGame,
    ::testing::Values(EndCase{"WonTheSecondGame",
                              1,
                              2,
                              0,
                              true,
                              4.5,
                              {State::Passed, State::Passed, State::Current, State::Idle},
                              "UI/LevelPassed/Tab"},
                      EndCase{"LostTheThirdGame",
                              2,
                              0,
                              2,
                              false,
                              3.5,
                              {State::Passed, State::Passed, State::Lost, State::Lost},
                              "UI/GameOver/Tab"},
                      EndCase{"WonTheFinal",
                              3,
                              4,
                              0,
                              true,
                              4.5,
                              {State::Passed, State::Passed, State::Passed, State::Passed},
                              "UI/LevelPassed/Tab"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
