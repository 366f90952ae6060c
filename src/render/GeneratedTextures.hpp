#pragma once

// The textures that materials name, made in code. All are white or grey (materials colour them) and
// tile seamlessly.

#include <string>
#include <vector>

#include "render/Image.hpp"

namespace render {

struct NamedImage {
  std::string name;
  Image image;
};

// "white" first, then "dashes", "dots", "stripes", "grass", "checker", "disc", "soft", "ring".
std::vector<NamedImage> GenerateTextures();

}  // namespace render
