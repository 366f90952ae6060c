/*
 * Plays one-shot effects through the engine's audio device and the looping win music through an
 * AudioSource. Each effect method passes its clip and volume to PlayOnce, which checks the
 * player's setting. The win music can start directly or through a delayed call by operation name,
 * and stopping it also cancels that call. The volume changes around ads act on the device's
 * listener and leave the music source alone.
 */
#include "presentation/AudioManager.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

namespace {

// One constant serves the registration in Describe, the delayed Invoke and the CancelInvoke, so
// the three names cannot drift apart.
constexpr const char* kStartWinMusic = "StartWinMusic";

}  // namespace

void AudioManager::Describe(platform::FieldBuilder<AudioManager>& f) {
  using A = AudioManager;
  f.Field("tap", &A::tap)
      .Field("catchSnd", &A::catchSnd)
      .Field("throwSnd", &A::throwSnd)
      .Field("blockSnd", &A::blockSnd)
      .Field("stagePassed", &A::stagePassed)
      .Field("delayWinMusicTimer", &A::delayWinMusicTimer, platform::rules::AtLeast(0.0))
      // A random track is always taken.
      .Field("winMusic", &A::winMusic, platform::rules::NotEmpty())
      .Field("crowdLoopVolumeStart", &A::crowdLoopVolumeStart)
      .Field("crowdLoopVolumeEnd", &A::crowdLoopVolumeEnd)
      .Field("musicSource", &A::musicSource)
      .Operation("Tap", &A::Tap)
      .Operation("Block", &A::Block)
      .Operation("CatchSnd", &A::CatchSnd)
      .Operation("ThrowSnd", &A::ThrowSnd)
      .Operation("StagePassed", &A::StagePassed)
      .Operation("DelayedWinMusic", &A::DelayedWinMusic)
      .Operation(kStartWinMusic, &A::StartWinMusic)
      .Operation("StopWinMusic", &A::StopWinMusic)
      .Operation("AdStartSoundOff", &A::AdStartSoundOff)
      .Operation("AdStopSoundOn", &A::AdStopSoundOn);
}

bool AudioManager::SoundOn() const {
  return Single<GameData>().saved.Sound();
}

platform::AudioDevice* AudioManager::Device() const {
  return GetEngine().Service<platform::AudioDevice>();
}

void AudioManager::PlayOnce(const platform::AudioClip& clip, float volume) {
  // The setting is read from the game data at every play, so switching sound on or off takes
  // effect from the next effect. An empty clip or an engine without an audio device is silently
  // skipped.
  if (!SoundOn() || clip.Empty()) return;
  if (platform::AudioDevice* device = Device()) device->PlayOneShot(clip, volume);
}

// --- Effects -------------------------------------------------------------------------------------

void AudioManager::Tap() {
  PlayOnce(tap, kTapVolume);
}
void AudioManager::Block() {
  PlayOnce(blockSnd, kBlockVolume);
}
void AudioManager::CatchSnd() {
  PlayOnce(catchSnd, kCatchVolume);
}
void AudioManager::ThrowSnd() {
  PlayOnce(throwSnd, kThrowVolume);
}
void AudioManager::StagePassed() {
  PlayOnce(stagePassed, kStagePassedVolume);
}

// --- Music ---------------------------------------------------------------------------------------

platform::AudioClip AudioManager::WinMusic() const {
  // Pick needs something to choose from; the NotEmpty rule covers the bound field, but the list is
  // public and code can still empty it.
  if (winMusic.empty()) return {};
  return GetEngine().GetRandom().Pick(winMusic);
}

void AudioManager::DelayedWinMusic() {
  if (!SoundOn()) return;
  // The setting is tested here and again in StartWinMusic, so sound switched off during the delay
  // keeps the music from starting.
  Invoke(kStartWinMusic, delayWinMusicTimer);
}

void AudioManager::StartWinMusic() {
  platform::AudioSource* music = musicSource.Get();
  if (!SoundOn() || !music) return;
  // The clip is drawn anew at each start, and clip and loop are set before Play so that playback
  // begins with them.
  music->clip = WinMusic();
  music->loop = true;
  music->Play();
}

void AudioManager::StopWinMusic() {
  // Cancelling matters when the stop comes inside the delay: otherwise the pending call would
  // start the music after it had been stopped.
  CancelInvoke(kStartWinMusic);
  if (platform::AudioSource* music = musicSource.Get()) music->Stop();
}

void AudioManager::ModifyVolumeMusicAndCrownSound(float modifier) {
  platform::AudioSource* music = musicSource.Get();
  if (!music) return;
  // Scales the present volume, so successive calls compound: 0.8 with a modifier of 0.5 becomes
  // 0.4, and a modifier of 2 brings it back. The clamp can break that symmetry, as 0.8 doubled is
  // cut to 1 and halving then gives 0.5.
  music->SetVolume(std::clamp(music->volume * modifier, 0.0f, 1.0f));
}

void AudioManager::AdStartSoundOff() {
  if (platform::AudioDevice* device = Device()) device->SetListenerVolume(0.0f);
}

void AudioManager::AdStopSoundOn() {
  // Writes a fixed 1, not the volume that was in force before AdStartSoundOff.
  if (platform::AudioDevice* device = Device()) device->SetListenerVolume(1.0f);
}

}  // namespace game
