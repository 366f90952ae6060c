#pragma once

#include <map>
#include <memory>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/RecordingAudio.hpp"
#include "render/SoundDevice.hpp"

namespace app {

// The window's audio: the engine's audio interface over the SDL sound device. The voices' book-keeping
// (and the trace of what played) is the recording device's; the sound is the SDL device's, each
// engine voice with a sound voice of its own, so that music loops, stops and changes volume.
class WindowAudio : public platform::AudioDevice {
 public:
  WindowAudio(std::shared_ptr<platform::RecordingAudio> book, std::unique_ptr<render::SoundDevice> sound);

  void PlayOneShot(const platform::AudioClip& clip, float volume) override;
  platform::AudioVoice Play(const platform::AudioClip& clip, float volume, bool loop) override;
  void Stop(platform::AudioVoice voice) override;
  void SetVolume(platform::AudioVoice voice, float volume) override;
  bool IsPlaying(platform::AudioVoice voice) const override;
  void SetListenerVolume(float volume) override;
  float ListenerVolume() const override;
  void SetMuted(bool muted) override;
  bool Muted() const override;

 private:
  void ApplyVolume();
  // Forgets the sound voices whose engine voices have ended.
  void Prune();

  std::shared_ptr<platform::RecordingAudio> book_;
  std::unique_ptr<render::SoundDevice> sound_;
  std::map<platform::AudioVoice, render::AudioMixer::VoiceId> voices_;
};

}  // namespace app
