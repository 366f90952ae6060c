// The match announcement: the championship, the league and the match's stage in tournament play,
// nothing on the plain levels.

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/Championship.hpp"
#include "progression/MatchAnnouncementHelper.hpp"
#include "progression/MatchAnnouncementUI.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// These tests start worlds from chosen saves and watch one tab: whether it is shown, what its
// texts say, and which animator state it is in. A saved position and score go in before the world
// is built, Play brings up the announcement, and a few frames let it settle before anything is
// read. Two states matter, "enter" for the entrance and "idle" for rest. Some tests then call the
// announcement's own methods to force an entrance, a rest or a close.
constexpr const char* kTab = "UI/MatchAnnouncementUI/Tab";

// The save function is handed to the world as it is built, so a test that wants other saved data
// later must change it through Data().
std::unique_ptr<ScreenWorld> WorldAt(std::function<void(game::UserData&)> save) {
  ScreenOptions options;
  options.save = std::move(save);
  return std::make_unique<ScreenWorld>(options);
}

// The reference points into the world passed in, so the world must outlive its use.
game::MatchAnnouncementUI& Announcement(ScreenWorld& world) {
  return *world.Find("UI/MatchAnnouncementUI")->GetComponent<game::MatchAnnouncementUI>();
}

std::string AnnouncementState(ScreenWorld& world) {
  return std::string(Announcement(world).animator->CurrentState());
}

TEST(MatchAnnouncement, NamesTheChampionshipTheLeagueAndTheStageInTheirColours) {
  // Position counts matches from 0: 0 is the round of 16, 1 the quarterfinal, 2 the semifinal and
  // 3 the final.
  auto world = WorldAt(AtMatch(2, 0, 0));
  world->Play();
  world->Frames(2);
  ASSERT_TRUE(world->Shown(kTab));
  EXPECT_EQ(world->TextOf(std::string(kTab) + "/Country"), "USA");
  EXPECT_EQ(world->TextOf(std::string(kTab) + "/League"), "AMATEUR LEAGUE");
  EXPECT_EQ(world->TextOf(std::string(kTab) + "/Match"), "SEMIFINAL");
  auto* match = world->Find(std::string(kTab) + "/Match")->GetComponent<platform::Text>();
  EXPECT_EQ(match->color, game::League::kYellow);
  EXPECT_EQ(world->Find(std::string(kTab) + "/Flag")->GetComponent<platform::Image>()->sprite,
            "flags/usa.png");
  EXPECT_EQ(AnnouncementState(*world), "enter") << "the first point of a match has the full entrance";
  // Two seconds is enough for the entrance to play out and hand over to the resting state.
  world->Seconds(2.0);
  EXPECT_EQ(AnnouncementState(*world), "idle") << "then it rests under the flags";
}

TEST(MatchAnnouncement, TheFinalIsNamedInRedAndInChinese) {
  auto world = WorldAt(AtMatch(3, 0, 0));
  // The language is set before Play, so the announcement is filled in Chinese when it comes up.
  world->engine.Service<platform::Localization>()->SetLanguage("Chinese");
  world->Play();
  world->Frames(2);
  EXPECT_EQ(world->TextOf(std::string(kTab) + "/Country"), "美国");
  EXPECT_EQ(world->TextOf(std::string(kTab) + "/Match"), "决赛");
  EXPECT_EQ(world->Find(std::string(kTab) + "/Match")->GetComponent<platform::Text>()->color,
            game::League::kRed);
}

TEST(MatchAnnouncement, ALaterPointRestsAndAShownAnnouncementRestartsItsEntrance) {
  // At 1 to 0 the match has already begun, so the tab rests from the start instead of playing its
  // entrance.
  auto world = WorldAt(AtMatch(0, 1, 0));
  world->Play();
  world->Frames(2);
  EXPECT_EQ(AnnouncementState(*world), "idle");
  // The tab is already shown and idle here, so the state "enter" below can only come from this
  // call.
  Announcement(*world).ActivateTabMainAnim(true);
  world->Frames(2);
  EXPECT_TRUE(world->Shown(kTab));
  EXPECT_EQ(AnnouncementState(*world), "enter");
}

TEST(MatchAnnouncement, DeactivatingHidesItAndStillRefreshesItsTexts) {
  auto world = WorldAt(AtMatch(0, 1, 0));
  world->Play();
  world->Frames(2);
  // Moving the saved position from 0 to 1 gives the texts something new to say. If closing skipped
  // the refresh, the tab would still read as the round of 16.
  world->Data().saved.SetCurrentLeaguePos(1);
  Announcement(*world).DeactivateTab();
  EXPECT_FALSE(world->Shown(kTab));
  EXPECT_EQ(world->TextOf(std::string(kTab) + "/Match"), "QUARTERFINAL");
  // The tab is brought back first, so the helper has an open tab to close.
  Announcement(*world).ActivateTabIdle(true);
  world->Frames(1);
  // The helper sits on the tab itself, while the announcement component sits on its parent.
  auto* helper = world->Find(kTab)->GetComponent<game::MatchAnnouncementHelper>();
  helper->DeactivateMatchAnnouncement();
  EXPECT_FALSE(world->Shown(kTab)) << "the layout's way to close it";
}

TEST(MatchAnnouncement, DoesNothingOnThePlainLevels) {
  auto world = WorldAt([](game::UserData& d) { d.level = 4; });
  // The text held by the layout is kept for comparison, so the test also catches a tab that stays
  // hidden but has its texts rewritten.
  const std::string before = world->TextOf(std::string(kTab) + "/Country");
  Announcement(*world).ActivateTabMainAnim(true);
  Announcement(*world).ActivateTabIdle(true);
  world->Frames(2);
  EXPECT_FALSE(world->Shown(kTab));
  EXPECT_EQ(world->TextOf(std::string(kTab) + "/Country"), before);
}

}  // namespace
