#pragma once

// The game's sound effects, synthesised in code (no sound files): every call gives the same samples.

#include <string>
#include <vector>

#include "render/SoundClip.hpp"

namespace render {

enum class SoundEffect { Throw, Catch, Block, Tap, Win };

SoundClip SynthesizeEffect(SoundEffect effect, int sampleRate = 44100);

// The name each effect is played by: "throw", "catch", "block", "tap", "win".
const char* EffectName(SoundEffect effect);
std::vector<SoundEffect> AllEffects();

}  // namespace render
