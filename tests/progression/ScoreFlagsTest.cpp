// The score flags of tournament play, as the shipped layout shows them: names in capitals, the score,
// a dot per point to win, the point pop, and the revive offer's blinking.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "progression/Flag.hpp"
#include "progression/FlagDot.hpp"
#include "progression/FlagDots.hpp"
#include "progression/ScreenWorld.hpp"
#include "progression/TeamName.hpp"
#include "progression/UI_Score.hpp"

namespace {

using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// Each test begins with Start, which builds a world from a saved match and score and goes into
// play, and then reads the two score flags through small helpers. Dots are read as a string such
// as "xx.", and blinking is read from the alpha of a dot or score over a number of frames. Sixty
// frames make a second, and the tests count frames to meet an animation at its peak or its low
// point. Points are played through the world, while the revive offer, showing and hiding are
// called directly on the score component.
constexpr const char* kPlayer = "UI/ScoreUI/Tab/PlayerFlag";
constexpr const char* kOpponent = "UI/ScoreUI/Tab/OpponentFlag";

// A world in a match at `leaguePos` with the given scores, in play.
class ScoreFlags : public ::testing::Test {
 protected:
  // This must run before any other helper, since the world does not exist until then.
  void Start(int leaguePos, int playerScore, int opponentScore, const std::string& team = "MY TEAM") {
    ScreenOptions options;
    auto atMatch = AtMatch(leaguePos, playerScore, opponentScore);
    options.save = [=](game::UserData& d) {
      // The match is set up first and the team name after it, so the name given to the test is the
      // one that stays.
      atMatch(d);
      d.playerTeamName = team;
    };
    world = std::make_unique<ScreenWorld>(options);
    // The flags belong to play and not to the start screen, so the world is taken into play and
    // given two frames to show them.
    world->Play();
    world->Frames(2);
  }
  game::Flag& FlagOf(const char* path) { return *world->Find(path)->GetComponent<game::Flag>(); }
  game::UI_Score& Flags() { return *world->Find("UI/ScoreUI")->GetComponent<game::UI_Score>(); }
  // The dots of the flag's row in use: "x" filled, "." empty.
  std::string Dots(const char* path) {
    std::string out;
    // A flag can be without a row in use, which happens when no row has the number of dots asked
    // for.
    game::FlagDots* row = FlagOf(path).currentDots.Get();
    if (!row) return "<no row>";
    for (int i = 0; i < row->DotsCount(); ++i) out += row->DotAt(i)->activeDot->ActiveSelf() ? 'x' : '.';
    return out;
  }
  // Dots count from 0, so the dot of the second point is index 1. The flag must have a row in use.
  game::FlagDot& DotOf(const char* path, int index) { return *FlagOf(path).currentDots->DotAt(index); }
  float DotAlpha(const char* path, int index) { return DotOf(path, index).activeDotImage->color.a; }
  float ScoreAlpha(const char* path) { return FlagOf(path).scoreText->color.a; }
  std::string FlagState(const char* path) { return std::string(FlagOf(path).flagAnimator->CurrentState()); }

  std::unique_ptr<ScreenWorld> world;
};

TEST_F(ScoreFlags, ShowTheNamesInCapitalsTheScoresAndADotPerPointToWin) {
  // The first match is played to three points, so 2 to 1 gives "xx." for the player and "x.." for
  // the opponent.
  Start(0, 2, 1, "Flying Discs");
  EXPECT_EQ(world->TextOf(std::string(kPlayer) + "/NameBack/Name"), "FLYING DISCS");
  EXPECT_EQ(world->TextOf(std::string(kPlayer) + "/Score/Number"), "2");
  EXPECT_EQ(Dots(kPlayer), "xx.");
  EXPECT_TRUE(world->Shown(std::string(kPlayer) + "/Dots3"));
  EXPECT_FALSE(world->Shown(std::string(kPlayer) + "/Dots5")) << "only the row of this match's points to win";
  EXPECT_EQ(world->TextOf(std::string(kOpponent) + "/Score/Number"), "1");
  EXPECT_EQ(Dots(kOpponent), "x..");
  EXPECT_EQ(world->TextOf(std::string(kOpponent) + "/NameBack/Name"), world->Data().saved.OpponentTeamName());
  // No colour set names flag colours yet: each side keeps the colour its layout gives it.
  EXPECT_EQ(FlagOf(kPlayer).FlagColor(), platform::Color(0x2f / 255.0f, 0x6f / 255.0f, 0xd6 / 255.0f, 1.0f));
  EXPECT_NE(FlagOf(kOpponent).FlagColor(), FlagOf(kPlayer).FlagColor());
}

TEST_F(ScoreFlags, TheFinalIsPlayedToFivePointsOnTheFiveDotRow) {
  // Position 3 is the final. Four points of five leave one dot empty.
  Start(3, 4, 0);
  EXPECT_TRUE(world->Shown(std::string(kPlayer) + "/Dots5"));
  EXPECT_FALSE(world->Shown(std::string(kPlayer) + "/Dots3"));
  EXPECT_EQ(Dots(kPlayer), "xxxx.");
}

TEST_F(ScoreFlags, APointPopsTheNumberAndGrowsItsDotPastFullSizeAndBack) {
  // The score goes from 1 to 2, so the dot that grows is index 1, while index 0 was filled before.
  Start(0, 1, 0);
  world->WinPoint();
  EXPECT_EQ(world->TextOf(std::string(kPlayer) + "/Score/Number"), "2");
  EXPECT_EQ(Dots(kPlayer), "xx.") << "the earlier point at once, the new dot shown as it grows";
  game::FlagDot& grown = DotOf(kPlayer, 1);
  // The dot's resting size comes from the layout, so the expected peak is this size times the
  // dot's own modifier.
  const float rest = grown.startScale.x;
  world->Frames(1);
  EXPECT_EQ(std::string(FlagOf(kPlayer).scoreAnimator->CurrentState()), "pop");
  // With the frame before it this makes 15 frames, or 0.25 seconds.
  world->Frames(14);  // a quarter second: at the peak
  EXPECT_NEAR(grown.activeDot->GetTransform().LocalScale().x, rest * grown.scaleModifierAnim, 0.02f);
  // In total 31 frames have passed, just over half a second, and the dot must be back at exactly
  // its resting size.
  world->Frames(16);
  EXPECT_FLOAT_EQ(grown.activeDot->GetTransform().LocalScale().x, rest);
  EXPECT_FLOAT_EQ(DotOf(kPlayer, 0).activeDot->GetTransform().LocalScale().x, rest) << "dot 0 never grew";
}

TEST_F(ScoreFlags, DuringTheReviveOfferTheOpponentsNewestDotAndScoreBlinkUntilTheOfferEnds) {
  // With two opponent points the newest dot is index 1. That is the dot expected to blink, and
  // index 0 must stay still.
  Start(0, 0, 2);
  game::UI_Score& flags = Flags();
  flags.FlagsContinue();
  world->Frames(2);
  EXPECT_EQ(FlagState(kOpponent), "continue");
  EXPECT_EQ(FlagState(kPlayer), "continue");
  EXPECT_TRUE(world->Shown(std::string(kOpponent) + "/ContinueTag")) << "the Continue look";
  EXPECT_TRUE(DotOf(kOpponent, 1).IsBlinking());
  EXPECT_FALSE(DotOf(kOpponent, 0).IsBlinking());
  EXPECT_TRUE(FlagOf(kOpponent).IsTextBlinking());
  EXPECT_FALSE(FlagOf(kPlayer).IsTextBlinking());
  // Together with the two frames above this makes 30 frames.
  world->Frames(28);  // half a second: the dot's alpha down to its low point, the score's too
  EXPECT_NEAR(DotAlpha(kOpponent, 1), 0.5f, 0.05f);
  EXPECT_NEAR(ScoreAlpha(kOpponent), 0.5f, 0.05f);
  flags.FlagsContinueOffSolid();
  // These 30 frames would take a blink that was still running away from full alpha, so exact 1.0
  // values show that it has stopped.
  world->Frames(30);
  EXPECT_FALSE(DotOf(kOpponent, 1).IsBlinking());
  EXPECT_EQ(DotAlpha(kOpponent, 1), 1.0f);
  EXPECT_EQ(ScoreAlpha(kOpponent), 1.0f);
  EXPECT_EQ(FlagState(kOpponent), "shown");
  EXPECT_FALSE(world->Shown(std::string(kOpponent) + "/ContinueTag"));
}

TEST_F(ScoreFlags, AskingTwiceToBlinkBlinksOnceAndStopsForGood) {
  // One opponent point makes index 0 the newest dot.
  Start(0, 0, 1);
  game::UI_Score& flags = Flags();
  flags.FlagsContinue();
  world->Frames(10);
  flags.FlagsContinue();  // again: the routines start over, they do not pile up
  world->Frames(10);
  flags.FlagsContinueOff();
  // Forty frames are longer than the half second a blink takes to reach its low point, so a
  // routine left over from the first call would show as a dip. The test stops at the first bad
  // frame to keep the report short.
  for (int frame = 0; frame < 40; ++frame) {
    world->Frames(1);
    ASSERT_EQ(DotAlpha(kOpponent, 0), 1.0f) << "no second routine left running, frame " << frame;
    ASSERT_EQ(ScoreAlpha(kOpponent), 1.0f) << frame;
  }
  EXPECT_EQ(FlagState(kOpponent), "shown") << "the look of the offer played out";
}

TEST_F(ScoreFlags, WithNoOpponentPointNoDotBlinks) {
  // The opponent has no points, so there is no newest dot to pick, and the offer must cope with
  // that.
  Start(0, 1, 0);
  Flags().FlagsContinue();
  world->Frames(5);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(DotOf(kOpponent, i).IsBlinking()) << i;
}

TEST_F(ScoreFlags, TheIntroPlaysOnlyAfterTheFlagsWereHidden) {
  Start(0, 0, 0);
  // The first entrance needs time to finish before the flags count as shown.
  world->Seconds(1.0);
  ASSERT_EQ(FlagState(kPlayer), "shown");
  Flags().ShowFlags();
  world->Frames(2);
  EXPECT_EQ(FlagState(kPlayer), "shown") << "shown flags are not brought in again";
  Flags().DelayedHideFlags();
  // After one second the flags are already marked inactive, but the hiding animation may still be
  // running. The extra half second below lets it reach "hidden".
  world->Seconds(1.0);
  EXPECT_FALSE(Flags().flagsAreActive);
  world->Seconds(0.5);
  EXPECT_EQ(FlagState(kPlayer), "hidden");
  // The flags are hidden now, so the same call that changed nothing above plays the entrance.
  Flags().ShowFlags();
  world->Frames(2);
  EXPECT_EQ(FlagState(kPlayer), "intro");
}

TEST_F(ScoreFlags, InitFlagStateTintsTheFlagAndTheScore) {
  Start(0, 0, 0);
  game::Flag& flag = FlagOf(kPlayer);
  const platform::Color green{0.1f, 0.8f, 0.2f, 1.0f}, ink{0.1f, 0.1f, 0.1f, 1.0f};
  // The arguments are points to win, name, flag colour, text colour and score. Three of five
  // points give "xxx..", on another row than the three dots the match began with.
  flag.InitFlagState(5, "A", green, ink, 3);
  EXPECT_EQ(flag.FlagColor(), green);
  EXPECT_EQ(flag.TextColor(), ink);
  EXPECT_EQ(Dots(kPlayer), "xxx..");
  // No row has six dots. The row used before must be hidden as well, or it would go on showing an
  // old score.
  flag.InitFlagState(6, "A", green, ink, 1);
  EXPECT_EQ(Dots(kPlayer), "<no row>") << "a count without a row uses none (the data is checked for one)";
  EXPECT_FALSE(world->Shown(std::string(kPlayer) + "/Dots5"));
}

TEST(TeamNameInCapitals, CapitalisesLettersAndLeavesEverythingElse) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // The division sign sits among the small accented letters in Unicode, so simply shifting that
  // range would turn it into a multiplication sign. The letter ÿ has its capital outside that
  // range and is expected to stay as it is. Chinese has no capitals, and an empty name stays
  // empty.
  const std::vector<Case> cases = {{"my team", "MY TEAM"},     {"Zoë & José", "ZOË & JOSÉ"},
                                   {"команда 7", "КОМАНДА 7"}, {"小朋友", "小朋友"},
                                   {"a÷b ÿ", "A÷B ÿ"},         {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(game::TeamNameInCapitals(c.typed), c.shown) << c.typed;
}

}  // namespace
