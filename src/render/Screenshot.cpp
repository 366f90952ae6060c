/*
 * Reads the renderer's pixels back and writes them as a four-channel PNG; the define makes
 * stb_image_write.h emit its function bodies here, so it must stay above that include.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "render/Screenshot.hpp"

#include <stb_image_write.h>

#include "render/Renderer.hpp"

namespace render {

Image Screenshot::Capture(const Renderer& renderer) {
  return renderer.ReadPixels();
}

bool Screenshot::WritePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<size_t>(image.width * image.height * 4)) {
    return false;
  }
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

}  // namespace render
