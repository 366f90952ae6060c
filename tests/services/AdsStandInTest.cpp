// The ad stand-in's declining mode: every rewarded video closes early, whatever a script answers.

#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "services/RecordingPublisher.hpp"

namespace {

using Ads = platform::LaunchSettings::Ads;

// Declining outranks the script setting, so both values of the flag must behave alike: the
// callback gets false inside OpenAd itself, nothing is queued, and a later AnswerReward(true)
// finds no video to answer and returns false.
TEST(AdsStandIn, DeclineClosesEveryVideoAtOnceEvenWithAScript) {
  for (bool script : {false, true}) {
    platform::Engine engine;
    game::RecordingPublisher framework(engine, Ads::Decline, script);
    std::vector<bool> answers;
    framework.OpenAd("level_fail_mfzs", [&](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "script " << script;
    EXPECT_EQ(framework.PendingRewards(), 0u);
    EXPECT_FALSE(framework.AnswerReward(true));
    // A declined video still leaves its placement ready, which sets this mode apart from having no
    // ads at all.
    EXPECT_TRUE(framework.IsAdReady("level_fail_mfzs"));
  }
}

// OpenAd just queues the callback here, so the vector stays empty until AnswerReward passes its
// own value on.
TEST(AdsStandIn, ReadyWithAScriptWaitsForTheAnswer) {
  platform::Engine engine;
  game::RecordingPublisher framework(engine, Ads::Ready, true);
  std::vector<bool> answers;
  framework.OpenAd("double_mfzs", [&](bool granted) { answers.push_back(granted); });
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(framework.AnswerReward(true));
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
