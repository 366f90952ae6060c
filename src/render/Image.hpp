/*
 * Holds a picture as one flat byte array, which At and Set index by the same row-major formula.
 */
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace render {

// An 8-bit RGBA picture, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

  glm::u8vec4 At(int x, int y) const {
    // Needs 0 <= x < width and 0 <= y < height. With width 10, pixel (3, 2) starts at byte (2 * 10
    // + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  void Set(int x, int y, glm::u8vec4 c) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    rgba[i] = c.r;
    rgba[i + 1] = c.g;
    rgba[i + 2] = c.b;
    rgba[i + 3] = c.a;
  }
};

}  // namespace render
