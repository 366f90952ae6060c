#pragma once

#include <string>

#include "render/Image.hpp"

namespace render_test {

// The PNG at `path` as RGBA rows from the top; an empty image when it cannot be read.
render::Image LoadPng(const std::string& path);

}  // namespace render_test
