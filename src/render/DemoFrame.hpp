#pragma once

#include "platform/render/RenderFrame.hpp"

namespace render {

// A sunny field for trying the renderer out: grass, white lines, five team figures in a row up +z
// (the first one aiming with the disc), two defenders, the aim line, a little scenery and a phone
// UI (level bar, money, score flags, a button and a hint in English and Chinese).
platform::RenderFrame DemoFrame(float time = 0.0f);

}  // namespace render
