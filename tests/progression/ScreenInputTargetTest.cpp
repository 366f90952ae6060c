// A screen's buttons call the input object's handlers unless they name a target of their own.

#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "progression/ScreenInputTarget.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

// Builds a small scene by hand with one button for each case: no target, an own target, a place
// under an inactive object, and no handler. Binding happens as the screen wakes, so the first four
// checks read its results without calling the binder directly.
TEST(ScreenInputTarget, BindsTheButtonsWithoutATargetOfTheirOwn) {
  platform::Engine engine;
  platform::Scene& scene = engine.GetScene();
  platform::Object& input = scene.CreateObject("Input");
  platform::Object& other = scene.CreateObject("Other");
  platform::Object& screen = scene.CreateObject("Screen");
  // The screen has to be inactive before the binder is added, so that the binder's target can be
  // set before it wakes.
  screen.SetActive(false);
  auto& plain = scene.CreateObject("Plain", &screen).AddComponent<platform::Button>();
  plain.handler = "PlayButtonPressed";
  auto& own = scene.CreateObject("Own", &screen).AddComponent<platform::Button>();
  own.handler = "Close";
  own.target = other.SelfRef();
  // This object stays inactive even after the screen is shown, so Deep proves that binding also
  // reaches buttons under hidden parents.
  platform::Object& hidden = scene.CreateObject("Hidden", &screen);
  hidden.SetActive(false);
  auto& deep = scene.CreateObject("Deep", &hidden).AddComponent<platform::Button>();
  deep.handler = "RestartButtonPressed";
  // Its handler is left unset, and such a button must keep a null target.
  auto& none = scene.CreateObject("NoHandler", &screen).AddComponent<platform::Button>();
  auto& binder = screen.AddComponent<game::ScreenInputTarget>();
  binder.target = input.SelfRef();
  screen.SetActive(true);  // it wakes with the screen
  EXPECT_EQ(plain.target.Get(), &input);
  EXPECT_EQ(deep.target.Get(), &input);
  EXPECT_EQ(own.target.Get(), &other);
  EXPECT_EQ(none.target.Get(), nullptr);
  // The return value counts newly bound buttons, so a second pass gives 0; the button without a
  // handler isn't counted either.
  EXPECT_EQ(binder.BindButtons(), 0);  // all bound already
}

TEST(ScreenInputTarget, TheShippedScreensCallTheInputObject) {
  screen_test::ScreenWorld world;
  platform::Object* input = world.Find("GameInput");
  ASSERT_NE(input, nullptr);
  int buttons = 0;
  for (const char* screen : {"UI/StartScreen", "UI/LevelPassed", "UI/GameOver", "UI/TournamentCongrats"}) {
    for (auto* button : world.Find(screen)->GetComponentsInChildren<platform::Button>(true)) {
      EXPECT_EQ(button->target.Get(), input) << screen << " " << button->handler;
      ++buttons;
    }
  }
  // The terms follow the order of the screen list, ten buttons in all. Without this total the loop
  // would pass even if the screens held no buttons.
  EXPECT_EQ(buttons, 1 + 3 + 5 + 1);
}

}  // namespace
