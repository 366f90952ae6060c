#pragma once

#include "platform/engine/Engine.hpp"

namespace platform {

// The time a headless frame advances, the step these tests move time by.
inline constexpr double kFrame = Engine::kHeadlessFrameSeconds;

}  // namespace platform
