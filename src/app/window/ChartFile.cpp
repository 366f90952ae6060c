/*
 * Draws the chart as a 960 by 540 picture and saves it, with false for a failed write.
 */
#include "app/window/ChartFile.hpp"

#include "render/BarChart.hpp"
#include "render/FontLibrary.hpp"
#include "render/Screenshot.hpp"

namespace app {

bool WriteChartPng(const std::string& title, const std::vector<std::string>& labels,
                   const std::vector<double>& values, const std::filesystem::path& png) {
  render::FontLibrary fonts;
  for (const std::string& path : render::FontLibrary::DefaultFontPaths()) fonts.AddFont(path);
  // One font is enough; with none, the function returns before `png` is touched.
  if (fonts.FontCount() == 0) return false;
  render::BarChart chart{title, "level", labels, values};
  return render::Screenshot::WritePng(render::DrawBarChart(chart, {960, 540}, fonts), png.string());
}

}  // namespace app
