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
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
  Stop();
  AudioDevice* device = Device();
  if (!device || clip.Empty() || !IsActiveAndEnabled()) return;
  appliedVolume_ = volume;
  voice_ = device->Play(clip, volume, loop);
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
  volume = std::isfinite(newVolume) ? std::clamp(newVolume, 0.0f, 1.0f) : 0.0f;
  if (!IsPlaying()) return;
  appliedVolume_ = volume;
  Device()->SetVolume(voice_, volume);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  AudioDevice* device = Device();
  if (!device || oneShot.Empty() || !IsActiveAndEnabled()) return;
  device->PlayOneShot(oneShot, volume * volumeScale);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  if (volume != appliedVolume_ && IsPlaying()) SetVolume(volume);
}

void AudioSource::OnDisable() {
  Stop();
}

AudioDevice* AudioSource::Device() const {
  if (!HasOwner() || !GetObject().GetScene()) return nullptr;
  return GetEngine().Service<AudioDevice>();
}

}  // namespace platform
