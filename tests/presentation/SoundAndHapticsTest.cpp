// The sound effects, the win music and the vibrations of the shipped scene, and the player's
// settings that silence them.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "FeedbackWorld.hpp"
#include "core/GameData.hpp"
#include "platform/audio/AudioSource.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/HapticManager.hpp"

namespace feedback_test {
namespace {

using platform::HapticKind;

// Relies on the scene holding an AudioManager. The reference is good only as long as `world`
// lives.
game::AudioManager& Audio(FeedbackWorld& world) {
  return *world.engine.GetScene().Instance<game::AudioManager>();
}
game::HapticManager& Haptic(FeedbackWorld& world) {
  return *world.engine.GetScene().Instance<game::HapticManager>();
}

// The flags are captured by value because the callback outlives this call. Vibration defaults to
// on, so SoundSetting(false) mutes sound alone, and SoundSetting(true, false) stops vibration
// alone.
FeedbackOptions SoundSetting(bool sound, bool vibration = true) {
  FeedbackOptions options;
  options.save = [sound, vibration](game::UserData& data) {
    data.sound = sound;
    data.vibration = vibration;
  };
  return options;
}

// --- Effects -------------------------------------------------------------------------------------

struct EffectCase {
  std::string name;
  // A pointer to a member function lets one test body drive each effect; it is called as
  // (manager.*play)().
  void (game::AudioManager::*play)();
  std::string clip;
  float volume;
};

void PrintTo(const EffectCase& c, std::ostream* out) {
  *out << c.name;
}

class EffectTest : public ::testing::TestWithParam<EffectCase> {};

// Runs the effect in two worlds, one with the default settings and one saved with sound off. The
// record is cleared in both before the effect is played, so calls made while the world was being
// set up do not count.
TEST_P(EffectTest, PlaysItsClipOnceAtItsVolumeOnlyWhileSoundIsOn) {
  const EffectCase& c = GetParam();
  {
    FeedbackWorld world;
    world.Audio().ClearCalls();
    (Audio(world).*c.play)();
    // This has to be an ASSERT: calling front() on an empty list is undefined behaviour, so the
    // test must stop here if nothing was played.
    ASSERT_EQ(world.Audio().Calls().size(), 1u);
    const platform::AudioCall& call = world.Audio().Calls().front();
    EXPECT_EQ(call.op, "oneshot");
    EXPECT_EQ(call.clip, c.clip);
    EXPECT_FLOAT_EQ(call.volume, c.volume);
  }
  FeedbackWorld silent(SoundSetting(false));
  silent.Audio().ClearCalls();
  (Audio(silent).*c.play)();
  EXPECT_TRUE(silent.Audio().Calls().empty());
}

// Clip names and volumes repeat those the manager uses, so a change there has to be made here as
// well. StagePassed is the odd one, playing the clip named "win".
INSTANTIATE_TEST_SUITE_P(Clips, EffectTest,
                         ::testing::Values(EffectCase{"Tap", &game::AudioManager::Tap, "tap", 0.6f},
                                           EffectCase{"Block", &game::AudioManager::Block, "block", 0.5f},
                                           EffectCase{"Catch", &game::AudioManager::CatchSnd, "catch", 0.4f},
                                           EffectCase{"Throw", &game::AudioManager::ThrowSnd, "throw", 0.3f},
                                           EffectCase{"StagePassed", &game::AudioManager::StagePassed, "win",
                                                      0.5f}),
                         [](const auto& info) { return info.param.name; });

// --- Music ---------------------------------------------------------------------------------------

TEST(WinMusic, StartsAfterItsDelayLoopsARandomTrackAndStopsWithTheNextLevel) {
  FeedbackWorld world;
  game::AudioManager& audio = Audio(world);
  world.Audio().ClearCalls();
  audio.DelayedWinMusic();
  world.Frames(29);  // 0.5 s is 30 frames
  EXPECT_TRUE(world.Audio().PlayingVoices().empty());
  world.Frames(1);
  const auto voices = world.Audio().PlayingVoices();
  ASSERT_EQ(voices.size(), 1u);
  // The track is picked at random, so either name is right; checking for just one would fail on
  // some runs.
  const std::string track = world.Audio().VoiceClip(voices[0])->name;
  EXPECT_TRUE(track == "win_music" || track == "win_music_2") << track;
  EXPECT_TRUE(world.Audio().Calls().back().loop);

  audio.StopWinMusic();
  EXPECT_TRUE(world.Audio().PlayingVoices().empty());
}

// When sound is turned off, one track is playing and another start is waiting. Stop has to work
// whatever the setting says, or music begun before the change would play on. The 60 frames are a
// full second, twice the delay of a pending start.
TEST(WinMusic, WithSoundOffNothingStartsButStopStillStopsAndCancels) {
  FeedbackWorld world;
  game::AudioManager& audio = Audio(world);
  game::GameData& data = world.Data();
  audio.StartWinMusic();
  ASSERT_EQ(world.Audio().PlayingVoices().size(), 1u);
  audio.DelayedWinMusic();
  data.saved.SetSound(false);
  audio.StopWinMusic();
  world.Frames(60);
  EXPECT_TRUE(world.Audio().PlayingVoices().empty()) << "the pending start was cancelled";

  // From here sound is already off when the starts are asked for, and neither the delayed nor the
  // immediate one may reach the audio device.
  world.Audio().ClearCalls();
  audio.DelayedWinMusic();
  audio.StartWinMusic();
  world.Frames(60);
  EXPECT_TRUE(world.Audio().Calls().empty());
}

// Each call multiplies the current volume by its factor: 1 becomes 0.5, then 0.25, and two
// doublings bring it back to 1. The fifth call would give 2 and is held at 1, so an unmatched
// restore cannot make the music louder than full volume.
TEST(WinMusic, TheShopsHalveAndRestoreTheMusicVolumeWithinZeroToOne) {
  FeedbackWorld world;
  game::AudioManager& audio = Audio(world);
  platform::AudioSource& music = *audio.musicSource.Get();
  ASSERT_FLOAT_EQ(music.volume, 1.0f);
  audio.ModifyVolumeMusicAndCrownSound(0.5f);
  audio.ModifyVolumeMusicAndCrownSound(0.5f);
  EXPECT_FLOAT_EQ(music.volume, 0.25f);
  audio.ModifyVolumeMusicAndCrownSound(2.0f);
  audio.ModifyVolumeMusicAndCrownSound(2.0f);
  EXPECT_FLOAT_EQ(music.volume, 1.0f);
  audio.ModifyVolumeMusicAndCrownSound(2.0f);
  EXPECT_FLOAT_EQ(music.volume, 1.0f);
}

// --- Haptics -------------------------------------------------------------------------------------

struct HapticCase {
  // Also becomes the suffix of the test's name, so it must be unique in the table and use only
  // letters, digits and underscores.
  std::string name;
  void (game::HapticManager::*play)();
  HapticKind kind;
};

void PrintTo(const HapticCase& c, std::ostream* out) {
  *out << c.name;
}

class HapticTest : public ::testing::TestWithParam<HapticCase> {};

TEST_P(HapticTest, PlaysItsKindOnlyWhileVibrationIsOn) {
  const HapticCase& c = GetParam();
  {
    FeedbackWorld world;
    world.Haptics().Clear();
    (Haptic(world).*c.play)();
    // Comparing with a list of one element checks the kind and also that nothing else was played.
    EXPECT_EQ(world.Haptics().Played(), std::vector<HapticKind>{c.kind});
  }
  // Sound stays on in this world, so the stillness comes from the vibration setting alone.
  FeedbackWorld still(SoundSetting(true, false));
  still.Haptics().Clear();
  (Haptic(still).*c.play)();
  EXPECT_TRUE(still.Haptics().Played().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HapticTest,
    ::testing::Values(HapticCase{"Tap", &game::HapticManager::HapticTap, HapticKind::Light},
                      HapticCase{"Medium", &game::HapticManager::HapticMedium, HapticKind::Medium},
                      HapticCase{"Heavy", &game::HapticManager::HapticHeavy, HapticKind::Heavy},
                      HapticCase{"LevelPassed", &game::HapticManager::HapticLevelPassed, HapticKind::Success},
                      HapticCase{"GameOver", &game::HapticManager::HapticGameOver, HapticKind::Failure},
                      HapticCase{"SuperLight", &game::HapticManager::HapticSuperLight,
                                 HapticKind::Selection}),
    [](const auto& info) { return info.param.name; });

// --- In play -------------------------------------------------------------------------------------

// A whole level passed and a point lost, with both settings off: not a sound, not a vibration.
TEST(Settings, SilenceAWholeLevelOfPlay) {
  FeedbackWorld world(SoundSetting(false, false));
  world.Audio().ClearCalls();
  world.Haptics().Clear();
  world.WinPoint();
  // Four seconds of play, well past the half-second delay of the win music, so a late start would
  // be recorded too.
  world.Frames(240);
  world.Core().NextLevel();
  world.LosePoint();
  world.Frames(240);
  EXPECT_TRUE(world.Audio().Calls().empty());
  EXPECT_TRUE(world.Haptics().Played().empty());
  // The trace is checked as well as the devices' own records: a silenced effect must not be
  // reported as played.
  EXPECT_TRUE(world.Events("audio").empty());
  EXPECT_TRUE(world.Events("haptic").empty());
}

// The counterpart of the silent run. It shows that a won level does produce clips and a Success
// vibration; without that, empty records with the settings off would prove nothing.
TEST(Settings, WithBothOnAPlayedLevelIsHeardAndFelt) {
  FeedbackWorld world;
  world.Audio().ClearCalls();
  world.Haptics().Clear();
  world.WinPoint();
  EXPECT_FALSE(world.Audio().PlayedClips().empty());
  EXPECT_GE(world.Haptics().Count(HapticKind::Success), 1u);
}

}  // namespace
}  // namespace feedback_test
