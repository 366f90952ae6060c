// Every entry point of the controller says so in the trace as it is entered.

#include <gtest/gtest.h>

#include "support/SpineWorld.hpp"

namespace {

// Walks the controller through plausible play, in an order where each call finds the state it
// needs: a throw with a catch, a loss that is revived, a loss that is restarted, then a passed
// level and the ways back to the start screen. Start, StartGame and LevelPassed are not called
// here; they have to come from the game itself.
TEST(TraceCalls, EveryEntryPointWritesACallEvent) {
  spine_test::SpineWorld world;
  world.Frames(1);
  game::GameCore& core = world.Core();
  core.PlayButtonPressed();
  core.StartAiming();
  core.StartFrisbeeThrow();
  core.FrisbeeThrowed();
  core.RiskyMoment();
  core.FrisbeeArrived();
  core.StartAiming();
  core.StartFrisbeeThrow();
  core.GameOver();
  core.Revive();
  core.StartAiming();
  core.StartFrisbeeThrow();
  core.GameOver();
  core.Restart();
  // Puts the disc one zone before the finish, so that this catch passes the level and brings
  // LevelPassed into the trace.
  world.Data().match.CurrentZoneIndex = world.Level()->FinishZoneIndex() - 1;
  world.AimThrowCatch();
  core.AddMoneyOnRewarded();
  core.CheckRateUsReady();
  core.NextLevel();
  core.StartAiming();
  core.StartFrisbeeThrow();
  core.GameOver();
  core.GoToStartScreenRestart();
  core.GoToStartScreenNextLevel();
  core.ResetLevel();
  core.UpdateColorsOutOfShop();
  core.UpdateOpponentsOutfit();
  core.ChangePlayerName("THE FLYERS");
  core.Reload();
  core.UpdateOpponents();
  core.RemovePerfectWords();
  core.StartGameDelayed();
  // Gives the delayed start time to finish; without these frames StartGame would not be the last
  // call.
  world.Frames(3);
  auto calls = world.Calls();
  for (const char* name : {"Start",
                           "PlayButtonPressed",
                           "StartAiming",
                           "StartFrisbeeThrow",
                           "FrisbeeThrowed",
                           "FrisbeeArrived",
                           "RiskyMoment",
                           "GameOver",
                           "NextLevel",
                           "GoToStartScreenNextLevel",
                           "Restart",
                           "GoToStartScreenRestart",
                           "Revive",
                           "AddMoneyOnRewarded",
                           "ResetLevel",
                           "UpdateColorsOutOfShop",
                           "UpdateOpponentsOutfit",
                           "ChangePlayerName",
                           "CheckRateUsReady",
                           "Reload",
                           "StartGameDelayed",
                           "UpdateOpponents",
                           "RemovePerfectWords",
                           "StartGame",
                           "LevelPassed"}) {
    // Checks presence alone, since some entry points are called several times and may call one
    // another.
    EXPECT_NE(std::find(calls.begin(), calls.end(), name), calls.end()) << name;
  }
  EXPECT_EQ(world.Data().saved.PlayerTeamName(), "THE FLYERS");
  // The delayed start waited two ends of frame, then started the level the start screen left waiting.
  EXPECT_EQ(calls.back(), "StartGame");
  // Shows that the start took effect and was not merely traced.
  EXPECT_TRUE(world.Data().match.isPlaying);
}

}  // namespace
