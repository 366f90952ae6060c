// The controller's sequences driven through its entry points, on the shipped scene.

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "field/Zone.hpp"
#include "support/SpineWorld.hpp"

namespace {

using spine_test::Json;
using spine_test::Set;
using spine_test::SpineWorld;
using spine_test::WorldOptions;

// Index of the first call `name` in the trace, or -1.
int CallIndex(const std::vector<std::string>& calls, std::string_view name) {
  // The search stops at the first match, so a call made twice reports its earlier position. A
  // position of 0 is the start of the trace, which means a check for greater than 0 proves both
  // that the call happened and that something ran before it.
  auto found = std::find(calls.begin(), calls.end(), name);
  return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
}

// Level 1 of a new save becomes a scoring level, so the scoring tests need no save prepared at
// level 11, where scoring otherwise begins. Such a level waits for PlayButtonPressed, and its
// finish zone is 10 instead of 9.
WorldOptions ScoringFromLevelOne() {
  WorldOptions options;
  options.overrides = {Set("GameData", "startScoringFromLevel", 1)};
  return options;
}

// Nothing but frames drives this world, so StartGame in the trace has to come from the scene's own
// start. The later checks then show what that start leaves behind: a playing match that can aim, a
// first attempt, a disc and one progression event.
TEST(SceneStart, PlainLevelBuildsAndStartsWithoutTheStartScreen) {
  SpineWorld world;
  world.Frames(3);
  auto levels = world.Events("level");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["level"], 1);
  EXPECT_EQ(levels[0]["startZone"], 3);
  EXPECT_EQ(levels[0]["finishZone"], 9);
  EXPECT_EQ(levels[0]["env"], "NonUnique");
  auto calls = world.Calls();
  EXPECT_EQ(CallIndex(calls, "Start"), 0);
  EXPECT_GT(CallIndex(calls, "StartGame"), 0);
  EXPECT_TRUE(world.Data().match.isPlaying);
  EXPECT_TRUE(world.Data().match.CanAim);
  EXPECT_EQ(world.Data().saved.Attempt(), 1);
  EXPECT_TRUE(world.Data().match.CurrentFrisbee);
  // The disc waits with the holder of the start zone, whose defenders are on.
  EXPECT_TRUE(world.Level()->CurrentZone()->OpponentsActive());
  EXPECT_EQ(world.Analytics("progression").size(), 1u);
}

// Thirty frames without StartGame show that the level waits for the button and is not merely slow
// to start. The level itself is already built during the wait, and only the press turns isPlaying
// on.
TEST(SceneStart, ScoringLevelWaitsForThePlayButton) {
  SpineWorld world(ScoringFromLevelOne());
  world.Frames(30);
  EXPECT_EQ(world.CountCalls("StartGame"), 0);
  EXPECT_FALSE(world.Data().match.isPlaying);
  auto levels = world.Events("level");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["scoring"], true);
  EXPECT_EQ(levels[0]["finishZone"], 10);

  world.Core().PlayButtonPressed();
  auto calls = world.Calls();
  EXPECT_LT(CallIndex(calls, "PlayButtonPressed"), CallIndex(calls, "StartGame"));
  EXPECT_TRUE(world.Data().match.isPlaying);
  // The first point of the first match of a league.
  EXPECT_EQ(world.Analytics("game_start").size(), 1u);
  EXPECT_EQ(world.Analytics("tournament_start").size(), 1u);
}

// The scene has already started the game by the end of the first frame, so both calls below are
// repeats, one direct and one through the play button. A repeat must not count another attempt,
// replace the disc or report progression again.
TEST(SceneStart, StartGameTwiceStartsOnce) {
  SpineWorld world;
  world.Frames(1);
  // The address is kept to compare identity: a second start that created another disc would fail
  // the check even if the two discs looked alike.
  auto* disc = world.Data().match.CurrentFrisbee.Get();
  world.Core().StartGame();
  world.Core().PlayButtonPressed();
  EXPECT_EQ(world.Data().saved.Attempt(), 1);
  EXPECT_EQ(world.Data().match.CurrentFrisbee.Get(), disc);
  EXPECT_EQ(world.Analytics("progression").size(), 1u);
}

TEST(Throw, OrdinaryThrowAdvancesOneZoneAndFeedsTheMeter) {
  SpineWorld world;
  world.Frames(1);
  game::GameData& data = world.Data();
  world.Core().StartAiming();
  EXPECT_TRUE(data.match.isAiming);
  // A value other than zero is planted so that two things can be told apart: the throw event must
  // carry it, and the throw must then reset it to 0. The number 12.5 is exact in binary, so it can
  // be compared with EXPECT_EQ after passing through JSON.
  data.match.lineXModifier = 12.5f;
  world.Core().StartFrisbeeThrow();
  EXPECT_FALSE(data.match.CanAim);
  EXPECT_FALSE(data.match.isAiming);
  EXPECT_EQ(data.match.lineXModifier, 0.0f);
  auto throws = world.Events("throw");
  ASSERT_EQ(throws.size(), 1u);
  EXPECT_EQ(throws[0]["from"], 3);
  EXPECT_EQ(throws[0]["to"], 4);
  EXPECT_EQ(throws[0]["modifier"], 12.5);
  EXPECT_EQ(throws[0]["fever"], false);
  world.Core().FrisbeeArrived();
  EXPECT_EQ(data.match.CurrentZoneIndex, 4);
  EXPECT_TRUE(data.match.CanAim);
  // An ordinary catch adds 0.2 to the meter, so the fifth catch in a row from empty fills it.
  EXPECT_FLOAT_EQ(data.match.FeverProgression, 0.2f);
  // The defenders follow the disc: those of the zone it left go off when those of the catching
  // zone come on.
  EXPECT_FALSE(world.Level()->ZoneAt(3)->OpponentsActive());
  EXPECT_TRUE(world.Level()->ZoneAt(4)->OpponentsActive());
  // A second arrival without a throw in flight changes nothing.
  world.Core().FrisbeeArrived();
  EXPECT_EQ(data.match.CurrentZoneIndex, 4);
}

// One full-meter throw on level 1, whose finish zone is 9. The distance from one zone to the other
// is also the expected throw quality, height is the offset for that quality, and passes tells
// whether the catch ends the level.
struct FeverCase {
  int from;
  int to;
  float height;
  bool passes;
};

inline void PrintTo(const FeverCase& c, std::ostream* os) {
  *os << "zone " << c.from << " to " << c.to;
}

class FeverReach : public ::testing::TestWithParam<FeverCase> {};

TEST_P(FeverReach, FullMeterThrowSkipsZonesUpToTheFinish) {
  const FeverCase& c = GetParam();
  SpineWorld world;  // level 1: finish 9
  world.Frames(1);
  game::GameData& data = world.Data();
  // Zone and meter are written directly, which puts the throw anywhere on the level without
  // playing up to it. This has to come after the first frame, because starting the game sets the
  // start zone.
  data.match.CurrentZoneIndex = c.from;
  data.match.FeverProgression = 1.0f;
  // The reach is three zones, cut short by the finish: from 4 it is 3 and lands in 7, from 7 only
  // 2 are left, and from 8 only 1. The height falls with it, from 30 to 15 to 5.
  EXPECT_EQ(data.FeverThrowQuality(), c.to - c.from);
  EXPECT_FLOAT_EQ(data.FeverHeightYOffset(), c.height);
  EXPECT_EQ(data.IsFinishThrow(), c.passes);
  world.Core().StartAiming();
  world.Core().StartFrisbeeThrow();
  EXPECT_TRUE(data.match.IsLastThrowWasFeverThrow);
  auto throws = world.Events("throw");
  ASSERT_EQ(throws.size(), 1u);
  EXPECT_EQ(throws[0]["fever"], true);
  EXPECT_EQ(throws[0]["to"], c.to);
  EXPECT_EQ(world.Analytics("hammer").size(), 1u);
  world.Core().FrisbeeArrived();
  EXPECT_EQ(data.match.CurrentZoneIndex, c.to);
  // Emptied on arrival, then the catch's own increment (a new level starts from 0 again).
  EXPECT_FLOAT_EQ(data.match.FeverProgression, 0.2f);
  EXPECT_FALSE(data.match.IsLastThrowWasFeverThrow);
  // Zones 7 and 8 both land on finish zone 9 and pass the level once, while the throw from 4 ends
  // in 7 and play goes on.
  EXPECT_EQ(world.CountCalls("LevelPassed"), c.passes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, FeverReach,
                         ::testing::Values(FeverCase{4, 7, 30.0f, false}, FeverCase{7, 9, 15.0f, true},
                                           FeverCase{8, 9, 5.0f, true}));

TEST(Throw, FeverHeightNeverReadsBeforeTheListOrPastIt) {
  SpineWorld world;
  world.Frames(1);
  game::GameData& data = world.Data();
  // With a quality of 0 there is no matching entry in the height list, so the height stays at the
  // lowest value, 5, the same as for a quality of 1.
  data.match.CurrentZoneIndex = 9;  // the finish zone: no zone left to reach
  EXPECT_EQ(data.FeverThrowQuality(), 0);
  EXPECT_FLOAT_EQ(data.FeverHeightYOffset(), 5.0f);
  data.match.CurrentZoneIndex = 3;
  // From zone 3 to finish 9 there are six zones left, so the finish does not limit a reach of 5.
  // The quality then exceeds what the list has heights for, and the last height, 30, is used.
  data.tuning.FeverQualityResultIndex = 5;
  EXPECT_EQ(data.FeverThrowQuality(), 5);
  EXPECT_FLOAT_EQ(data.FeverHeightYOffset(), 30.0f);
  // An emptied list has neither a first nor a last entry to fall back on, so the result has to be
  // 0.
  data.tuning.feverHeightYOffset.clear();
  EXPECT_FLOAT_EQ(data.FeverHeightYOffset(), 0.0f);
}

TEST(Throw, CatchThatFillsTheMeterThrowsByItself) {
  SpineWorld world;
  world.Frames(1);
  game::GameData& data = world.Data();
  // Four catches go from zone 3 to zone 7 and raise the meter to 0.8, one catch short of full.
  for (int i = 0; i < 4; ++i) world.AimThrowCatch();
  EXPECT_EQ(data.match.CurrentZoneIndex, 7);
  EXPECT_FLOAT_EQ(data.match.FeverProgression, 0.8f);
  EXPECT_EQ(world.Events("throw").size(), 4u);
  data.match.CurrentZoneIndex = 3;  // far enough from the finish for a catch that is not a finish
  world.AimThrowCatch();            // the fifth catch fills the meter
  auto throws = world.Events("throw");
  // Four throws from the loop, the fifth aimed throw from 3 to 4, and the one the full meter
  // releases from 4 to 7 make six. The last one starts within the catch, with no StartAiming from
  // the test.
  ASSERT_EQ(throws.size(), 6u);
  EXPECT_EQ(throws[5]["fever"], true);
  EXPECT_EQ(throws[5]["from"], 4);
  EXPECT_EQ(throws[5]["to"], 7);
  EXPECT_FALSE(data.match.CanAim);
  EXPECT_FALSE(data.match.isAiming);
  EXPECT_TRUE(data.match.IsLastThrowWasFeverThrow);
  // No press can start an aim while it flies.
  world.Core().StartAiming();
  EXPECT_FALSE(data.match.isAiming);
}

TEST(Throw, CatchInTheFinishZoneThrowsNothingMore) {
  SpineWorld world;
  world.Frames(1);
  game::GameData& data = world.Data();
  data.match.CurrentZoneIndex = 8;
  // At 0.8 this catch would fill the meter, as in the test above, but it also lands in finish zone
  // 9. Passing the level takes precedence, so the aimed throw stays the only one.
  data.match.FeverProgression = 0.8f;
  world.AimThrowCatch();
  EXPECT_EQ(data.match.CurrentZoneIndex, 9);
  EXPECT_FALSE(data.match.isPlaying);
  EXPECT_EQ(world.Events("throw").size(), 1u);
  EXPECT_EQ(world.CountCalls("LevelPassed"), 1);
}

TEST(Outcome, LevelPassedWritesStateAndKeepsTheFinishDefendersOff) {
  SpineWorld world(ScoringFromLevelOne());
  world.Frames(1);
  world.Core().PlayButtonPressed();
  game::GameData& data = world.Data();
  // One ordinary throw from zone 9 reaches finish zone 10 and wins the point.
  data.match.CurrentZoneIndex = 9;  // finish 10
  world.AimThrowCatch();
  EXPECT_FALSE(data.match.isPlaying);
  EXPECT_EQ(data.saved.PlayerScore(), 1);
  EXPECT_EQ(data.match.GameState, game::GameState::PlayerScored);
  EXPECT_FALSE(world.Level()->FinishZone()->OpponentsActive());
  auto states = world.Events("state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["after"], "LevelPassed");
  EXPECT_EQ(states[0]["zone"], 10);
  EXPECT_EQ(states[0]["playerScore"], 1);
  EXPECT_EQ(states[0]["gameState"], "PlayerScored");
  // These fields only have to be present in the state event. Their values depend on the shipped
  // data and are not compared here.
  for (const char* field :
       {"level", "opponentScore", "money", "leaguePos", "leagueIndex", "championshipIndex", "keys"})
    EXPECT_TRUE(states[0].contains(field)) << field;
  // The disc reporting a loss after the pass scores nothing.
  world.Core().GameOver();
  EXPECT_EQ(data.saved.OpponentScore(), 0);
  EXPECT_EQ(data.match.GameState, game::GameState::PlayerScored);
  EXPECT_EQ(world.Events("state").size(), 1u);
}

TEST(Outcome, GameOverScoresOnePointOnly) {
  SpineWorld world(ScoringFromLevelOne());
  world.Frames(1);
  world.Core().PlayButtonPressed();
  world.Core().StartAiming();
  world.Core().StartFrisbeeThrow();
  // The first call ends play and gives the opponents their point. The second finds no match in
  // play and changes nothing, though the trace still counts it, which is why CountCalls expects 2
  // while the score and the state events stay at 1.
  world.Core().GameOver();
  world.Core().GameOver();
  game::GameData& data = world.Data();
  EXPECT_EQ(data.saved.OpponentScore(), 1);
  EXPECT_EQ(data.match.GameState, game::GameState::OpponentScored);
  EXPECT_FALSE(data.match.isPlaying);
  EXPECT_FALSE(data.match.CanAim);
  auto states = world.Events("state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["after"], "GameOver");
  EXPECT_EQ(states[0]["opponentScore"], 1);
  EXPECT_EQ(world.CountCalls("GameOver"), 2);
}

TEST(Outcome, ReviveResumesWhereTheDiscWasLostWithThePointTakenBack) {
  SpineWorld world(ScoringFromLevelOne());
  world.Frames(1);
  world.Core().PlayButtonPressed();
  game::GameData& data = world.Data();
  // The start zone is read from the running match, so the later checks hold as distances from it:
  // two catches lead to start + 2, and the revive must come back there.
  const int start = data.match.CurrentZoneIndex;
  world.AimThrowCatch();
  world.AimThrowCatch();
  ASSERT_EQ(data.match.CurrentZoneIndex, start + 2);
  // A fever throw is lost.
  data.match.FeverProgression = 1.0f;
  world.Core().StartAiming();
  world.Core().StartFrisbeeThrow();
  ASSERT_TRUE(data.match.IsLastThrowWasFeverThrow);
  world.Core().GameOver();
  ASSERT_EQ(data.saved.OpponentScore(), 1);
  EXPECT_FALSE(data.match.IsLastThrowWasFeverThrow);
  EXPECT_EQ(data.match.FeverProgression, 0.0f);
  world.Frames(1);

  // The play button has already reported game_start and the first level build. Clearing the trace
  // leaves only what the revive causes, so an empty game_start and a single level event mean
  // something.
  world.ClearTrace();
  world.Core().Revive();
  EXPECT_EQ(data.saved.OpponentScore(), 0);
  EXPECT_EQ(data.match.CurrentZoneIndex, start + 2);
  EXPECT_TRUE(data.match.isPlaying);
  // Back at 0-0 the first point is played again; the match did not start again.
  EXPECT_TRUE(world.Analytics("game_start").empty());
  EXPECT_TRUE(world.Analytics("tournament_start").empty());
  auto levels = world.Events("level");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["startZone"], start + 2);
  world.Frames(2);
  // The fresh copy hides the zones before the one held over.
  EXPECT_FALSE(world.Level()->ZoneAt(start + 1)->GetObject().ActiveInHierarchy());
  EXPECT_TRUE(world.Level()->CurrentZone()->GetObject().ActiveInHierarchy());
  // The next aimed throw is a plain one, and it reaches the next zone.
  world.AimThrowCatch();
  auto throws = world.Events("throw");
  ASSERT_EQ(throws.size(), 1u);
  EXPECT_EQ(throws[0]["fever"], false);
  EXPECT_EQ(data.match.CurrentZoneIndex, start + 3);
  // A revive while playing does nothing.
  world.Core().Revive();
  EXPECT_EQ(world.Events("level").size(), 1u);
}

// A lost match is played again from its first point under the same match number: its start is
// reported again, as every match's is.
TEST(Outcome, TheReplayOfALostMatchReportsItsStart) {
  WorldOptions options = ScoringFromLevelOne();
  // With one point enough to decide each match, a single LosePoint loses the whole match. The list
  // keeps four entries because it needs one for each match of a league.
  options.overrides.push_back(Set("GameData", "DotsStack", spine_test::Json::array({1, 1, 1, 1})));
  SpineWorld world(std::move(options));
  world.Frames(1);
  world.Core().PlayButtonPressed();
  ASSERT_EQ(world.Analytics("game_start").size(), 1u);
  world.LosePoint();
  ASSERT_EQ(world.Data().match.GameState, game::GameState::GameLoose);
  world.Core().GoToStartScreenRestart();
  world.Frames(1);
  world.Core().PlayButtonPressed();
  ASSERT_TRUE(world.Data().match.isPlaying);
  EXPECT_EQ(world.Data().saved.GameNumber(), 1);
  EXPECT_EQ(world.Analytics("game_start").size(), 2u);
}

// GameOver gives no point on a plain level, so a revive that took one back regardless would leave
// the score at -1.
TEST(Outcome, ReviveOnAPlainLevelTakesNoPointBack) {
  SpineWorld world;
  world.Frames(1);
  world.Core().StartAiming();
  world.Core().StartFrisbeeThrow();
  world.Core().GameOver();
  world.Core().Revive();
  EXPECT_EQ(world.Data().saved.OpponentScore(), 0);
  EXPECT_TRUE(world.Data().match.isPlaying);
}

TEST(Outcome, NextLevelAndRestart) {
  SpineWorld world;
  world.Frames(1);
  game::GameData& data = world.Data();
  // Zone 8 is one throw before finish zone 9, so the next catch passes the level and makes
  // NextLevel allowed.
  data.match.CurrentZoneIndex = 8;
  world.AimThrowCatch();
  ASSERT_FALSE(data.match.isPlaying);
  world.Core().NextLevel();
  EXPECT_EQ(data.saved.Level(), 2);
  EXPECT_TRUE(data.match.isPlaying);
  EXPECT_EQ(data.match.CurrentZoneIndex, 3);
  EXPECT_EQ(data.match.FeverProgression, 0.0f);
  auto levels = world.Events("level");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1]["template"], "levels/easy_02.json");
  // Not while playing.
  world.Core().NextLevel();
  world.Core().Restart();
  EXPECT_EQ(data.saved.Level(), 2);
  EXPECT_EQ(world.Events("level").size(), 2u);

  world.Core().StartAiming();
  world.Core().StartFrisbeeThrow();
  world.Core().GameOver();
  world.Core().Restart();
  EXPECT_EQ(data.saved.Level(), 2);
  EXPECT_EQ(world.Events("level").size(), 3u);
  // Each start of a level counts as an attempt: the first level, the next level and this restart
  // make 3, although the level number stays at 2.
  EXPECT_EQ(data.saved.Attempt(), 3);
  world.Frames(1);
  // Three levels have been built by now. Earlier ones must be gone from the scene, or two would be
  // found here.
  EXPECT_EQ(world.engine.GetScene().FindObjectsOfType<game::Level>().size(), 1u);
}

TEST(Outcome, ReplayOfTheFirstScoringLevelKeepsTheMatchScore) {
  WorldOptions options;  // startScoringFromLevel 11
  options.save = [](game::UserData& d) {
    d.level = 11;
    d.opponentScore = 1;
  };
  // The store is shared and outlives the first world, so the second world reads what the first one
  // saved.
  auto store = std::make_shared<game::MemorySaveStore>();
  options.store = store;
  {
    // The options are copied, not moved, because the relaunch below uses them again. The enclosing
    // block destroys this world before the next one is built.
    SpineWorld world(options);
    world.Frames(1);
    EXPECT_EQ(world.Data().saved.OpponentScore(), 1) << "relaunch";
    world.Core().PlayButtonPressed();
    // The saved score of 0-1 means the match is already under way, so pressing play must not
    // report its start.
    EXPECT_TRUE(world.Analytics("game_start").empty());
    world.Core().StartAiming();
    world.Core().StartFrisbeeThrow();
    world.Core().GameOver();
    EXPECT_EQ(world.Data().saved.OpponentScore(), 2);
    world.Core().Restart();
    EXPECT_EQ(world.Data().saved.OpponentScore(), 2) << "replay";
    EXPECT_TRUE(world.Analytics("game_start").empty());
  }
  // Without this the relaunch would prepare the save again with one opponent point and hide
  // whether the 2 was really stored.
  options.save = nullptr;
  SpineWorld relaunched(options);
  relaunched.Frames(1);
  EXPECT_EQ(relaunched.Data().saved.OpponentScore(), 2);
}

// Level 10 lies just below the first scoring level, 11. Leftover scores in the save, a negative
// one included, are set back to 0 there.
TEST(Outcome, PlainLevelsStartFromZero) {
  WorldOptions options;
  options.save = [](game::UserData& d) {
    d.level = 10;
    d.playerScore = 2;
    d.opponentScore = -1;
  };
  SpineWorld world(std::move(options));
  world.Frames(1);
  EXPECT_EQ(world.Data().saved.PlayerScore(), 0);
  EXPECT_EQ(world.Data().saved.OpponentScore(), 0);
}

TEST(Outcome, NextAfterTheLastPlainLevelStartsTheFirstMatch) {
  WorldOptions options;
  options.save = [](game::UserData& d) { d.level = 10; };
  SpineWorld world(std::move(options));
  world.Frames(1);
  // The finish zone is asked of the level, so one throw is enough to pass whatever level 10 is
  // built like.
  world.Data().match.CurrentZoneIndex = world.Level()->FinishZoneIndex() - 1;
  world.AimThrowCatch();
  ASSERT_FALSE(world.Data().match.isPlaying);
  world.Core().NextLevel();
  EXPECT_EQ(world.Data().saved.Level(), 11);
  EXPECT_TRUE(world.Data().IsLevelWithScore());
  // Going on from level 10 starts the match at once. The wait for the play button applies to a
  // scoring level the scene opens with, not to one reached through NextLevel.
  EXPECT_TRUE(world.Data().match.isPlaying);
  auto levels = world.Events("level");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1]["finishZone"], 10);
  EXPECT_EQ(levels[1]["scoring"], true);
  EXPECT_EQ(world.Analytics("game_start").size(), 1u);
}

}  // namespace
