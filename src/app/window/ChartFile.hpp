#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Writes the tools' bar chart (values from 0 to 1 per label) as a PNG, drawn with the game's fonts.
bool WriteChartPng(const std::string& title, const std::vector<std::string>& labels,
                   const std::vector<double>& values, const std::filesystem::path& png);

}  // namespace app
