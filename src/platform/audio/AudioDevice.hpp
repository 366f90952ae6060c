#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.hpp"

namespace platform {

// A playing sound started through AudioDevice::Play; 0 is none.
using AudioVoice = std::uint32_t;

// What the game hears through: one-shot effects, voices that can be stopped, looped and turned up
// or down (the music, a crowd loop: what AudioSource plays), a global listener volume and mute.
// Volumes run from 0 to 1 and are clamped there; what is heard is a voice's volume × the listener
// volume, and nothing while muted. Muting silences without stopping: voices go on, unheard.
// Provided to the engine as a service; the window front end plays through the sound card, the
// recording stand-in keeps a list.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Plays `clip` once; it cannot be stopped.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;

  // Starts a voice: the clip once, or over and over until stopped.
  virtual AudioVoice Play(const AudioClip& clip, float volume, bool loop) = 0;
  // Stopping a voice that has ended or was never started is harmless.
  virtual void Stop(AudioVoice voice) = 0;
  virtual void SetVolume(AudioVoice voice, float volume) = 0;
  // Until it is stopped or, when it does not loop, its clip has played out.
  virtual bool IsPlaying(AudioVoice voice) const = 0;

  virtual void SetListenerVolume(float volume) = 0;
  virtual float ListenerVolume() const = 0;
  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;
};

}  // namespace platform
