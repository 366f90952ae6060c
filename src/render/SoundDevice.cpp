/*
 * Keeps named clips at one sample rate and plays them through a mixer that SDL's audio thread
 * drains. The constructor registers the synthesised effects first and then tries to open the
 * device; device_ stays 0 if that fails, and the other methods test it. Callback runs on the audio
 * thread, so the other uses of mixer_ hold the device lock while a device is open.
 */
#include "render/SoundDevice.hpp"

#include <SDL.h>

#include <cmath>
#include <span>

#include "render/SoundSynth.hpp"

namespace render {
namespace {

SoundClip Resample(const SoundClip& clip, int rate) {
  if (clip.sampleRate == rate || clip.sampleRate <= 0 || clip.samples.empty()) return clip;
  // Source samples advanced per output sample: from 22050 to 44100 the step is 0.5, so 100 samples
  // become 200.
  const double step = static_cast<double>(clip.sampleRate) / rate;
  SoundClip out{rate, {}};
  out.samples.resize(static_cast<size_t>(static_cast<double>(clip.samples.size()) / step));
  for (size_t i = 0; i < out.samples.size(); ++i) {
    const double at = static_cast<double>(i) * step;
    const auto k = static_cast<size_t>(at);
    const float frac = static_cast<float>(at - static_cast<double>(k));
    const float a = clip.samples[k];
    // The last outputs can fall beyond the final source sample: with those 100 samples, i = 199
    // lands at 99.5, and the clamp blends sample 99 with itself.
    const float b = clip.samples[std::min(k + 1, clip.samples.size() - 1)];
    out.samples[i] = a + (b - a) * frac;
  }
  return out;
}

}  // namespace

SoundDevice::SoundDevice() {
  // device_ is still 0 here, so these Add calls take no lock.
  for (const SoundEffect effect : AllEffects())
    Add(EffectName(effect), SynthesizeEffect(effect, kSampleRate));
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  // A request of 512 mono frames is about 11.6 ms of sound per callback.
  wanted.samples = 512;
  wanted.callback = &SoundDevice::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The final 0 allows no format changes, so SDL converts if needed and the callback still gets
  // mono floats at kSampleRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens devices paused; the callback starts from here.
  SDL_PauseAudioDevice(device_, 0);
}

SoundDevice::~SoundDevice() {
  if (device_ == 0) return;
  // Closing comes first because the callback uses mixer_, which is destroyed after this body.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SoundDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto& device = *static_cast<SoundDevice*>(self);
  device.mixer_.Mix(
      std::span<float>(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
}

void SoundDevice::Add(const std::string& name, SoundClip clip) {
  // Resampling happens before the lock is taken, so the audio thread is not held up by it.
  auto shared = std::make_shared<const SoundClip>(Resample(clip, kSampleRate));
  if (device_ != 0) SDL_LockAudioDevice(device_);
  clips_[name] = std::move(shared);
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

bool SoundDevice::Has(std::string_view name) const {
  return clips_.find(name) != clips_.end();
}

bool SoundDevice::Play(std::string_view name, float volume) {
  const auto found = clips_.find(name);
  if (found == clips_.end()) return false;
  if (device_ == 0) return true;  // silent: nothing would ever play it out
  SDL_LockAudioDevice(device_);
  mixer_.Play(found->second, volume);
  SDL_UnlockAudioDevice(device_);
  return true;
}

AudioMixer::VoiceId SoundDevice::Start(std::string_view name, float volume, bool loop) {
  const auto found = clips_.find(name);
  // Unlike Play, a silent device gives 0 here, which Stop and SetVoiceVolume ignore, so callers
  // can pass the result on unchecked.
  if (found == clips_.end() || device_ == 0) return 0;
  SDL_LockAudioDevice(device_);
  const AudioMixer::VoiceId voice = mixer_.Play(found->second, volume, loop);
  SDL_UnlockAudioDevice(device_);
  return voice;
}

void SoundDevice::Stop(AudioMixer::VoiceId voice) {
  if (device_ == 0 || voice == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.Stop(voice);
  SDL_UnlockAudioDevice(device_);
}

void SoundDevice::SetVoiceVolume(AudioMixer::VoiceId voice, float volume) {
  if (device_ == 0 || voice == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.SetVoiceVolume(voice, volume);
  SDL_UnlockAudioDevice(device_);
}

void SoundDevice::StopAll() {
  if (device_ != 0) SDL_LockAudioDevice(device_);
  mixer_.StopAll();
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SoundDevice::SetVolume(float volume) {
  if (device_ != 0) SDL_LockAudioDevice(device_);
  // Negative volumes are raised to 0.
  mixer_.SetVolume(std::max(0.0f, volume));
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

size_t SoundDevice::PlayingCount() const {
  if (device_ != 0) SDL_LockAudioDevice(device_);
  const size_t count = mixer_.PlayingCount();
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
  return count;
}

}  // namespace render
