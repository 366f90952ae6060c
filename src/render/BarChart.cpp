/*
 * Draws a bar chart of rates from 0 to 1 into a new image, entirely on the CPU. DrawBarChart works
 * out the plot area and paints through Painter, which turns rectangles, lines and glyphs into
 * per-pixel coverage and blends them in. Later painting covers earlier, so the order is
 * background, title and grid, bars, curve, axes. Glyph shapes come from the font library as
 * distance fields and are kept for the life of one Painter.
 */
#include "render/BarChart.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "render/TextLayout.hpp"

namespace render {

namespace {

constexpr glm::u8vec4 kPaper{250, 250, 246, 255};
constexpr glm::u8vec4 kInk{40, 44, 52, 255};
constexpr glm::u8vec4 kGrid{214, 216, 222, 255};

// Painting into an image: filled rectangles and text, blended by coverage.
class Painter {
 public:
  Painter(Image& image, const FontLibrary& fonts) : image_(image), fonts_(fonts) {}

  // Every pixel the rectangle touches is filled whole, with no soft edge: y from 59.5 to 60.5
  // paints rows 59 and 60.
  void Fill(glm::vec2 min, glm::vec2 max, glm::u8vec4 color) {
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x))), x1 = std::min(image_.width, static_cast<int>(std::ceil(max.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y))), y1 = std::min(image_.height, static_cast<int>(std::ceil(max.y)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Blend(x, y, color, 1.0f);
  }

  // A line `width` pixels wide from `a` to `b`.
  void Line(glm::vec2 a, glm::vec2 b, float width, glm::u8vec4 color) {
    // Grows the box by the full width, which leaves room for the half width plus the soft edge.
    const glm::vec2 min = glm::min(a, b) - width, max = glm::max(a, b) + width;
    for (int y = std::max(0, static_cast<int>(min.y)); y < std::min(image_.height, static_cast<int>(max.y) + 1); ++y) {
      for (int x = std::max(0, static_cast<int>(min.x)); x < std::min(image_.width, static_cast<int>(max.x) + 1); ++x) {
        const glm::vec2 p(x + 0.5f, y + 0.5f), ab = b - a;
        // The nearest point of the segment, as a fraction from a to b. When both ends are equal
        // the division is avoided and t is 0, which makes the line a round dot.
        const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
        // For a width of 3, cover is full up to 1 pixel from the centre line and fades to nothing
        // at 2.
        const float coverage = std::clamp(width * 0.5f + 0.5f - glm::distance(p, a + ab * t), 0.0f, 1.0f);
        if (coverage > 0.0f) Blend(x, y, color, coverage);
      }
    }
  }

  // Text with its top-left at `at`, or centred on `at.x` when `centre`.
  void Text(std::string_view utf8, glm::vec2 at, float size, glm::u8vec4 color, bool centre = false) {
    const TextBlock block = LayoutText(fonts_, utf8, size, 0.0f, platform::UiAlign::Left);
    if (centre) at.x -= block.size.x * 0.5f;
    for (const GlyphQuad& quad : block.quads) Glyph(quad, at, color);
  }

 private:
  // Makes no bounds check of its own; Fill, Line and Glyph clip their loops to the image first.
  void Blend(int x, int y, glm::u8vec4 color, float coverage) {
    const glm::vec4 under(image_.At(x, y));
    const glm::vec4 over(color);
    const float a = coverage * over.a / 255.0f;
    // The colour moves towards `over` and the alpha towards 255 by the same share, so an opaque
    // image stays opaque.
    image_.Set(x, y, glm::u8vec4(glm::mix(under, glm::vec4(glm::vec3(over), 255.0f), a)));
  }

  // Bakes a glyph on first use only. The returned reference stays valid when more glyphs are
  // added, since unordered_map does not move its elements.
  const DistanceField& Field(GlyphKey key) {
    auto found = fields_.find(key);
    if (found == fields_.end()) found = fields_.emplace(key, fonts_.Bake(key)).first;
    return found->second;
  }

  // Samples the glyph's distance field across its quad: full cover inside the outline, a pixel's
  // soft edge across it.
  void Glyph(const GlyphQuad& quad, glm::vec2 at, glm::u8vec4 color) {
    const DistanceField& field = Field(quad.key);
    // A glyph with no outline to draw, such as a space, has an empty field, and Sample could not
    // clamp into it.
    if (field.width == 0 || field.height == 0) return;
    const glm::vec2 min = quad.min + at, max = quad.max + at;
    const float fieldPerPixel = static_cast<float>(field.width) / std::max(max.x - min.x, 1e-3f);
    // The change in field value across one image pixel. A field 32 wide drawn over 16 pixels has 2
    // samples per pixel, so the edge is twice kValuePerPixel.
    const float edge = FontLibrary::kValuePerPixel * fieldPerPixel;
    for (int y = std::max(0, static_cast<int>(min.y)); y < std::min(image_.height, static_cast<int>(std::ceil(max.y))); ++y) {
      for (int x = std::max(0, static_cast<int>(min.x)); x < std::min(image_.width, static_cast<int>(std::ceil(max.x))); ++x) {
        // Maps the pixel's centre to sample positions; the last half is taken off because samples
        // sit at their own centres. With a quad from 10 to 26 and a field 32 wide, x = 10 gives u
        // = 0.5.
        const float u = (x + 0.5f - min.x) / (max.x - min.x) * field.width - 0.5f;
        const float v = (y + 0.5f - min.y) / (max.y - min.y) * field.height - 0.5f;
        const float value = Sample(field, u, v);
        // A value on the outline gives half cover; half an edge further in gives full cover, and
        // half an edge out gives none.
        const float coverage = std::clamp((value - FontLibrary::kOnEdge) / edge + 0.5f, 0.0f, 1.0f);
        if (coverage > 0.0f) Blend(x, y, color, coverage);
      }
    }
  }

  // Bilinear blend of the four nearest samples. Positions beyond the border, such as u = -0.5,
  // repeat the border sample.
  static float Sample(const DistanceField& field, float u, float v) {
    auto at = [&](int x, int y) {
      x = std::clamp(x, 0, field.width - 1);
      y = std::clamp(y, 0, field.height - 1);
      return static_cast<float>(field.values[static_cast<size_t>(y) * static_cast<size_t>(field.width) + static_cast<size_t>(x)]);
    };
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float fx = u - x0, fy = v - y0;
    const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), fx);
    const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return glm::mix(top, bottom, fy);
  }

  // Both are borrowed: the image and the font library must outlive the painter.
  Image& image_;
  const FontLibrary& fonts_;
  std::unordered_map<GlyphKey, DistanceField, GlyphKeyHash> fields_;
};

// Red for a level nobody passes, through amber, to green for one everybody does.
glm::u8vec4 RateColor(double rate) {
  const glm::vec3 red(214, 69, 65), amber(240, 173, 58), green(76, 175, 80);
  const float t = static_cast<float>(rate);
  // Two straight blends that meet at amber: 0.25 lies midway between red and amber, 0.75 midway
  // between amber and green.
  const glm::vec3 c = t < 0.5f ? glm::mix(red, amber, t * 2.0f) : glm::mix(amber, green, (t - 0.5f) * 2.0f);
  return glm::u8vec4(glm::u8vec3(c), 255);
}

}  // namespace

Image DrawBarChart(const BarChart& chart, glm::ivec2 size, const FontLibrary& fonts) {
  Image image(size.x, size.y);
  Painter paint(image, fonts);
  paint.Fill({0, 0}, glm::vec2(size), kPaper);
  // Fixed margins for the percent labels, the title and the text below. An image of 594 by 400
  // leaves a plot from (70, 60) to (570, 330).
  const glm::vec2 plotMin(70.0f, 60.0f), plotMax(size.x - 24.0f, size.y - 70.0f);
  const float height = plotMax.y - plotMin.y;
  paint.Text(chart.title, {size.x * 0.5f, 16.0f}, 22.0f, kInk, true);
  for (int percent = 0; percent <= 100; percent += 25) {
    // Image y grows downwards, so a rate is subtracted from the bottom: with a plot 270 high
    // ending at 330, 50 % lies at 195.
    const float y = plotMax.y - height * percent / 100.0f;
    paint.Fill({plotMin.x, y - 0.5f}, {plotMax.x, y + 0.5f}, kGrid);
    paint.Text(std::to_string(percent) + " %", {plotMin.x - 56.0f, y - 9.0f}, 15.0f, kInk);
  }
  // A label without a value, or a value without a label, is left out. With no pairs the slot is 0
  // and only the frame, grid and texts are drawn.
  const size_t count = std::min(chart.labels.size(), chart.values.size());
  const float slot = count > 0 ? (plotMax.x - plotMin.x) / static_cast<float>(count) : 0.0f;
  std::vector<glm::vec2> curve;
  for (size_t i = 0; i < count; ++i) {
    const double value = std::clamp(chart.values[i], 0.0, 1.0);
    // Leaves 15 % of the slot free on each side: in a slot 100 wide starting at 70, the bar runs
    // from 85 to 155.
    const float left = plotMin.x + slot * i + slot * 0.15f, right = plotMin.x + slot * (i + 1) - slot * 0.15f;
    const float top = plotMax.y - height * static_cast<float>(value);
    // Keeps a bar at least 2 pixels high, so a rate of 0 still shows above the axis line painted
    // later. The curve uses the true top.
    paint.Fill({left, std::min(top, plotMax.y - 2.0f)}, {right, plotMax.y}, RateColor(value));
    paint.Text(chart.labels[i], {(left + right) * 0.5f, plotMax.y + 8.0f}, 15.0f, kInk, true);
    curve.push_back({(left + right) * 0.5f, top});
  }
  // The curve through the bars' tops, so the run of the difficulty reads at a glance.
  for (size_t i = 1; i < curve.size(); ++i) paint.Line(curve[i - 1], curve[i], 3.0f, kInk);
  // Equal ends make a dot 8 pixels across at each bar's top.
  for (const glm::vec2& point : curve) paint.Line(point, point, 8.0f, kInk);
  paint.Fill({plotMin.x - 1.0f, plotMin.y}, {plotMin.x + 1.0f, plotMax.y}, kInk);
  paint.Fill({plotMin.x, plotMax.y - 1.0f}, {plotMax.x, plotMax.y + 1.0f}, kInk);
  paint.Text(chart.axis, {(plotMin.x + plotMax.x) * 0.5f, plotMax.y + 34.0f}, 16.0f, kInk, true);
  return image;
}

}  // namespace render
