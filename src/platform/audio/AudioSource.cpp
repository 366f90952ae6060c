/*
 * Drives at most one voice on the engine's audio device from the source's fields. Play stops the
 * old voice and keeps the new id in voice_, where 0 means none. appliedVolume_ holds the volume
 * last sent for that voice, and Update compares it with the fields to catch direct writes.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute) {}

float AudioSource::Audible() const {
  return mute ? 0.0f : volume;
}

void AudioSource::Play() {
  Stop();
  AudioDevice* device = Device();
  if (!device || clip.Empty() || !IsActiveAndEnabled()) return;
  appliedVolume_ = Audible();
  voice_ = device->Play(clip, Audible(), loop);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  if (AudioDevice* device = Device()) device->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const {
  AudioDevice* device = Device();
  return voice_ != 0 && device && device->IsPlaying(voice_);
}

void AudioSource::SetVolume(float newVolume) {
  // std::clamp would let NaN through, so a value that is not finite becomes 0 first.
  volume = std::isfinite(newVolume) ? std::clamp(newVolume, 0.0f, 1.0f) : 0.0f;
  if (!IsPlaying()) return;
  appliedVolume_ = Audible();
  Device()->SetVolume(voice_, Audible());
}

void AudioSource::SetMute(bool muted) {
  mute = muted;
  SetVolume(volume);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  AudioDevice* device = Device();
  if (!device || oneShot.Empty() || !IsActiveAndEnabled()) return;
  device->PlayOneShot(oneShot, Audible() * volumeScale);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  // Audible folds mute in, so a direct write to either field shows here: at volume 0.8, setting
  // mute gives 0 against an applied 0.8.
  if (Audible() != appliedVolume_ && IsPlaying()) SetVolume(volume);
}

void AudioSource::OnDisable() {
  Stop();
}

AudioDevice* AudioSource::Device() const {
  if (!HasOwner() || !GetObject().GetScene()) return nullptr;
  return GetEngine().Service<AudioDevice>();
}

}  // namespace platform
