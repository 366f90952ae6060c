#pragma once

// The game's sound effects, synthesised in code (no sound files): every call gives the same samples.

#include <string>
#include <vector>

#include "render/SoundClip.hpp"

namespace render {

// Win is the final throw's fanfare; the two music tunes loop under the level-won screens.
enum class SoundEffect { Throw, Catch, Block, Tap, Win, WinMusic, WinMusicTwo };

SoundClip SynthesizeEffect(SoundEffect effect, int sampleRate = 44100);

// The name each effect is played by: "throw", "catch", "block", "tap", "win", "win_music",
// "win_music_2".
const char* EffectName(SoundEffect effect);
std::vector<SoundEffect> AllEffects();

}  // namespace render
