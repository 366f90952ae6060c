#include "render/GeneratedTextures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

namespace render {
namespace {

// Greyscale value and alpha for a texel centre at (u, v) in [0, 1).
using Texel = std::function<glm::vec2(float u, float v)>;

Image Make(int width, int height, const Texel& texel) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const glm::vec2 c = texel((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
      const auto grey = static_cast<std::uint8_t>(std::clamp(c.x, 0.0f, 1.0f) * 255.0f + 0.5f);
      const auto alpha = static_cast<std::uint8_t>(std::clamp(c.y, 0.0f, 1.0f) * 255.0f + 0.5f);
      image.Set(x, y, {grey, grey, grey, alpha});
    }
  }
  return image;
}

// 1 inside, 0 outside, with a soft edge `feather` wide around distance 0 of a signed distance.
float Coverage(float signedDistance, float feather) {
  return std::clamp(0.5f - signedDistance / feather, 0.0f, 1.0f);
}

// Hash noise on a grid that wraps every `period` cells.
float Lattice(int x, int y, int period) {
  auto h = static_cast<std::uint32_t>(((x % period) + period) % period) * 73856093u ^
           static_cast<std::uint32_t>(((y % period) + period) % period) * 19349663u;
  h = (h ^ (h >> 13)) * 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float ValueNoise(float u, float v, int period) {
  const float x = u * static_cast<float>(period);
  const float y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  const float sx = fx * fx * (3.0f - 2.0f * fx);
  const float sy = fy * fy * (3.0f - 2.0f * fy);
  const float top = Lattice(x0, y0, period) + (Lattice(x0 + 1, y0, period) - Lattice(x0, y0, period)) * sx;
  const float bottom =
      Lattice(x0, y0 + 1, period) + (Lattice(x0 + 1, y0 + 1, period) - Lattice(x0, y0 + 1, period)) * sx;
  return top + (bottom - top) * sy;
}

glm::vec2 Dash(float u, float v) {
  // A rounded dash from u 0.1 to 0.7 of the tile, 0.44 of the ribbon's width thick.
  const float radius = 0.22f;
  const float along = std::max({0.1f + radius - u, 0.0f, u - (0.7f - radius)});
  const float distance = std::hypot(along, v - 0.5f) - radius;
  return {1.0f, Coverage(distance, 0.04f)};
}

glm::vec2 Dot(float u, float v) {
  const float distance = std::hypot(u - 0.5f, v - 0.5f) - 0.32f;
  return {1.0f, Coverage(distance, 0.04f)};
}

glm::vec2 Stripes(float u, float) {
  // Two bands with a soft seam, as a mown lawn shows them.
  const float band = 0.5f + 0.5f * std::tanh(std::sin(u * 6.2831853f) * 12.0f);
  return {0.9f + 0.1f * band, 1.0f};
}

glm::vec2 Grass(float u, float v) {
  const float n = 0.55f * ValueNoise(u, v, 16) + 0.3f * ValueNoise(u, v, 32) + 0.15f * ValueNoise(u, v, 64);
  return {0.88f + 0.12f * n, 1.0f};
}

glm::vec2 Checker(float u, float v) {
  const bool odd = (u < 0.5f) != (v < 0.5f);
  return {odd ? 0.82f : 1.0f, 1.0f};
}

glm::vec2 DiscRings(float, float v) {
  // Across the disc's profile (v 0 at the centre of the top): a bright centre, a ring, a rim band.
  float shade = 1.0f;
  if (v > 0.08f && v < 0.13f) shade = 0.72f;
  if (v > 0.2f && v < 0.3f) shade = 0.82f;
  if (v > 0.3f && v < 0.46f) shade = 0.9f;
  return {shade, 1.0f};
}

glm::vec2 Soft(float u, float v) {
  const float r = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
  return {1.0f, std::clamp(std::exp(-r * r * 4.0f) - 0.02f, 0.0f, 1.0f)};
}

glm::vec2 Ring(float u, float v) {
  const float r = std::hypot(u - 0.5f, v - 0.5f);
  return {1.0f, Coverage(std::abs(r - 0.38f) - 0.06f, 0.03f)};
}

}  // namespace

std::vector<NamedImage> GenerateTextures() {
  std::vector<NamedImage> textures;
  Image white(1, 1);
  white.Set(0, 0, {255, 255, 255, 255});
  textures.push_back({"white", std::move(white)});
  textures.push_back({"dashes", Make(128, 32, Dash)});
  textures.push_back({"dots", Make(64, 64, Dot)});
  textures.push_back({"stripes", Make(64, 4, Stripes)});
  textures.push_back({"grass", Make(128, 128, Grass)});
  textures.push_back({"checker", Make(64, 64, Checker)});
  textures.push_back({"disc", Make(4, 128, DiscRings)});
  textures.push_back({"soft", Make(64, 64, Soft)});
  textures.push_back({"ring", Make(64, 64, Ring)});
  return textures;
}

}  // namespace render
