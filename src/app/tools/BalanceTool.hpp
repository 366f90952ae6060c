#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/LevelTrial.hpp"

namespace app {

// One template's figures over its trials.
struct TemplateBalance {
  LevelTemplate level;
  int trials = 0;
  int passed = 0;  // first tries passed
  double meanThrows = 0, meanNearMisses = 0, meanHammers = 0, meanSeconds = 0;
  double PassRate() const { return trials > 0 ? static_cast<double>(passed) / trials : 0.0; }
};

// A chart of one value from 0 to 1 per label, written as a PNG; false when it cannot be written.
using ChartWriter = std::function<bool(const std::string& title, const std::vector<std::string>& labels,
                                       const std::vector<double>& values, const std::filesystem::path& png)>;

// The difficulty report: every level template of the data folder played `trials` times by the bot
// from fixed seeds (1 to N) on fresh data folders, each a first try of its level.
class BalanceTool {
 public:
  struct Settings {
    std::filesystem::path assets;
    int trials = 5;
    std::filesystem::path csv = "balance.csv";
    std::optional<std::filesystem::path> plot;
  };

  // `throwline --balance N [--assets DIR] [--csv FILE] [--plot FILE.png]`; nullopt and a message in
  // `error` when the arguments are wrong.
  static std::optional<Settings> Parse(std::span<const std::string_view> args, const std::filesystem::path& assets,
                                       std::string& error);

  // The level templates of the data folder, in the order the level numbers play them.
  static std::vector<LevelTemplate> Templates(const std::filesystem::path& assets);
  static TemplateBalance Measure(const std::filesystem::path& assets, const LevelTemplate& level, int trials);

  static void PrintTable(const std::vector<TemplateBalance>& rows, std::ostream& out);
  static void WriteCsv(const std::vector<TemplateBalance>& rows, std::ostream& out);

  // Runs the whole report: the table on `out`, the CSV and the chart (through `chart`) as asked.
  static int Run(const Settings& settings, std::ostream& out, std::ostream& err, const ChartWriter& chart);
};

}  // namespace app
