/*
 * Sends each audio call to the book, which decides what is playing, and to the sound device, which
 * makes it heard. The map voices_ links the book's voices to the device's.
 */
#include "app/window/WindowAudio.hpp"

namespace app {

WindowAudio::WindowAudio(std::shared_ptr<platform::RecordingAudio> book,
                         std::unique_ptr<render::SoundDevice> sound)
    : book_(std::move(book)), sound_(std::move(sound)) {}

void WindowAudio::PlayOneShot(const platform::AudioClip& clip, float volume) {
  book_->PlayOneShot(clip, volume);
  // A muted one-shot is booked but not sounded, while Play starts its voice even then, so a loop
  // can be heard once the mute ends.
  if (!book_->Muted()) sound_->Play(clip.name, volume);
}

platform::AudioVoice WindowAudio::Play(const platform::AudioClip& clip, float volume, bool loop) {
  // Voices that end by themselves never pass through Stop, so their entries are cleared here.
  Prune();
  const platform::AudioVoice voice = book_->Play(clip, volume, loop);
  if (voice == 0) return voice;
  // If the device starts no sound, the booked voice is still returned and goes on silently.
  if (const render::AudioMixer::VoiceId sound = sound_->Start(clip.name, volume, loop))
    voices_[voice] = sound;
  return voice;
}

void WindowAudio::Stop(platform::AudioVoice voice) {
  book_->Stop(voice);
  if (auto found = voices_.find(voice); found != voices_.end()) {
    sound_->Stop(found->second);
    voices_.erase(found);
  }
}

void WindowAudio::SetVolume(platform::AudioVoice voice, float volume) {
  book_->SetVolume(voice, volume);
  if (auto found = voices_.find(voice); found != voices_.end()) sound_->SetVoiceVolume(found->second, volume);
}

void WindowAudio::Prune() {
  std::erase_if(voices_, [this](const auto& entry) { return !book_->IsPlaying(entry.first); });
}

bool WindowAudio::IsPlaying(platform::AudioVoice voice) const {
  return book_->IsPlaying(voice);
}

void WindowAudio::SetListenerVolume(float volume) {
  book_->SetListenerVolume(volume);
  ApplyVolume();
}

float WindowAudio::ListenerVolume() const {
  return book_->ListenerVolume();
}

void WindowAudio::SetMuted(bool muted) {
  book_->SetMuted(muted);
  ApplyVolume();
}

bool WindowAudio::Muted() const {
  return book_->Muted();
}

void WindowAudio::ApplyVolume() {
  // Muting leaves the listener volume in the book alone: 0.5 becomes 0 on the device and returns
  // to 0.5 afterwards.
  sound_->SetVolume(book_->Muted() ? 0.0f : book_->ListenerVolume());
}

}  // namespace app
