/*
 * Checks sound from its making to its playing: the synthesised effects, the mixer that sums voices
 * into a buffer, and the device that plays effects by name. The synth tests measure the samples of
 * each clip. The mixer tests call Mix by hand, so the length of the buffer decides how far the
 * voices advance and results can be worked out exactly. The device test needs an audio driver for
 * its second half and is skipped there without one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>

#include "render/AudioMixer.hpp"
#include "render/SoundDevice.hpp"
#include "render/SoundSynth.hpp"

namespace {

using render::SoundClip;
using render::SoundEffect;

// An effect with the shortest and longest duration it may have, both inclusive.
struct EffectCase {
  SoundEffect effect;
  float minSeconds, maxSeconds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EffectCase.
inline void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << "effect " << static_cast<int>(c.effect);
}

class SoundSynthTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundSynthTest, EffectsAreShortAudibleAndNeverClip) {
  const EffectCase& c = GetParam();
  const SoundClip clip = render::SynthesizeEffect(c.effect);
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_GE(clip.Seconds(), c.minSeconds);
  EXPECT_LE(clip.Seconds(), c.maxSeconds);
  float peak = 0.0f;
  double energy = 0.0;
  for (const float s : clip.samples) {
    // Checked before the peak is taken: std::max keeps the old peak when the sample is NaN, so the
    // peak alone would not show it.
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::abs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.5f);
  // The mean square has to be above 0.001, about 0.03 RMS, so a single loud sample in a silent
  // clip is not enough.
  EXPECT_GT(energy / static_cast<double>(clip.samples.size()), 1e-3);
  // It fades out instead of stopping with a click.
  EXPECT_LT(std::abs(clip.samples.back()), 0.05f);
  // Every call makes the same sound.
  EXPECT_EQ(render::SynthesizeEffect(c.effect).samples, clip.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, SoundSynthTest,
    ::testing::Values(EffectCase{SoundEffect::Throw, 0.2f, 0.6f}, EffectCase{SoundEffect::Catch, 0.1f, 0.4f},
                      EffectCase{SoundEffect::Block, 0.1f, 0.5f}, EffectCase{SoundEffect::Tap, 0.02f, 0.1f},
                      EffectCase{SoundEffect::Win, 0.6f, 1.5f}, EffectCase{SoundEffect::WinMusic, 3.0f, 6.0f},
                      EffectCase{SoundEffect::WinMusicTwo, 3.0f, 6.0f}),
    [](const ::testing::TestParamInfo<EffectCase>& info) {
      // The effect name becomes part of the test name, so it must be unique and made of letters,
      // digits and underscores.
      return std::string(render::EffectName(info.param.effect));
    });

TEST(SoundSynthTest, EffectsSoundDifferent) {
  const SoundClip catchClip = render::SynthesizeEffect(SoundEffect::Catch);
  const SoundClip block = render::SynthesizeEffect(SoundEffect::Block);
  EXPECT_NE(catchClip.samples, block.samples);
}

// With one value throughout, the expected mix at an index is a plain sum of value times volume.
std::shared_ptr<const SoundClip> Constant(float value, size_t length) {
  return std::make_shared<const SoundClip>(SoundClip{44100, std::vector<float>(length, value)});
}

TEST(AudioMixerTest, SumsVoicesAppliesVolumesAndClamps) {
  render::AudioMixer mixer;
  mixer.Play(Constant(0.25f, 4), 1.0f);
  mixer.Play(Constant(0.5f, 2), 0.5f);
  // Filled with 9 so that a sample Mix fails to write would show. Samples 0 and 1 hold 0.25 + 0.5
  // * 0.5 = 0.5, samples 2 and 3 only the first clip, and the rest silence.
  std::vector<float> out(6, 9.0f);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[2], 0.25f);
  EXPECT_FLOAT_EQ(out[4], 0.0f) << "cleared past the end of every clip";
  EXPECT_EQ(mixer.PlayingCount(), 0u);
  mixer.Play(Constant(0.8f, 4), 1.0f);
  mixer.Play(Constant(0.8f, 4), 1.0f);
  mixer.SetVolume(0.5f);
  mixer.Mix(out);
  // The sum of 1.6 is halved before it is clamped. Clamping first would give 0.5.
  EXPECT_FLOAT_EQ(out[0], 0.8f);
  mixer.SetVolume(1.0f);
  // The two voices before were 4 samples long and ended within the 6 of the last mix, so only
  // these two add up to 1.6.
  mixer.Play(Constant(0.8f, 4), 1.0f);
  mixer.Play(Constant(0.8f, 4), 1.0f);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 1.0f) << "clamped";
}

TEST(AudioMixerTest, ClipsContinueAcrossBuffers) {
  render::AudioMixer mixer;
  auto clip = std::make_shared<const SoundClip>(SoundClip{44100, {0.1f, 0.2f, 0.3f}});
  mixer.Play(clip, 1.0f);
  // The buffer is shorter than the clip: the first mix takes two samples, the second the last one
  // and then silence.
  std::vector<float> out(2);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[1], 0.2f);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 0.3f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
}

TEST(AudioMixerTest, AFullMixerDropsTheVoiceThatPlayedLongest) {
  render::AudioMixer mixer;
  // The only voice that is not silent, so the output tells whether it is still in the mix.
  mixer.Play(Constant(0.01f, 1000), 1.0f);
  std::vector<float> out(10);
  mixer.Mix(out);  // the first voice is now 10 samples in
  for (size_t i = 1; i < render::AudioMixer::kMaxVoices; ++i) mixer.Play(Constant(0.0f, 1000), 1.0f);
  EXPECT_EQ(mixer.PlayingCount(), render::AudioMixer::kMaxVoices);
  mixer.Play(Constant(0.0f, 1000), 1.0f);
  EXPECT_EQ(mixer.PlayingCount(), render::AudioMixer::kMaxVoices);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 0.0f) << "the oldest voice was the one dropped";
  mixer.Play(nullptr, 1.0f);
  mixer.Play(Constant(1.0f, 10), 0.0f);
  EXPECT_EQ(mixer.PlayingCount(), render::AudioMixer::kMaxVoices) << "nothing to play is ignored";
}

TEST(AudioMixerTest, ALoopingVoicePlaysOnUntilStoppedAtItsOwnVolume) {
  render::AudioMixer mixer;
  auto clip = std::make_shared<const SoundClip>(SoundClip{44100, {0.1f, 0.2f, 0.3f}});
  const render::AudioMixer::VoiceId music = mixer.Play(clip, 1.0f, true);
  // An id of 0 means that no voice was started.
  ASSERT_NE(music, 0u);
  std::vector<float> out(7);
  mixer.Mix(out);
  // Seven samples are two rounds of the clip and one more, so the next mix begins at 0.2.
  EXPECT_EQ(out, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
  mixer.SetVoiceVolume(music, 0.5f);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 0.1f) << "the second sample at half volume";
  EXPECT_TRUE(mixer.IsPlaying(music));
  mixer.Stop(music);
  EXPECT_FALSE(mixer.IsPlaying(music));
  mixer.Mix(out);
  EXPECT_EQ(out, std::vector<float>(7, 0.0f));
  mixer.Stop(music);  // harmless
}

TEST(AudioMixerTest, AFullMixerKeepsItsMusicAndDropsAnEffect) {
  render::AudioMixer mixer;
  const render::AudioMixer::VoiceId music = mixer.Play(Constant(0.01f, 1000), 1.0f, true);
  std::vector<float> out(10);
  mixer.Mix(out);  // the music has played longest
  for (size_t i = 1; i < render::AudioMixer::kMaxVoices; ++i) mixer.Play(Constant(0.0f, 1000), 1.0f);
  // One voice more than there is room for. By age the music would have to go, but a looping voice
  // is passed over for one that ends by itself.
  mixer.Play(Constant(0.0f, 1000), 1.0f);
  EXPECT_EQ(mixer.PlayingCount(), render::AudioMixer::kMaxVoices);
  EXPECT_TRUE(mixer.IsPlaying(music));
}

TEST(SoundDeviceTest, PlaysTheBuiltInEffectsByNameOnTheDummyDriver) {
  // Set before the device is made, because SDL reads the variable when it starts its audio. The
  // dummy driver needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  render::SoundDevice device;
  for (const SoundEffect effect : render::AllEffects()) EXPECT_TRUE(device.Has(render::EffectName(effect)));
  // An unknown name is refused. This and the names above are checked ahead of the skip, as they
  // hold without an open device too.
  EXPECT_FALSE(device.Play("applause"));
  if (!device.IsOpen()) GTEST_SKIP() << "no audio driver at all";
  EXPECT_TRUE(device.Play("throw"));
  EXPECT_TRUE(device.Play("win", 0.5f));
  EXPECT_GE(device.PlayingCount(), 1u);
  const render::AudioMixer::VoiceId music = device.Start("win_music", 1.0f, true);
  EXPECT_NE(music, 0u);
  EXPECT_EQ(device.Start("applause", 1.0f, true), 0u);
  // Ends the looping music as well, which would not run out by itself.
  device.StopAll();
  EXPECT_EQ(device.PlayingCount(), 0u);
  // A clip of a tenth of a second at half the sample rate of the built-in effects, added while the
  // device is already open.
  device.Add("beep", SoundClip{22050, std::vector<float>(2205, 0.3f)});
  EXPECT_TRUE(device.Play("beep"));
}

}  // namespace
