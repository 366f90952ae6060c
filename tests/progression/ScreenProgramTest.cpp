// The real program through its screens: the autoplay bot plays from level to level and from match to
// match through the shown buttons, and a scripted revive resumes a lost point.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.hpp"

namespace {

using Json = nlohmann::json;

class ScreenProgram : public test_support::ProgramRun {
 protected:
  ScreenProgram() : ProgramRun("screens") {}

  int Calls(const std::string& name) {
    int n = 0;
    for (auto& e : Events("call")) n += e["name"] == name;
    return n;
  }
  bool LogSays(const std::string& words) {
    for (auto& e : Events("log"))
      if (e["text"].get<std::string>().find(words) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ScreenProgram, AutoplayGoesFromLevelToLevelAndIntoTheMatchesThroughTheButtons) {
  ASSERT_EQ(Run("--autoplay 60 --seed 1"), 0);
  auto lines = Lines("out.txt");
  ASSERT_EQ(lines.size(), 60u);
  int scoring = 0;
  for (auto& line : lines) scoring += line.find("(scoring)") != std::string::npos;
  EXPECT_GT(scoring, 10);  // past the plain levels, into the matches
  // Every level after the first began from an end screen's button (a watched revive included).
  EXPECT_GE(Calls("NextLevel") + Calls("Restart") + Calls("GoToStartScreenNextLevel") +
                Calls("GoToStartScreenRestart") + Calls("Revive"),
            59);
  EXPECT_GT(Calls("PlayButtonPressed"), 0);
  EXPECT_FALSE(LogSays("no shown, interactable button"));
  EXPECT_FALSE(LogSays("no operation"));
}

// Lost at the first zone's defender by a throw without bend, then revived.
constexpr const char* kLoseAndRevive = R"(# lose a point, watch the revive video, lose again
at 1.0 button PlayButtonPressed
at 1.5 press 0.5 0.7
at 1.8 release
at 6.0 button DefendButtonPressed
at 7.0 reward true
at 8.0 press 0.5 0.7
at 8.3 release
at 11.0 quit
)";

TEST_F(ScreenProgram, AScriptedReviveResumesTheSameZoneWithThePointTakenBack) {
  ASSERT_EQ(Run("--seed 1 --set GameData.startScoringFromLevel=1 --script '" + Script(kLoseAndRevive) + "'"),
            0);
  auto states = Events("state");
  ASSERT_GE(states.size(), 2u) << "the scripted throws no longer lose the point";
  ASSERT_EQ(states[0]["after"], "GameOver");
  EXPECT_EQ(states[0]["opponentScore"], 1);
  EXPECT_EQ(Calls("Revive"), 1);
  auto levels = Events("level");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1]["startZone"], states[0]["zone"]);
  // The next lost point counts from the revived score: the first one was taken back.
  ASSERT_EQ(states[1]["after"], "GameOver");
  EXPECT_EQ(states[1]["opponentScore"], 1);
  EXPECT_EQ(states[1]["zone"], states[0]["zone"]);
}

TEST_F(ScreenProgram, WithoutAdsTheReviveIsNotOffered) {
  ASSERT_EQ(Run("--seed 1 --ads none --set GameData.startScoringFromLevel=1 --script '" +
                Script(kLoseAndRevive) + "'"),
            0);
  ASSERT_GE(Events("state").size(), 1u);
  EXPECT_EQ(Calls("Revive"), 0);
  EXPECT_TRUE(LogSays("button DefendButtonPressed: no shown, interactable button"));
}

TEST_F(ScreenProgram, DeclinedVideosGrantNoRevive) {
  ASSERT_EQ(Run("--seed 1 --ads decline --set GameData.startScoringFromLevel=1 --script '" +
                Script(kLoseAndRevive) + "'"),
            0);
  ASSERT_GE(Events("state").size(), 1u);
  EXPECT_EQ(Calls("Revive"), 0);
  int videos = 0;
  for (auto& e : Events("ad")) {
    if (e["op"] != "Rewarded") continue;
    ++videos;
    EXPECT_EQ(e["granted"], false);
  }
  EXPECT_GE(videos, 1);
  EXPECT_TRUE(LogSays("reward: no rewarded video is pending"));
}

}  // namespace
