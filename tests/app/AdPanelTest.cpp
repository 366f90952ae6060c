// The ad stand-in's panel in the window: what it shows, how long, and what it answers.

#include "app/AdPanel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/RecordingPublisher.hpp"

namespace app {
namespace {

using Ads = platform::LaunchSettings::Ads;

// The tests open ads through the publisher, move time on with Advance and read back the drawn
// texts. `answers` collects the result of each video opened with OpenVideo, so both its value and
// the number of calls can be checked.
class AdPanelTest : public ::testing::Test {
 protected:
  AdPanelTest()
      : engine(platform::EngineConfig{1, glm::ivec2(540, 960)}), publisher(engine, Ads::Ready, true) {}

  void OpenVideo(const std::string& placement = "double_mfzs") {
    publisher.OpenAd(placement, [this](bool granted) { answers.push_back(granted); });
  }
  // Draws into a fresh frame each time, so a check sees the panel as it stands at that moment.
  std::vector<std::string> Texts() {
    platform::RenderFrame frame;
    panel.Draw(frame);
    std::vector<std::string> texts;
    for (const auto& text : frame.uiTexts) texts.push_back(text.text);
    return texts;
  }
  bool Says(const std::string& words) {
    for (const auto& text : Texts())
      if (text.find(words) != std::string::npos) return true;
    return false;
  }
  // The size given matches the engine's 540 by 960 in the constructor, so that the point falls on
  // the button Press tests against.
  glm::vec2 CloseButtonCentre() {
    const platform::UiRect button = AdPanel::CloseButton({540, 960});
    return (button.min + button.max) * 0.5f;
  }

  // Declared in order of need: the publisher is built from the engine and the panel from both, and
  // they are destroyed in reverse.
  platform::Engine engine;
  game::RecordingPublisher publisher;
  AdPanel panel{engine, publisher};
  std::vector<bool> answers;
};

TEST_F(AdPanelTest, AVideoPlaysItsCountdownThenGrantsItsRewardOnce) {
  EXPECT_FALSE(panel.Shown());
  OpenVideo();
  ASSERT_TRUE(panel.Shown());
  EXPECT_TRUE(Says("Rewarded video"));
  EXPECT_TRUE(Says("double_mfzs"));
  EXPECT_TRUE(Says("Ends in 3 s"));
  panel.Advance(1.5);
  // 3 - 1.5 leaves 1.5 s, shown rounded up to 2.
  EXPECT_TRUE(Says("Ends in 2 s"));
  panel.Advance(1.5);
  EXPECT_TRUE(Says("Watched: reward granted"));
  EXPECT_TRUE(answers.empty()) << "answered when the panel goes";
  panel.Advance(AdPanel::kVerdictSeconds);
  EXPECT_FALSE(panel.Shown());
  EXPECT_EQ(answers, std::vector<bool>{true});
  panel.Advance(10);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdPanelTest, AVideoClosedEarlyGrantsNothing) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    // Both passes share one fixture; without this the second would still hold the first one's
    // answer.
    answers.clear();
    OpenVideo();
    panel.Advance(1.0);
    panel.Press({10, 10});  // beside the button: the panel takes the press and plays on
    EXPECT_TRUE(Says("Ends in 2 s"));
    if (byBackKey)
      panel.Back();
    else
      panel.Press(CloseButtonCentre());
    EXPECT_TRUE(Says("Closed: no reward"));
    panel.Advance(AdPanel::kVerdictSeconds);
    EXPECT_FALSE(panel.Shown());
    EXPECT_EQ(answers, std::vector<bool>{false});
  }
}

TEST_F(AdPanelTest, AnInterstitialCountsDownAndAnswersNothingWhileBannersStayOff) {
  publisher.OpenAd("banner");
  EXPECT_FALSE(panel.Shown());
  publisher.OpenAd("level_win");
  ASSERT_TRUE(panel.Shown());
  EXPECT_TRUE(Says("Advertisement"));
  EXPECT_TRUE(Says("level_win"));
  panel.Advance(AdPanel::kInterstitialSeconds);
  EXPECT_TRUE(Says("Ad finished"));
  panel.Advance(AdPanel::kVerdictSeconds);
  EXPECT_FALSE(panel.Shown());
  // The interstitial was opened without a callback, so no reward may be left waiting.
  EXPECT_EQ(publisher.PendingRewards(), 0u);
}

TEST_F(AdPanelTest, AdsOpenedTogetherPlayOneAfterTheOther) {
  publisher.OpenAd("level_win");
  OpenVideo("box_mfzs");
  ASSERT_TRUE(panel.Shown());
  EXPECT_TRUE(Says("level_win"));
  // Two steps: the first ends the countdown, the second the verdict, and then the queued video
  // takes the panel.
  panel.Advance(AdPanel::kInterstitialSeconds);
  panel.Advance(AdPanel::kVerdictSeconds);
  ASSERT_TRUE(panel.Shown());
  EXPECT_TRUE(Says("box_mfzs"));
  EXPECT_TRUE(Says("Rewarded video"));
  // Settles the video at once, without its countdown, and its reward counts as granted.
  panel.AnswerAll();
  EXPECT_FALSE(panel.Shown());
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace app
