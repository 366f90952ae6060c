#pragma once

#include <glm/vec4.hpp>

namespace platform {

// A colour as (r, g, b, a), each usually in [0, 1]. Interpolate it with math::Lerp.
using Color = glm::vec4;

}  // namespace platform
