#pragma once

// Mixes playing clips into an output buffer. Not thread-safe by itself: SoundDevice locks around it.

#include <memory>
#include <span>
#include <vector>

#include "render/SoundClip.hpp"

namespace render {

class AudioMixer {
 public:
  static constexpr size_t kMaxVoices = 16;

  // Starts a clip; when all voices are busy the one that has played longest makes room.
  void Play(std::shared_ptr<const SoundClip> clip, float volume);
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
    float volume = 1.0f;
  };
  std::vector<Voice> voices_;
  float volume_ = 1.0f;
};

}  // namespace render
