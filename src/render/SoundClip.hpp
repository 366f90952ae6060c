#pragma once

#include <vector>

namespace render {

// Mono PCM samples in [-1, 1].
struct SoundClip {
  int sampleRate = 44100;
  std::vector<float> samples;

  float Seconds() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace render
