#pragma once

// Sound out of the computer's audio device through SDL2. Clips are registered by name; the game's
// synthesised effects and music (SoundSynth.hpp) are there from the start. Without
// an audio device it stays silent and every call still works.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "render/AudioMixer.hpp"
#include "render/SoundClip.hpp"

namespace render {

class SoundDevice {
 public:
  static constexpr int kSampleRate = 44100;

  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  bool IsOpen() const { return device_ != 0; }
  // Clips at another sample rate are resampled when added.
  void Add(const std::string& name, SoundClip clip);
  bool Has(std::string_view name) const;
  // False when no clip has that name.
  bool Play(std::string_view name, float volume = 1.0f);
  // A voice that can be stopped and turned up or down, once or looping; 0 when no clip has that
  // name or no sound can be heard.
  AudioMixer::VoiceId Start(std::string_view name, float volume, bool loop);
  void Stop(AudioMixer::VoiceId voice);
  void SetVoiceVolume(AudioMixer::VoiceId voice, float volume);
  void StopAll();
  void SetVolume(float volume);  // the listener's volume, 0 mutes
  size_t PlayingCount() const;

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);

  std::uint32_t device_ = 0;
  AudioMixer mixer_;
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
};

}  // namespace render
