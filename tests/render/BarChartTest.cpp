// The tools' bar chart: bars as tall as their values, coloured from red to green, on the paper.

#include <gtest/gtest.h>

#include "render/BarChart.hpp"
#include "render/FontLibrary.hpp"

namespace {

TEST(BarChart, EachBarIsAsTallAsItsValueAndColouredByIt) {
  render::FontLibrary fonts;
  for (const auto& path : render::FontLibrary::DefaultFontPaths()) fonts.AddFont(path);
  const render::BarChart chart{"Pass rate", "level", {"1", "2", "3", "4"}, {0.0, 0.25, 1.0, 1.7}};
  const render::Image image = render::DrawBarChart(chart, {800, 450}, fonts);
  ASSERT_EQ(image.width, 800);
  // The plot spans x 70..776 and y 60..380; four slots of 176.5 px.
  auto column = [](int bar) { return static_cast<int>(70 + 176.5 * bar + 176.5 * 0.3); };
  const int bottom = 370, quarter = 380 - 80 - 10, top = 70;
  const glm::u8vec4 paper = image.At(column(0), top);
  EXPECT_EQ(image.At(column(0), bottom), paper) << "a bar of 0 is no bar";
  const glm::u8vec4 low = image.At(column(1), bottom), high = image.At(column(2), bottom);
  EXPECT_GT(low.r, low.g) << "a quarter passed is towards red";
  EXPECT_GT(high.g, high.r) << "all passed is green";
  EXPECT_EQ(image.At(column(1), quarter - 20), paper) << "the quarter bar ends at a quarter";
  EXPECT_EQ(image.At(column(2), top), high) << "the full bar reaches the top";
  EXPECT_EQ(image.At(column(3), top), image.At(column(2), top)) << "values past 1 are drawn as 1";
}

}  // namespace
