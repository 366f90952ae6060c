#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "render/FontLibrary.hpp"
#include "render/Image.hpp"

namespace render {

// A bar chart of values from 0 to 1 (shown as per cent), one bar per label, drawn on the CPU with the
// game's fonts: the tools' charts need no window.
struct BarChart {
  std::string title;
  std::string axis;  // what the labels are, under them
  std::vector<std::string> labels;
  std::vector<double> values;  // clamped to [0, 1]
};

Image DrawBarChart(const BarChart& chart, glm::ivec2 size, const FontLibrary& fonts);

}  // namespace render
