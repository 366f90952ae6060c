#include "app/window/WindowAudio.hpp"

namespace app {

WindowAudio::WindowAudio(std::shared_ptr<platform::RecordingAudio> book, std::unique_ptr<render::SoundDevice> sound)
    : book_(std::move(book)), sound_(std::move(sound)) {}

void WindowAudio::PlayOneShot(const platform::AudioClip& clip, float volume) {
  book_->PlayOneShot(clip, volume);
  if (!book_->Muted()) sound_->Play(clip.name, volume);
}

platform::AudioVoice WindowAudio::Play(const platform::AudioClip& clip, float volume, bool loop) {
  // The synthesised clips are short: a looping voice sounds once and is then kept as silent book-keeping.
  if (!book_->Muted()) sound_->Play(clip.name, volume);
  return book_->Play(clip, volume, loop);
}

void WindowAudio::Stop(platform::AudioVoice voice) { book_->Stop(voice); }
void WindowAudio::SetVolume(platform::AudioVoice voice, float volume) { book_->SetVolume(voice, volume); }
bool WindowAudio::IsPlaying(platform::AudioVoice voice) const { return book_->IsPlaying(voice); }

void WindowAudio::SetListenerVolume(float volume) {
  book_->SetListenerVolume(volume);
  ApplyVolume();
}

float WindowAudio::ListenerVolume() const { return book_->ListenerVolume(); }

void WindowAudio::SetMuted(bool muted) {
  book_->SetMuted(muted);
  ApplyVolume();
}

bool WindowAudio::Muted() const { return book_->Muted(); }

void WindowAudio::ApplyVolume() { sound_->SetVolume(book_->Muted() ? 0.0f : book_->ListenerVolume()); }

}  // namespace app
