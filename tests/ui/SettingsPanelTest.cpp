// The settings button and panel: when the button shows, the check boxes against the saved flags,
// the toggles' colours, and that every switch is saved at once.

#include <gtest/gtest.h>

#include "UiWorld.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/ui/Image.hpp"

namespace {

using ui_test::AtLevel;
using ui_test::UiWorld;

// Drives the settings through the same button handlers a player reaches, then compares three views
// of one flag: the animator state of its box, the sprite and colour of its icon, and the value
// read back from the store. Each test builds its own world, by default at a level with a start
// screen, and opens the panel before touching a switch. Saved values are read straight after a
// click, while boxes and colours get some frames first because they change over time.
constexpr const char* kSound = "UI/SettingsUI/Panel/Window/Sound";
constexpr const char* kVibration = "UI/SettingsUI/Panel/Window/Vibration";

// The row is the path of a switch, and its box is looked up beneath it; the returned string is a
// copy, so it stays valid as the animator moves on.
std::string BoxState(UiWorld& world, const std::string& row) {
  return std::string(world.Find(row + "/Box").GetComponent<platform::Animator>()->CurrentState());
}

platform::Image& Glyph(UiWorld& world, const std::string& row) {
  return *world.Find(row + "/Icon/Glyph").GetComponent<platform::Image>();
}

TEST(SettingsPanelTest, TheButtonShowsOnTheStartScreenAndOpensThePanel) {
  UiWorld world;
  world.Frames(2);
  EXPECT_TRUE(world.Shown("UI/SettingsUI/Button"));
  EXPECT_FALSE(world.Shown("UI/SettingsUI/Panel"));
  ASSERT_TRUE(world.Click("SettinsButtonPressed"));
  EXPECT_TRUE(world.Shown("UI/SettingsUI/Panel"));
  ASSERT_TRUE(world.Click("CloseSettingsButtonPressed"));
  EXPECT_FALSE(world.Shown("UI/SettingsUI/Panel"));
}

TEST(SettingsPanelTest, OpeningSnapsTheBoxesToTheSavedFlagsAShortMomentLater) {
  // The flags are written into the save before the scene is built, and they differ so that swapped
  // rows would be noticed.
  UiWorld world(AtLevel(11, [](game::UserData& data) {
    data.sound = false;
    data.vibration = true;
  }));
  world.Frames(2);
  ASSERT_TRUE(world.Click("SettinsButtonPressed"));
  world.Frames(3);
  EXPECT_EQ(BoxState(world, kSound), "off");
  EXPECT_EQ(BoxState(world, kVibration), "on");
  EXPECT_EQ(Glyph(world, kSound).sprite, "mute");
  EXPECT_EQ(Glyph(world, kVibration).sprite, "vibrate");
}

TEST(SettingsPanelTest, EachSwitchIsSavedAtOnceAndAnimatesOnlyItsBox) {
  UiWorld world;
  world.Frames(2);
  ASSERT_TRUE(world.Click("SettinsButtonPressed"));
  world.Frames(3);
  ASSERT_TRUE(world.Click("SoundButtonPressed"));
  // No frame runs between the click and this read, so a save put off to a later frame would fail
  // here.
  EXPECT_FALSE(world.store->Read()->sound);
  world.Frames(2);
  // Two frames in, the box is still in its transition while the glyph has already changed; the 30
  // frames that follow let the box settle.
  EXPECT_EQ(BoxState(world, kSound), "turning_off");
  EXPECT_EQ(BoxState(world, kVibration), "on");
  EXPECT_EQ(Glyph(world, kSound).sprite, "mute");
  world.Frames(30);
  EXPECT_EQ(BoxState(world, kSound), "off");

  ASSERT_TRUE(world.Click("VibrationButtonPressed"));
  EXPECT_FALSE(world.store->Read()->vibration);
  // Saving one switch must not write back an old value of the other.
  EXPECT_TRUE(world.store->Read()->sound == false);
  ASSERT_TRUE(world.Click("SoundButtonPressed"));
  EXPECT_TRUE(world.store->Read()->sound);
}

TEST(SettingsPanelTest, TwoQuickTapsFadeFromTheColourReachedTowardsTheNewState) {
  UiWorld world;
  world.Frames(2);
  ASSERT_TRUE(world.Click("SettinsButtonPressed"));
  world.Frames(3);
  // A reference to the live image, so later reads see the current colour, whereas the colours
  // stored below are copies that stay fixed.
  platform::Image& back = *world.Find(std::string(kSound) + "/Icon").GetComponent<platform::Image>();
  const platform::Color on = back.color;
  ASSERT_TRUE(world.Click("SoundButtonPressed"));
  world.Frames(15);  // half way to the off colour
  const platform::Color halfway = back.color;
  // Guards the comparison further down, which means nothing if the colour has not moved yet.
  EXPECT_NE(halfway, on);
  ASSERT_TRUE(world.Click("SoundButtonPressed"));  // back on: from here, not from the off colour
  world.Frames(1);
  // One frame into the way back, the colour must still be closer to where it turned round than the
  // on colour is; a jump straight to the on colour gives equal distances and fails.
  EXPECT_LT(glm::distance(back.color, halfway), glm::distance(halfway, on));
  world.Frames(40);
  EXPECT_EQ(back.color, on);
}

TEST(SettingsPanelTest, TheButtonComesBackTwoSecondsAfterAPlainLevelEndsAndHidingItClosesThePanel) {
  UiWorld world(AtLevel(3));
  world.Frames(2);
  EXPECT_FALSE(world.Shown("UI/SettingsUI/Button"));  // play
  world.WinPoint();
  // 110 frames are 1.83 s, still too early; 15 more make 125, or 2.08 s.
  world.Frames(110);
  EXPECT_FALSE(world.Shown("UI/SettingsUI/Button"));
  world.Frames(15);
  ASSERT_TRUE(world.Shown("UI/SettingsUI/Button"));
  ASSERT_TRUE(world.Click("SettinsButtonPressed"));
  // Called directly instead of through the close button, to show that the panel does not stay open
  // when the tab is hidden.
  world.Get<game::SettingsUI>().DeactivateTab();
  EXPECT_FALSE(world.Shown("UI/SettingsUI/Panel"));
}

}  // namespace
