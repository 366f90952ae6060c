/*
 * Sums the playing voices into a mono buffer. Play adds a voice and returns its id, which the
 * caller keeps to stop it or change its volume; Mix then advances every voice by one buffer and
 * drops the one-shots that have ended.
 */
#include "render/AudioMixer.hpp"

#include <algorithm>

namespace render {

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const SoundClip> clip, float volume, bool loop) {
  // A loop may start silent, since SetVoiceVolume can raise it later; a silent one-shot is turned
  // down.
  if (!clip || clip->samples.empty() || (volume <= 0.0f && !loop)) return 0;
  if (voices_.size() >= kMaxVoices) MakeRoom();
  const VoiceId id = nextId_++;
  // The counter wraps to 0 after the largest id, and 0 means no voice.
  if (nextId_ == 0) nextId_ = 1;
  voices_.push_back({std::move(clip), 0, 0, std::max(volume, 0.0f), loop, id});
  return id;
}

void AudioMixer::MakeRoom() {
  // The one-shot that has played longest, else the longest-playing loop.
  const auto longest = std::max_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
    // Ranks any loop below any one-shot, so a one-shot at 500 samples goes before a loop at 90000.
    if (a.loop != b.loop) return a.loop;
    return a.played < b.played;
  });
  voices_.erase(longest);
}

void AudioMixer::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetVoiceVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_) {
    if (v.id == voice) v.volume = std::max(volume, 0.0f);
  }
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::MixVoice(Voice& voice, std::span<float> out, float gain) {
  const std::vector<float>& samples = voice.clip->samples;
  size_t written = 0;
  // A 3-sample loop fills 8 outputs in runs of 3, 3 and 2, leaving position at 2.
  while (written < out.size() && voice.position < samples.size()) {
    const size_t count = std::min(out.size() - written, samples.size() - voice.position);
    for (size_t i = 0; i < count; ++i) out[written + i] += samples[voice.position + i] * gain;
    voice.position += count;
    voice.played += count;
    written += count;
    if (voice.loop && voice.position >= samples.size()) voice.position = 0;
  }
}

void AudioMixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& voice : voices_) MixVoice(voice, out, voice.volume * volume_);
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
  // Clamped after the whole sum, so 0.7 + 0.7 - 0.6 still gives 0.8.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace render
