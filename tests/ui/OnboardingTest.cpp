// The drag hint until the first touch, the appear pop and the self-hiding tab.

#include <gtest/gtest.h>

#include <ostream>

#include "UiWorld.hpp"
#include "platform/scene/Transform.hpp"
#include "ui/AppearAnimScript.hpp"
#include "ui/Disabler.hpp"
#include "ui/OnboardingTab.hpp"

namespace {

using ui_test::AtLevel;
using ui_test::UiWorld;

// Builds a fresh game scene for each test, steps it frame by frame, feeds input or switches
// objects, and checks what is active or how large it is. The hint and hand tests watch objects
// that belong to the scene itself, while the two fixtures add an object of their own once the
// world has run a frame. Durations are written as frame counts at 60 a second, placed just before
// and just after the expected moment, so a changed duration needs changed counts.
constexpr const char* kHint = "UI/OnboarindUI/Hint";
constexpr const char* kHand = "UI/OnboarindUI/Hint/Hand";

TEST(DragHintTest, ShowsWhenPlayBeginsAndTheFirstTouchHidesIt) {
  UiWorld world(AtLevel(3));
  world.Frames(2);
  ASSERT_TRUE(world.Shown(kHint));
  world.engine.GetInput().FeedPointerDown({270, 700});
  world.Frames();
  EXPECT_FALSE(world.Shown(kHint));
}

TEST(DragHintTest, TheTapThatStartsPlayIsNotItsFirstTouch) {
  UiWorld world(AtLevel(11));
  world.Frames(2);
  ASSERT_FALSE(world.Shown(kHint));  // the start screen
  auto* play = world.Ui().FindButton("PlayButtonPressed");
  ASSERT_NE(play, nullptr);
  // A tap on the play button: press and release in one frame.
  const auto& rect = world.Ui().ShownElements();
  // Kept as the tap point if the button is not among the shown elements; otherwise the loop
  // replaces it with the centre of the button's rectangle.
  glm::vec2 at{270, 780};
  for (const auto& element : rect)
    if (element.object == &play->GetObject()) at = (element.PixelRect().min + element.PixelRect().max) * 0.5f;
  world.engine.GetInput().FeedPointerDown(at);
  world.engine.GetInput().FeedPointerUp();
  world.Frames();
  EXPECT_TRUE(world.Shown(kHint));
}

struct PauseCase {
  const char* name;
  int level;
  int pauseFrames;
};

// Tests list their case by name.
inline void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class HandPauseTest : public testing::TestWithParam<PauseCase> {};

TEST_P(HandPauseTest, TheHandReappearsAfterThePauseOfTheLevel) {
  UiWorld world(AtLevel(GetParam().level));
  world.Frames(1);  // play begins: the hint shows, the hand waits
  const int pause = GetParam().pauseFrames;
  // Together with the first frame this makes pause - 1, so 59 of 60 at level 5; the two frames
  // after the check make 61, which brackets the moment from both sides.
  world.Frames(pause - 2);
  EXPECT_FALSE(world.Shown(kHand));
  world.Frames(2);
  ASSERT_TRUE(world.Shown(kHand));
  // 1.6 s is 96 frames, so 100 lands about four frames into the next pause, before the hand is due
  // again.
  world.Frames(100);  // one pass of the hand (1.6 s) ends with HandShowed
  EXPECT_FALSE(world.Shown(kHand));
  world.Frames(pause);
  EXPECT_TRUE(world.Shown(kHand));
}

INSTANTIATE_TEST_SUITE_P(Levels, HandPauseTest,
                         testing::Values(PauseCase{"LevelFiveShort", 5, 60},
                                         PauseCase{"LevelSixLong", 6, 120}),
                         [](const testing::TestParamInfo<PauseCase>& info) {
                           // GoogleTest builds the test name from this, so each name must be
                           // unique and hold no spaces or punctuation.
                           return std::string(info.param.name);
                         });

class AppearTest : public testing::Test {
 protected:
  AppearTest() {
    world.Frames();
    platform::Object& object = world.engine.GetScene().CreateObject("Panel");
    object.GetTransform().SetLocalScale(glm::vec3(2.0f));
    // Inactive before the component is added, so the pop waits until a test activates the panel,
    // with the scale of 2 already in place.
    object.SetActive(false);
    pop = &object.AddComponent<game::AppearAnimScript>();
    panel = &object;
  }
  float Scale() { return panel->GetTransform().LocalScale().x; }
  UiWorld world{AtLevel(11)};
  platform::Object* panel = nullptr;
  game::AppearAnimScript* pop = nullptr;
};

TEST_F(AppearTest, GrowsPastItsSizeThenSettlesOnIt) {
  panel->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  world.Frames(30);
  EXPECT_NEAR(Scale(), 1.2f, 0.1f);  // half way through stage 1: 0.6 × 2
  // Stage 1 takes a second of 0.015 s physics steps.
  world.Frames(32);
  // After 62 frames, about 1.03 s, the pop is near its peak of 1.2 × 2 = 2.4.
  EXPECT_NEAR(Scale(), 2.4f, 0.05f);
  world.Frames(40);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(AppearTest, ReEnablingKeepsTheFirstRestingScale) {
  panel->SetActive(true);
  // 55 frames reach about 55/60 × 2.4 = 2.2; taking that as the new resting scale would make the
  // final check for 2.0 fail.
  world.Frames(55);
  panel->SetActive(false);  // mid-animation, larger than at rest
  panel->SetActive(true);
  world.Frames(100);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(AppearTest, HoldsStillWhileTimeIsStopped) {
  panel->SetActive(true);
  world.Frames(20);
  const float reached = Scale();
  world.engine.GetTime().SetTimeScale(0.0f);
  world.engine.GetTime().SetFixedDeltaTime(0.0f);
  world.Frames(30);
  EXPECT_FLOAT_EQ(Scale(), reached);
}

class DisablerTest : public testing::Test {
 protected:
  DisablerTest() {
    world.Frames();
    tab = &world.engine.GetScene().CreateObject("Tab");
    // Hidden while its reference is filled in, then shown, so the two seconds start with the
    // component fully set up.
    tab->SetActive(false);
    disabler = &tab->AddComponent<game::Disabler>();
    disabler->tab = tab->SelfRef();
    tab->SetActive(true);
  }
  UiWorld world{AtLevel(11)};
  platform::Object* tab = nullptr;
  game::Disabler* disabler = nullptr;
};

TEST_F(DisablerTest, HidesItselfTwoSecondsAfterShowing) {
  // 119 frames are 1.98 s and the two further ones make 2.02 s.
  world.Frames(119);
  EXPECT_TRUE(tab->ActiveSelf());
  world.Frames(2);
  EXPECT_FALSE(tab->ActiveSelf());
}

TEST_F(DisablerTest, ATapHidesAtOnceAndCancelsThePendingHide) {
  world.Frames(30);
  disabler->DisableOnTap();
  EXPECT_FALSE(tab->ActiveSelf());
  // Being hidden does not prove this: a call left pending could still hide a tab that is shown
  // again soon after.
  EXPECT_FALSE(disabler->IsInvoking("Disable"));
}

}  // namespace
