#pragma once

#include <string>

#include "render/Image.hpp"

namespace render {

class Renderer;

// Reading back what was drawn and keeping it as a PNG file.
class Screenshot {
 public:
  // The renderer's last picture.
  static Image Capture(const Renderer& renderer);
  // False when the file cannot be written or the image is empty.
  static bool WritePng(const Image& image, const std::string& path);
  static bool Save(const Renderer& renderer, const std::string& path) {
    return WritePng(Capture(renderer), path);
  }
};

}  // namespace render
