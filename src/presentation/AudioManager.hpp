#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class AudioDevice;
class AudioSource;
}  // namespace platform

namespace game {

// The game's sound: the effects of the buttons, the throw and the catch, the level's fanfare and the
// win music, all through the engine's AudioDevice. Nothing starts while the player has switched sound
// off in the settings; stopping the music works either way.
//
// Effects play once at their own volume (the listener hears them wherever it is). The win music is a
// random clip of `winMusic`, looped on `musicSource` until StopWinMusic.
class AudioManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AudioManager";
  static void Describe(platform::FieldBuilder<AudioManager>& f);

  // --- Effects
  void Tap();          // a button
  void Block();        // shop buttons, a random unlock, a chest opening
  void CatchSnd();     // a catch or an interception
  void ThrowSnd();     // the disc leaves the hand
  void StagePassed();  // the final throw's victory

  // --- Music
  // Starts the win music `delayWinMusicTimer` seconds from now (a delayed call "StartWinMusic").
  void DelayedWinMusic();
  void StartWinMusic();
  // Cancels a pending start and stops the music.
  void StopWinMusic();
  // Music volume × `modifier`, kept within [0, 1]: the shops halve it while open.
  void ModifyVolumeMusicAndCrownSound(float modifier);
  // The listener's volume around a full-screen ad: 0, then 1 again.
  void AdStartSoundOff();
  void AdStopSoundOn();

  // A clip of `winMusic`, chosen at random.
  platform::AudioClip WinMusic() const;

  // The volumes the effects play at.
  static constexpr float kTapVolume = 0.6f;
  static constexpr float kBlockVolume = 0.5f;
  static constexpr float kCatchVolume = 0.4f;
  static constexpr float kThrowVolume = 0.3f;
  static constexpr float kStagePassedVolume = 0.5f;

  // --- Designer data
  platform::AudioClip tap{"tap"};
  platform::AudioClip catchSnd{"catch"};
  platform::AudioClip throwSnd{"throw"};
  platform::AudioClip blockSnd{"block"};
  platform::AudioClip stagePassed{"win"};
  float delayWinMusicTimer = 0.5f;
  std::vector<platform::AudioClip> winMusic{{"win_music"}};
  // Kept for the designers; no operation reads them.
  float crowdLoopVolumeStart = 0.2f;
  float crowdLoopVolumeEnd = 0.1f;
  platform::Ref<platform::AudioSource> musicSource;

 private:
  bool SoundOn() const;
  platform::AudioDevice* Device() const;
  void PlayOnce(const platform::AudioClip& clip, float volume);
};

}  // namespace game
