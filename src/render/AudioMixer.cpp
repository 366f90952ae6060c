#include "render/AudioMixer.hpp"

#include <algorithm>

namespace render {

void AudioMixer::Play(std::shared_ptr<const SoundClip> clip, float volume) {
  if (!clip || clip->samples.empty() || volume <= 0.0f) return;
  if (voices_.size() >= kMaxVoices) {
    const auto oldest = std::max_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
      return a.position < b.position;
    });
    voices_.erase(oldest);
  }
  voices_.push_back({std::move(clip), 0, volume});
}

void AudioMixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& voice : voices_) {
    const std::vector<float>& samples = voice.clip->samples;
    const size_t count = std::min(out.size(), samples.size() - voice.position);
    const float gain = voice.volume * volume_;
    for (size_t i = 0; i < count; ++i) out[i] += samples[voice.position + i] * gain;
    voice.position += count;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace render
