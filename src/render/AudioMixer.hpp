#pragma once

// Mixes playing clips into an output buffer. Not thread-safe by itself: SoundDevice locks around it.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "render/SoundClip.hpp"

namespace render {

class AudioMixer {
 public:
  static constexpr size_t kMaxVoices = 16;
  // A voice started by Play; 0 is none.
  using VoiceId = std::uint32_t;

  // Starts a clip, once or looping until stopped; when all voices are busy the one that has played
  // longest makes room (a looping one only when every voice loops). 0 when there is nothing to play.
  VoiceId Play(std::shared_ptr<const SoundClip> clip, float volume, bool loop = false);
  // Stopping a voice that has ended is harmless.
  void Stop(VoiceId voice);
  void SetVoiceVolume(VoiceId voice, float volume);
  bool IsPlaying(VoiceId voice) const;
  // Adds the playing voices into `out` (mono, cleared first), clamped to [-1, 1].
  void Mix(std::span<float> out);
  void StopAll() { voices_.clear(); }
  void SetVolume(float volume) { volume_ = volume; }
  float Volume() const { return volume_; }
  size_t PlayingCount() const { return voices_.size(); }

 private:
  struct Voice {
    std::shared_ptr<const SoundClip> clip;
    size_t position = 0;
    size_t played = 0;  // samples played in all, across loops
    float volume = 1.0f;
    bool loop = false;
    VoiceId id = 0;
  };
  void MakeRoom();
  static void MixVoice(Voice& voice, std::span<float> out, float gain);

  std::vector<Voice> voices_;
  float volume_ = 1.0f;
  VoiceId nextId_ = 1;
};

}  // namespace render
