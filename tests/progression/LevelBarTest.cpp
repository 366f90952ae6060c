// The level bar of the plain levels: the level number after the word the layout holds, and a stripe
// and a disc icon that follow the disc from the start of the field to its finish.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Image.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progression/LevelBarUI.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// The level bar is checked in a world that starts on plain level 7, by reading its caption, stripe
// fill and icon position. Some tests set the progress by hand, while the flight test throws the
// disc and compares the bar with the match data frame by frame. The icon's expected place is
// worked out from the start and finish points of the layout, so it holds for whatever positions
// they have. The bar pointer belongs to the world and must not outlive it.
class LevelBar : public ::testing::Test {
 protected:
  LevelBar() {
    ScreenOptions options;
    options.save = [](game::UserData& d) { d.level = 7; };
    world = std::make_unique<ScreenWorld>(options);
    bar = world->Find("UI/LevelBarUI")->GetComponent<game::LevelBarUI>();
  }
  float Fill() { return bar->progressStripe->FillAmount(); }
  float IconX() { return bar->frisbee->anchoredPosition.x; }
  float StartX() { return bar->startPoint->anchoredPosition.x; }
  float FinishX() { return bar->finishPoint->anchoredPosition.x; }

  std::unique_ptr<ScreenWorld> world;
  game::LevelBarUI* bar = nullptr;
};

TEST_F(LevelBar, ShowsTheLevelNumberRightAfterTheWordForLevel) {
  EXPECT_TRUE(world->Shown("UI/LevelBarUI/Bar")) << "a plain level is played at once";
  EXPECT_EQ(world->TextOf("UI/LevelBarUI/Bar/Caption"), "LEVEL 7");
  world->engine.Service<platform::Localization>()->SetLanguage("Chinese");
  // The caption is rebuilt when the level is reset, so the reset must come after the language
  // change.
  bar->StartLevelReset();
  EXPECT_EQ(world->TextOf("UI/LevelBarUI/Bar/Caption"), "关卡 7");
}

TEST_F(LevelBar, ProgressFillsTheStripeAndPutsTheIconAsFarAlongKeptWithinItsEnds) {
  struct Case {
    float progress, fill, along;  // along: 0 at the start point, 1 at the finish point
  };
  // Values outside 0 to 1 are held at the nearest end: -0.3 gives an empty stripe with the icon at
  // the start, and 1.4 a full one with it at the finish. A progress of 0.25 puts the icon a
  // quarter of the way between the two points.
  for (const Case& c : {Case{0.5f, 0.5f, 0.5f}, Case{0.0f, 0.0f, 0.0f}, Case{-0.3f, 0.0f, 0.0f},
                        Case{1.4f, 1.0f, 1.0f}, Case{0.25f, 0.25f, 0.25f}}) {
    bar->UpdateProgress(c.progress);
    EXPECT_FLOAT_EQ(Fill(), c.fill) << c.progress;
    EXPECT_FLOAT_EQ(IconX(), StartX() + (FinishX() - StartX()) * c.along) << c.progress;
  }
}

TEST_F(LevelBar, FollowsTheDiscInFlightAndFillsWhenTheLevelIsPassed) {
  world->Frames(5);
  EXPECT_EQ(Fill(), 0.0f) << "the disc is still with the first thrower";
  game::GameData& data = world->Data();
  // The throw has to pass through these three steps in order before the disc is in flight.
  world->Core().StartAiming();
  world->Core().StartFrisbeeThrow();
  world->Core().FrisbeeThrowed();
  float last = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    world->Frames(1);
    // The match's own progress may leave the range 0 to 1, so it is clamped before it is compared
    // with the fill.
    EXPECT_FLOAT_EQ(Fill(), std::clamp(data.match.levelProgress, 0.0f, 1.0f));
    EXPECT_GE(Fill(), last) << "the disc flies up the field";
    last = Fill();
  }
  EXPECT_GT(last, 0.0f);
  EXPECT_LT(last, 1.0f);
  // The throw is still short of the finish, so passing the level visibly jumps the stripe to full
  // while the icon stays behind.
  bar->LevelPassed();
  EXPECT_EQ(Fill(), 1.0f);
  EXPECT_LT(IconX(), FinishX()) << "the icon stays where it was";
}

}  // namespace
