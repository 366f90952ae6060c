#pragma once

#include "platform/audio/AudioDevice.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

// A sound player on a scene object: the music player, a crowd loop, a figure's effects. It plays
// through the engine's AudioDevice service; without one it is silent and IsPlaying() is false.
// With `playOnAwake` it starts each time it is enabled; disabling or destroying it stops it. Play()
// on a source that is not active and enabled does nothing. A change of `volume` reaches the voice
// at once through SetVolume, or at the source's next Update when the field is written directly.
class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  static void Describe(FieldBuilder<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
  }

  AudioSource() = default;
  // A copy gets the designer fields, never the original's playing voice.
  AudioSource(const AudioSource& other);

  AudioClip clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;  // plays on, silent

  // Starts `clip` from the beginning, stopping what this source was playing.
  void Play();
  void Stop();
  bool IsPlaying() const;
  void SetVolume(float newVolume);
  void SetMute(bool muted);
  // Plays `oneShot` once at this source's volume × `volumeScale`, beside whatever it is playing.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  AudioDevice* Device() const;
  float Audible() const;

  AudioVoice voice_ = 0;
  float appliedVolume_ = 1.0f;
};

}  // namespace platform
