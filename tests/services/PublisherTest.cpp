// The publisher framework's recording stand-in and the analytics facade's.

#include <gtest/gtest.h>

#include <ostream>

#include "services/CorvaneImp.hpp"
#include "services/RecordingPublisher.hpp"
#include "support/SpineWorld.hpp"

namespace {

using Ads = platform::LaunchSettings::Ads;
using spine_test::Json;
using spine_test::ParseTrace;

// The trace writes into text, so text is declared ahead of engine and outlives it. Events filters
// the whole trace by kind and keeps the order in which things happened, which the tests rely on
// when they index the result.
class Recording : public ::testing::Test {
 protected:
  Recording() { engine.SetTrace(std::make_unique<platform::Trace>(text)); }
  std::vector<Json> Events(std::string_view kind) {
    std::vector<Json> out;
    for (auto& e : ParseTrace(text.str()))
      if (e["ev"] == kind) out.push_back(e);
    return out;
  }
  std::stringstream text;
  platform::Engine engine;
};

// Readiness and reward are separate columns because they can differ: a declined video is ready but
// pays nothing.
struct AdCase {
  const char* name;
  Ads ads;
  bool ready;
  bool rewarded;
};

// Tests list their case by name.
inline void PrintTo(const AdCase& c, std::ostream* os) {
  *os << c.name;
}

class AdModes : public Recording, public ::testing::WithParamInterface<AdCase> {};

// With no script the reward is settled inside OpenAd, so Rewarded comes directly after the video's
// OpenAd in the trace. The expected order is IsAdReady, OpenAd, Rewarded, OpenAd, CloseAd.
TEST_P(AdModes, ReadinessAndRewardFollowTheMode) {
  const AdCase& c = GetParam();
  game::RecordingPublisher framework(engine, c.ads, false);
  EXPECT_EQ(framework.IsAdReady("level_fail_mfzs"), c.ready);
  int calls = 0;
  // Starts as the opposite of the expected answer, so a callback that is never run cannot pass by
  // chance.
  bool granted = !c.rewarded;
  framework.OpenAd("level_fail_mfzs", [&](bool r) {
    ++calls;
    granted = r;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(granted, c.rewarded);
  framework.OpenAd("level_fail");  // an interstitial: no callback
  framework.CloseAd("load_msg");
  auto ads = Events("ad");
  // Five events also means that the interstitial, opened without a callback, left no Rewarded
  // entry.
  ASSERT_EQ(ads.size(), 5u);
  EXPECT_EQ(ads[0]["op"], "IsAdReady");
  EXPECT_EQ(ads[0]["ready"], c.ready);
  EXPECT_EQ(ads[1]["op"], "OpenAd");
  EXPECT_EQ(ads[1]["placement"], "level_fail_mfzs");
  EXPECT_EQ(ads[2]["op"], "Rewarded");
  EXPECT_EQ(ads[2]["granted"], c.rewarded);
  EXPECT_EQ(ads[3]["placement"], "level_fail");
  EXPECT_EQ(ads[4]["op"], "CloseAd");
  EXPECT_EQ(ads[4]["placement"], "load_msg");
}

// In the None mode the placement is not ready, yet opening it must still run the callback once
// with false, so a caller that opens it anyway is not left waiting.
INSTANTIATE_TEST_SUITE_P(Modes, AdModes,
                         ::testing::Values(AdCase{"Ready", Ads::Ready, true, true},
                                           AdCase{"None", Ads::None, false, false},
                                           AdCase{"Decline", Ads::Decline, true, false}),
                         [](const ::testing::TestParamInfo<AdCase>& info) {
                           // The text becomes part of the test name, where letters, digits and
                           // underscores are allowed.
                           return std::string(info.param.name);
                         });

// Waiting videos form a queue, first in, first out. The two answers differ on purpose: false must
// reach double and true must reach box, so a reversed order would show. Once both are answered the
// queue is empty and AnswerReward returns false again.
TEST_F(Recording, AScriptAnswersTheVideosInTheOrderTheyWereOpened) {
  game::RecordingPublisher framework(engine, Ads::Ready, true);
  EXPECT_FALSE(framework.AnswerReward(true)) << "nothing waits yet";
  std::vector<std::string> answered;
  framework.OpenAd("double_mfzs",
                   [&](bool r) { answered.push_back(std::string("double ") + (r ? "yes" : "no")); });
  framework.OpenAd("box_mfzs", [&](bool r) { answered.push_back(std::string("box ") + (r ? "yes" : "no")); });
  EXPECT_TRUE(answered.empty());
  EXPECT_EQ(framework.PendingRewards(), 2u);
  EXPECT_TRUE(framework.AnswerReward(false));
  EXPECT_TRUE(framework.AnswerReward(true));
  EXPECT_FALSE(framework.AnswerReward(true));
  EXPECT_EQ(answered, (std::vector<std::string>{"double no", "box yes"}));
}

// TJCustomEvent has two forms: a plain text ends up in the params under label, while a map keeps
// its own keys, as 2_3 does here. Both land in the trace as analytics events, next to the level
// statistics.
TEST_F(Recording, StatisticsAreAnalyticsEventsAndTheFrameworkOffersNoExtras) {
  game::RecordingPublisher framework(engine, Ads::Ready, false);
  framework.StartLevel("0_1");
  framework.FinishLevel("0_1", "");
  framework.TJCustomEvent("Video", "double_mfzs");
  framework.TJCustomEvent("Worldcup", {{"2_3", "0"}});
  EXPECT_FALSE(framework.IsSupportExit());
  EXPECT_FALSE(framework.IsHaveHotPushItem());
  auto stats = Events("analytics");
  ASSERT_EQ(stats.size(), 4u);
  EXPECT_EQ(stats[0]["name"], "StartLevel");
  EXPECT_EQ(stats[0]["params"]["level"], "0_1");
  EXPECT_EQ(stats[2]["name"], "Video");
  EXPECT_EQ(stats[2]["params"]["label"], "double_mfzs");
  EXPECT_EQ(stats[3]["params"]["2_3"], "0");
}

TEST_F(Recording, TheGameReachesTheFrameworkTheProgramProvided) {
  EXPECT_THROW(game::PublisherFramework::Get(engine), std::logic_error) << "no stand-in is made on the side";
  auto provided = std::make_shared<game::RecordingPublisher>(engine, Ads::None, false);
  // The type is named so that the object is registered as a PublisherFramework, the type through
  // which the game asks for it, and not as a RecordingPublisher.
  engine.Provide<game::PublisherFramework>(provided);
  // Comparing addresses shows that Get hands out the provided object itself and not a copy.
  EXPECT_EQ(&game::PublisherFramework::Get(engine), provided.get());
  EXPECT_FALSE(game::PublisherFramework::Get(engine).IsAdReady("home_mfzs"));
}

TEST_F(Recording, CorvaneEventsAndRoundTimer) {
  game::CorvaneImp corvane(engine);
  EXPECT_EQ(game::CorvaneImp::ProgressionName(3), "00003");
  EXPECT_EQ(game::CorvaneImp::ProgressionName(123456), "123456");
  EXPECT_EQ(corvane.GetRoundSeconds(), 0) << "before any stamp";
  corvane.StartRoundTimeStamp();
  // With no clocks passed in, the round timer follows the frames the engine runs: 150 frames of
  // 1/60 second make 2.5 seconds, read as 2. The spare half second keeps rounding in the summed
  // frame times from changing the result.
  for (int i = 0; i < 150; ++i) engine.RunFrame(1.0 / 60);
  EXPECT_EQ(corvane.GetRoundSeconds(), 2);
  corvane.FireRoundStartEvent(3, 7);
  corvane.FireRoundFailEvent(3, 7, 2);
  corvane.FireSingleEvent("buttonDefend");
  corvane.FireSingleEvent("game_start", 4);
  corvane.FireErrorEvent("NETWORK_ERROR");
  auto events = Events("analytics");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0]["name"], "progression");
  EXPECT_EQ(events[0]["params"]["status"], "start");
  EXPECT_EQ(events[0]["params"]["progression"], "00003");
  EXPECT_EQ(events[1]["params"]["status"], "fail");
  EXPECT_EQ(events[1]["params"]["seconds"], 2);
  EXPECT_EQ(events[2]["name"], "buttonDefend");
  // A design event without a value lacks the key altogether, rather than carrying a zero that
  // could be taken for a real value.
  EXPECT_FALSE(events[2].contains("value"));
  EXPECT_EQ(events[3]["value"], 4.0);
  EXPECT_EQ(events[4]["params"]["text"], "NETWORK_ERROR");
}

// Starts play twice, first with IsOpenYs unset and then with it set. The first start must neither
// open nor close a placement; the second must open the banner, then close load_msg and reset the
// flag, so that the panel is not taken for open at the next start.
TEST(PublisherInPlay, StartingPlayClosesTheNativePanelOnlyWhenItIsOpen) {
  spine_test::WorldOptions options;
  options.overrides = {spine_test::Set("GameData", "startScoringFromLevel", 1)};
  spine_test::SpineWorld world(std::move(options));
  world.Frames(1);
  // The placements opened and closed (the start screen also hides its promotion item).
  auto placements = [&] {
    // Reads the trace anew at each call, so after a ClearTrace it returns just what was recorded
    // since.
    auto ads = world.Events("ad");
    std::erase_if(ads, [](const auto& e) { return e["op"] != "OpenAd" && e["op"] != "CloseAd"; });
    return ads;
  };
  world.ClearTrace();  // the screen controller opened the banner as the scene started
  world.Core().PlayButtonPressed();
  EXPECT_TRUE(placements().empty());
  world.Core().StartAiming();
  world.Core().StartFrisbeeThrow();
  world.Core().GameOver();
  world.Data().match.IsOpenYs = true;  // an end screen opened the native panel
  // Drops whatever the throw and the game over recorded, so the two events counted below come from
  // Revive.
  world.ClearTrace();
  world.Core().Revive();
  auto ads = placements();
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0]["op"], "OpenAd");
  EXPECT_EQ(ads[0]["placement"], "banner");
  EXPECT_EQ(ads[1]["op"], "CloseAd");
  EXPECT_EQ(ads[1]["placement"], "load_msg");
  EXPECT_FALSE(world.Data().match.IsOpenYs);
}

}  // namespace
