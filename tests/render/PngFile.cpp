/*
 * Decodes a PNG through stb_image, always asking for four channels. STB_IMAGE_IMPLEMENTATION may
 * be defined in only one source file of a program, or linking fails.
 */
#include "PngFile.hpp"

#include <algorithm>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace render_test {

render::Image LoadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  render::Image image;
  if (data == nullptr) return image;
  image = render::Image(w, h);
  std::copy_n(data, image.rgba.size(), image.rgba.begin());
  stbi_image_free(data);
  return image;
}

}  // namespace render_test
