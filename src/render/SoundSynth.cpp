/*
 * Computes the game's sounds sample by sample from sines, noise and decaying envelopes.
 * SynthesizeEffect picks a recipe; each one sizes its buffer with Frames, fills or adds into it,
 * and ends with Normalize to set its loudness. The two tunes share Tune, which lays AddPluck notes
 * over one another. Noise starts from a fixed state in each recipe that uses it, so results do not
 * depend on what was synthesised before.
 */
#include "render/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/AngleConstants.hpp"

namespace render {
namespace {

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  // A linear congruential step that relies on unsigned wraparound. The low eight bits, the least
  // random ones, are dropped; the remaining 24-bit value divided by 2^23 lies in 0 to just under
  // 2, and a state of 0x80000000 gives exactly 0.
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

// Rounds down: 0.045 s at 44100 gives 1984 frames, not 1984.5.
size_t Frames(float seconds, int rate) {
  return static_cast<size_t>(seconds * static_cast<float>(rate));
}

void Normalize(SoundClip& clip, float peak) {
  float largest = 0.0f;
  for (const float s : clip.samples) largest = std::max(largest, std::abs(s));
  // A silent or empty clip is left as it is, avoiding a division by zero.
  if (largest <= 0.0f) return;
  for (float& s : clip.samples) s *= peak / largest;
}

// Noise through a band-pass whose centre sweeps up and back down: air rushing past.
SoundClip Whoosh(int rate) {
  SoundClip clip{rate, std::vector<float>(Frames(0.38f, rate))};
  Noise noise;
  float low = 0.0f, band = 0.0f;
  const size_t n = clip.samples.size();
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    // The centre runs from 400 Hz up to 2600 Hz at the midpoint and back.
    const float centre = 400.0f + 2200.0f * std::sin(kPi * t);
    const float f = 2.0f * std::sin(kPi * centre / static_cast<float>(rate));
    const float high = noise.Next() - low - 0.6f * band;  // state-variable filter, q about 1.7
    // The order matters: high uses last step's low and band, then band is updated, and low takes
    // the new band. Both carry over from sample to sample.
    band += f * high;
    low += f * band;
    // The power 0.7 moves the loudest moment forward, to about t = 0.37, ahead of the top of the
    // sweep at 0.5.
    const float envelope = std::pow(std::sin(kPi * std::pow(t, 0.7f)), 2.0f);
    clip.samples[i] = band * envelope;
  }
  Normalize(clip, 0.7f);
  return clip;
}

// A falling low tone with a short noisy attack: a disc landing in hands.
SoundClip Thud(int rate, float startHz, float endHz, float seconds, float grit) {
  SoundClip clip{rate, std::vector<float>(Frames(seconds, rate))};
  Noise noise;
  float phase = 0.0f;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float hz = endHz + (startHz - endHz) * std::exp(-t * 30.0f);
    // Phase is accumulated because the pitch changes; each sample adds its own small advance, so
    // the wave stays continuous. For Catch the pitch drops from 150 Hz to about 99 Hz in the first
    // 33 ms, on its way to 70.
    phase += kTau * hz / static_cast<float>(rate);
    const float body = std::sin(phase) + 0.3f * std::sin(2.0f * phase);
    const float attack = noise.Next() * std::exp(-t * 220.0f) * grit;
    // The body decays to e^-4, about 2 percent, by the end whatever the length. The last factor is
    // a half-millisecond fade-in that prevents a click at the start.
    clip.samples[i] = (body * std::exp(-t * (4.0f / seconds)) + attack) * std::min(1.0f, t * 2000.0f);
  }
  Normalize(clip, 0.85f);
  return clip;
}

SoundClip Block(int rate) {
  SoundClip clip = Thud(rate, 260.0f, 140.0f, 0.26f, 1.4f);
  // A buzzing edge so it reads as a fault, not a catch.
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    // A 150 Hz square wave: fmod gives the position within the cycle, and each half gets one sign.
    clip.samples[i] += 0.25f * (std::fmod(t * 150.0f, 1.0f) < 0.5f ? 1.0f : -1.0f) * std::exp(-t * 14.0f);
  }
  // Thud already peaks at 0.85, so adding up to 0.25 could pass 1; this second pass brings the sum
  // back to 0.8.
  Normalize(clip, 0.8f);
  return clip;
}

SoundClip Tap(int rate) {
  SoundClip clip{rate, std::vector<float>(Frames(0.045f, rate))};
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    clip.samples[i] = std::sin(kTau * 1750.0f * t) * std::exp(-t * 110.0f) * std::min(1.0f, t * 4000.0f);
  }
  Normalize(clip, 0.6f);
  return clip;
}

// A rising major arpeggio ending on a held octave, with a bell-like second partial.
SoundClip Jingle(int rate) {
  struct Note {
    float hz, start, length;
  };
  const Note notes[] = {{523.25f, 0.0f, 0.14f},
                        {659.25f, 0.12f, 0.14f},
                        {783.99f, 0.24f, 0.14f},
                        {1046.5f, 0.36f, 0.5f},
                        {783.99f, 0.36f, 0.5f}};
  SoundClip clip{rate, std::vector<float>(Frames(0.9f, rate))};
  for (const Note& note : notes) {
    const size_t first = Frames(note.start, rate);
    // The extra 0.1 s lets a note ring on under the next, which is why samples are added rather
    // than assigned. The last two notes would end at 0.96 s, so the loop bound cuts them at the
    // clip's 0.9 s.
    const size_t count = Frames(note.length + 0.1f, rate);
    for (size_t k = 0; k < count && first + k < clip.samples.size(); ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(rate);
      const float envelope = std::min(1.0f, t * 400.0f) * std::exp(-t * (3.0f / note.length));
      const float tone = std::sin(kTau * note.hz * t) + 0.35f * std::sin(kTau * note.hz * 2.0f * t) +
                         0.12f * std::sin(kTau * note.hz * 3.0f * t);
      clip.samples[first + k] += tone * envelope;
    }
  }
  Normalize(clip, 0.75f);
  return clip;
}

struct Pluck {
  float hz, start, length, level;
};

// A plucked tone with a little brightness: the notes of the music.
void AddPluck(SoundClip& clip, const Pluck& note) {
  const int rate = clip.sampleRate;
  const size_t first = Frames(note.start, rate);
  const size_t count = Frames(note.length, rate);
  for (size_t k = 0; k < count && first + k < clip.samples.size(); ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rate);
    // The decay scales with the note's length, reaching e^-4.5, about 1 percent, at its end, so
    // stopping there is hardly audible.
    const float envelope = std::min(1.0f, t * 300.0f) * std::exp(-t * (4.5f / note.length));
    const float tone = std::sin(kTau * note.hz * t) + 0.3f * std::sin(kTau * note.hz * 2.0f * t) +
                       0.1f * std::sin(kTau * note.hz * 3.0f * t);
    clip.samples[first + k] += note.level * tone * envelope;
  }
}

// Two bars of a bright tune over a walking bass, 120 beats a minute. Every note dies away before the
// clip ends, so it loops without a seam.
SoundClip Tune(int rate, const float (&melody)[16], const float (&bass)[4]) {
  constexpr float kBeat = 0.5f;
  // Sixteen melody slots of a quarter second make 4 s; the four bass notes start one second apart.
  SoundClip clip{rate, std::vector<float>(Frames(16 * kBeat / 2.0f, rate))};
  for (int i = 0; i < 16; ++i) {
    // A frequency of 0 is a rest. The last slot starts at 3.75 s and a 0.42 s note there would be
    // cut off by the clip's end, so a melody must leave it at 0 to loop cleanly; a note in slot 14
    // ends at 3.92 s.
    if (melody[i] > 0.0f) AddPluck(clip, {melody[i], static_cast<float>(i) * kBeat / 2.0f, 0.42f, 0.8f});
  }
  for (int i = 0; i < 4; ++i) AddPluck(clip, {bass[i], static_cast<float>(i) * kBeat * 2.0f, 0.95f, 0.9f});
  Normalize(clip, 0.7f);
  return clip;
}

SoundClip WinMusic(int rate) {
  const float melody[16] = {523.25f, 659.25f, 783.99f, 659.25f, 880.0f,  783.99f, 659.25f, 0.0f,
                            587.33f, 698.46f, 880.0f,  698.46f, 783.99f, 659.25f, 523.25f, 0.0f};
  const float bass[4] = {130.81f, 174.61f, 146.83f, 196.0f};
  return Tune(rate, melody, bass);
}

SoundClip WinMusicTwo(int rate) {
  const float melody[16] = {783.99f, 0.0f, 783.99f, 880.0f,  987.77f, 880.0f,  783.99f, 659.25f,
                            698.46f, 0.0f, 698.46f, 783.99f, 880.0f,  783.99f, 698.46f, 0.0f};
  const float bass[4] = {196.0f, 164.81f, 174.61f, 146.83f};
  return Tune(rate, melody, bass);
}

}  // namespace

SoundClip SynthesizeEffect(SoundEffect effect, int sampleRate) {
  switch (effect) {
    case SoundEffect::Throw:
      return Whoosh(sampleRate);
    case SoundEffect::Catch:
      return Thud(sampleRate, 150.0f, 70.0f, 0.2f, 0.8f);
    case SoundEffect::Block:
      return Block(sampleRate);
    case SoundEffect::Tap:
      return Tap(sampleRate);
    case SoundEffect::Win:
      return Jingle(sampleRate);
    case SoundEffect::WinMusic:
      return WinMusic(sampleRate);
    case SoundEffect::WinMusicTwo:
      return WinMusicTwo(sampleRate);
  }
  // Reached only by a value outside the enum, which yields a clip without samples.
  return {};
}

const char* EffectName(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::Throw:
      return "throw";
    case SoundEffect::Catch:
      return "catch";
    case SoundEffect::Block:
      return "block";
    case SoundEffect::Tap:
      return "tap";
    case SoundEffect::Win:
      return "win";
    case SoundEffect::WinMusic:
      return "win_music";
    case SoundEffect::WinMusicTwo:
      return "win_music_2";
  }
  return "";
}

// SoundDevice registers exactly what this returns, so a new effect needs an entry here as well as
// in both switches.
std::vector<SoundEffect> AllEffects() {
  return {SoundEffect::Throw, SoundEffect::Catch,    SoundEffect::Block,      SoundEffect::Tap,
          SoundEffect::Win,   SoundEffect::WinMusic, SoundEffect::WinMusicTwo};
}

}  // namespace render
