/*
 * Stands in for a sound device with a list of calls and a table of voices. Play enters a voice
 * with its start time, and Playing works out on demand, from the clock and the clip's length,
 * whether it still sounds, so nothing has to be ticked. A voice that has ended stays in the table
 * until Stop erases it.
 */
#include "platform/audio/RecordingAudio.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log/Trace.hpp"

namespace platform {

namespace {

float ClampVolume(float volume) {
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// Volumes in the trace to four places: 0.6, not 0.6000000238418579.
double TraceVolume(float volume) {
  // The widening to double comes first: 0.6f × 1e4 is about 6000.0002, which rounds to 6000 and
  // divides back to 0.6.
  return std::round(static_cast<double>(volume) * 1e4) / 1e4;
}

}  // namespace

void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume) {
  if (clip.Empty()) return;
  Record({.op = "oneshot", .clip = clip.name, .volume = ClampVolume(volume)});
}

AudioVoice RecordingAudio::Play(const AudioClip& clip, float volume, bool loop) {
  if (clip.Empty()) return 0;
  // Ids count up from 1, which leaves 0 free to mean that nothing was started.
  AudioVoice voice = nextVoice_++;
  voices_[voice] = Voice{clip, ClampVolume(volume), loop, Now()};
  Record({.op = "play", .clip = clip.name, .volume = ClampVolume(volume), .loop = loop, .voice = voice});
  return voice;
}

void RecordingAudio::Stop(AudioVoice voice) {
  const Voice* playing = Playing(voice);
  if (!playing) {
    // The voice may have ended by the clock and still have its entry, which goes without a
    // recorded call.
    voices_.erase(voice);
    return;
  }
  // Copied before the erase, which destroys the entry that `playing` points to.
  std::string clip = playing->clip.name;
  voices_.erase(voice);
  Record({.op = "stop", .clip = clip, .voice = voice});
}

void RecordingAudio::SetVolume(AudioVoice voice, float volume) {
  if (!Playing(voice)) return;
  // Playing has just found this id, so the lookup cannot add an entry.
  Voice& v = voices_[voice];
  v.volume = ClampVolume(volume);
  Record({.op = "volume", .clip = v.clip.name, .volume = v.volume, .voice = voice});
}

bool RecordingAudio::IsPlaying(AudioVoice voice) const {
  return Playing(voice) != nullptr;
}

void RecordingAudio::SetListenerVolume(float volume) {
  listenerVolume_ = ClampVolume(volume);
  Record({.op = "listener", .clip = "", .volume = listenerVolume_});
}

void RecordingAudio::SetMuted(bool muted) {
  muted_ = muted;
  Record({.op = "mute", .clip = "", .volume = 0.0f, .loop = false, .muted = muted});
}

std::vector<std::string> RecordingAudio::PlayedClips() const {
  std::vector<std::string> clips;
  for (const auto& call : calls_)
    if (call.op == "oneshot" || call.op == "play") clips.push_back(call.clip);
  return clips;
}

std::vector<AudioVoice> RecordingAudio::PlayingVoices() const {
  std::vector<AudioVoice> playing;
  // The map is ordered by id and ids are given out in rising order, so the result comes out oldest
  // first.
  for (const auto& [id, voice] : voices_)
    if (Playing(id)) playing.push_back(id);
  return playing;
}

std::optional<AudioClip> RecordingAudio::VoiceClip(AudioVoice voice) const {
  const Voice* playing = Playing(voice);
  return playing ? std::optional<AudioClip>(playing->clip) : std::nullopt;
}

std::optional<float> RecordingAudio::VoiceVolume(AudioVoice voice) const {
  const Voice* playing = Playing(voice);
  return playing ? std::optional<float>(playing->volume) : std::nullopt;
}

float RecordingAudio::AudibleVolume(AudioVoice voice) const {
  const Voice* playing = Playing(voice);
  return playing && !muted_ ? playing->volume * listenerVolume_ : 0.0f;
}

const RecordingAudio::Voice* RecordingAudio::Playing(AudioVoice voice) const {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return nullptr;
  const Voice& v = found->second;
  if (v.loop || !clock_) return &v;
  auto length = clipLengths_.find(v.clip.name);
  // A clip without a known length plays on. The end itself is excluded: a 2-second clip started at
  // 10 still plays at 11.9 and has ended at 12.
  if (length == clipLengths_.end() || Now() - v.startedAt < length->second) return &v;
  return nullptr;
}

void RecordingAudio::Record(AudioCall call) {
  if (trace_ && trace_->Enabled()) {
    nlohmann::json fields{{"op", call.op}};
    if (!call.clip.empty()) fields["clip"] = call.clip;
    if (call.op == "mute") fields["muted"] = call.muted;
    if (call.op != "stop" && call.op != "mute") fields["volume"] = TraceVolume(call.volume);
    if (call.op == "play") fields["loop"] = call.loop;
    if (call.voice != 0) fields["voice"] = call.voice;
    trace_->Event("audio", std::move(fields));
  }
  // Moved only now, because the trace fields above are read from `call`.
  calls_.push_back(std::move(call));
}

}  // namespace platform
