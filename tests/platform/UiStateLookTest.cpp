/*
 * Drives a banner through an animator's states and checks how the look attached to each state
 * changes its alpha, position, scale and badge. The animator takes its states from an in-memory
 * controller, and the look follows whichever state is current. Tests fire a trigger, run a counted
 * number of engine frames and compare the result, so the frame counts are tied to the state
 * lengths given in the controller. Sixty frames make a second.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/HeadlessFrame.hpp"
#include "platform/animation/AnimationLibrary.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/StateLook.hpp"

namespace platform {
namespace {

// A banner that rests hidden, slides in over half a second, then pulses while it is shown, with a
// badge that only the pulse shows.
class UiStateLookTest : public ::testing::Test {
 protected:
  UiStateLookTest() {
    auto library = std::make_shared<AnimationLibrary>();
    library->Add("banner.json", nlohmann::json::parse(R"({
      "entry": "hidden",
      "states": [
        { "name": "hidden", "length": 1, "loop": true },
        { "name": "intro", "length": 0.5, "next": "shown" },
        { "name": "shown", "length": 1, "loop": true },
        { "name": "still", "length": 1, "loop": true } ],
      "transitions": [ { "trigger": "Intro", "to": "intro" }, { "trigger": "Still", "to": "still" } ] })"));
    // Provided before the banner wakes, so the animator can find its controller by the name given
    // below.
    engine.Provide(library);
    Scene& scene = engine.GetScene();
    banner = &scene.CreateObject("Banner");
    badge = &scene.CreateObject("Badge", banner);
    banner->SetActive(false);  // set up before it wakes
    rect = &banner->AddComponent<RectTransform>();
    // The resting place: the intro's offset is added to it, and the banner must be back exactly
    // here afterwards.
    rect->anchoredPosition = {10, 500};
    group = &banner->AddComponent<CanvasGroup>();
    animator = &banner->AddComponent<Animator>();
    animator->controller = "banner.json";
    look = &banner->AddComponent<StateLook>();
    // Three looks for four states; "still" is left without one for the last test.
    look->states.resize(3);
    look->states[0].state = "hidden";
    // The pair is the value at the start and at the end of the pass; equal ends hold the banner
    // invisible.
    look->states[0].alpha = {0, 0};
    look->states[1].state = "intro";
    look->states[1].alpha = {0, 1};
    look->states[1].offsetFrom = {0, 200};
    look->states[2].state = "shown";
    look->states[2].scale = {1, 1.2f};
    look->states[2].pingPong = true;
    look->states[2].shown = {badge->SelfRef()};
    banner->SetActive(true);
    // One frame lets the hidden look take effect, so tests begin with alpha 0 and the badge off.
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  float Scale() const { return banner->GetTransform().LocalScale().x; }

  Engine engine;
  // Plain pointers to objects and components in the engine's scene, filled in by the constructor.
  Object* banner = nullptr;
  Object* badge = nullptr;
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  Animator* animator = nullptr;
  StateLook* look = nullptr;
};

TEST_F(UiStateLookTest, EachStateRunsItsTrackOverOnePassOfItsClip) {
  EXPECT_EQ(group->alpha, 0.0f) << "resting hidden";
  EXPECT_FALSE(badge->ActiveSelf()) << "the badge belongs to another state";
  animator->SetTrigger("Intro");
  Frames(16);  // the trigger takes a frame, then a quarter second of the half-second intro
  EXPECT_EQ(animator->CurrentState(), "intro");
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  // Half of the 200 offset is left, so y is about 500 + 100.
  EXPECT_NEAR(rect->anchoredPosition.y, 600.0f, 10.0f) << "half-way down from its offset";
  EXPECT_EQ(rect->anchoredPosition.x, 10.0f);
  // Completes the intro's 30 frames, after which its "next" entry leads to "shown" without a
  // trigger.
  Frames(15);
  EXPECT_EQ(animator->CurrentState(), "shown");
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(10, 500)) << "back where it rests";
  EXPECT_TRUE(badge->ActiveSelf());
  Frames(29);
  // Ping-pong fits the way out and the way back into one pass, so the one-second state peaks after
  // about 30 frames and is back at 1 after about 60.
  EXPECT_NEAR(Scale(), 1.2f, 0.02f) << "half a pass of the pulse: at its far end";
  Frames(30);
  EXPECT_NEAR(Scale(), 1.0f, 0.02f) << "and back";
}

TEST_F(UiStateLookTest, AStateWithoutATrackRestsAtFullAlphaAndSizeWithNoBadge) {
  animator->SetTrigger("Intro");
  // One frame for the trigger and 30 for the intro leave about 19 in the pulse. The banner is then
  // enlarged with its badge on, so "still" has something to undo.
  Frames(50);
  animator->SetTrigger("Still");
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "still");
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(badge->ActiveSelf());
}

}  // namespace
}  // namespace platform
