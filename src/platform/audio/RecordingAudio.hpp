#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"

namespace platform {

class Trace;

// One call that reached the recording device.
struct AudioCall {
  std::string op;  // "oneshot", "play", "stop", "volume", "listener", "mute"
  std::string clip;
  float volume = 0.0f;  // as kept, after clamping (oneshot, play, volume, listener)
  bool loop = false;    // play
  bool muted = false;   // mute
  AudioVoice voice = 0;
};

// The audio device of tests and headless runs: plays nothing, keeps every call, and writes each to
// the trace (when given one) as {"ev":"audio","op":...,"clip":...,"volume":...}. Voices that do not
// loop end once their clip's length (SetClipLength) has passed on the clock (SetClock, real
// seconds); without both they play until stopped. Stopping or changing a voice that is not playing
// is not a call and is not kept.
class RecordingAudio : public AudioDevice {
 public:
  explicit RecordingAudio(Trace* trace = nullptr) : trace_(trace) {}

  void PlayOneShot(const AudioClip& clip, float volume) override;
  AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  bool IsPlaying(AudioVoice voice) const override;
  void SetListenerVolume(float volume) override;
  float ListenerVolume() const override { return listenerVolume_; }
  void SetMuted(bool muted) override;
  bool Muted() const override { return muted_; }

  void SetClock(std::function<double()> realSeconds) { clock_ = std::move(realSeconds); }
  void SetClipLength(const std::string& clip, double seconds) { clipLengths_[clip] = seconds; }

  const std::vector<AudioCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // The clips of one-shots and voices started, in order.
  std::vector<std::string> PlayedClips() const;
  // The voices playing now, oldest first.
  std::vector<AudioVoice> PlayingVoices() const;
  // The clip and volume of a playing voice; nothing when it is not playing.
  std::optional<AudioClip> VoiceClip(AudioVoice voice) const;
  std::optional<float> VoiceVolume(AudioVoice voice) const;
  // What would be heard of a playing voice: its volume × the listener volume, 0 while muted.
  float AudibleVolume(AudioVoice voice) const;

 private:
  struct Voice {
    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;
    double startedAt = 0.0;
  };
  double Now() const { return clock_ ? clock_() : 0.0; }
  const Voice* Playing(AudioVoice voice) const;
  void Record(AudioCall call);

  Trace* trace_;
  std::function<double()> clock_;
  std::map<std::string, double> clipLengths_;
  std::map<AudioVoice, Voice> voices_;
  AudioVoice nextVoice_ = 1;
  float listenerVolume_ = 1.0f;
  bool muted_ = false;
  std::vector<AudioCall> calls_;
};

}  // namespace platform
