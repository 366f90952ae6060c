/*
 * Turns bot playthroughs of the level templates into a difficulty report. Parse builds the
 * Settings that Run needs. Run asks Templates for the list of levels, has Measure sum up the
 * PlayTrial results of each into one row, and gives the finished rows to the table, the CSV and,
 * if asked for, the chart. No state is kept between calls, and the trials are all over before the
 * first row is printed.
 */
#include "app/tools/BalanceTool.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "app/GameAssembly.hpp"
#include "core/GameData.hpp"
#include "platform/scene/Scene.hpp"

namespace app {

namespace {

// The whole text must be the number: "12x" stops at the x, so end falls short of the text's end
// and it is refused. A number too large for int comes back as an error code, and 0 or 10001 fails
// the range test.
std::optional<int> PositiveCount(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 10000) return std::nullopt;
  return value;
}

// The scene's tuning, read from a scene built on an empty data folder.
game::GameTuning ReadTuning(const std::filesystem::path& assets) {
  std::error_code error;
  // The process id in the name keeps two runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path(error) / ("throwline-balance-scene-" + std::to_string(::getpid()));
  // A folder left behind under the same process id would otherwise bring its old data into this
  // scene.
  std::filesystem::remove_all(folder, error);
  game::GameTuning tuning;
  {
    // The inner block ends the game's life before its data folder is removed below.
    Options options;
    options.headless = true;
    options.assets = assets;
    options.dataDir = folder;
    GameAssembly game(options);
    game.FinishLoading();
    // The tuning is copied out because the scene that holds it goes away with the block. Without a
    // GameData in the scene the default tuning is returned.
    if (auto* data = game.GetEngine().GetScene().Instance<game::GameData>()) tuning = data->tuning;
  }
  std::filesystem::remove_all(folder, error);
  return tuning;
}

// The cast comes before the division, so 7 throws in 2 trials give 3.5 and not 3. No trials give 0
// instead of a division by zero.
double Mean(long long total, int count) { return count > 0 ? static_cast<double>(total) / count : 0.0; }

}  // namespace

std::optional<BalanceTool::Settings> BalanceTool::Parse(std::span<const std::string_view> args,
                                                        const std::filesystem::path& assets, std::string& error) {
  Settings settings;
  settings.assets = assets;
  bool counted = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // A closing --balance without a number leaves the loop, so that with no count read before, the
    // message below says what is missing instead of calling the option unexpected.
    if (arg == "--balance" && !hasValue) {
      break;
    } else if (arg == "--balance" && !counted) {
      // The index moves on to the value here, so args[i] in the message is the refused text, not
      // the option.
      auto count = PositiveCount(args[++i]);
      if (!count) {
        error = "--balance: needs a number of trials from 1 to 10000, not '" + std::string(args[i]) + "'";
        return std::nullopt;
      }
      settings.trials = *count;
      counted = true;
    } else if (arg == "--assets" && hasValue) {
      settings.assets = std::string(args[++i]);
    } else if (arg == "--csv" && hasValue) {
      settings.csv = std::string(args[++i]);
    } else if (arg == "--plot" && hasValue) {
      settings.plot = std::string(args[++i]);
    } else {
      // Besides unknown words, this takes an option whose value is missing and a second --balance
      // that has a value.
      error = "--balance: unexpected '" + std::string(arg) + "' (usage: --balance N [--assets DIR] [--csv FILE]" +
              " [--plot FILE.png])";
      return std::nullopt;
    }
  }
  if (!counted) {
    error = "--balance: needs a number of trials";
    return std::nullopt;
  }
  return settings;
}

std::vector<LevelTemplate> BalanceTool::Templates(const std::filesystem::path& assets) {
  const game::GameTuning tuning = ReadTuning(assets);
  std::vector<LevelTemplate> out;
  // An empty reference gives no row, but the levels after it keep their numbers, since these are
  // worked out from the position in the list and not from the rows added so far.
  auto add = [&](const platform::TemplateRef& ref, int level) {
    if (ref) out.push_back({ref.File(), level, level >= tuning.startScoringFromLevel});
  };
  // Plain levels up to the cap play the easy templates in turn, the levels after it the others.
  const int easy = std::min<int>(tuning.easyLevelsCap, static_cast<int>(tuning.easyLevelPrefabs.size()));
  for (int i = 0; i < easy; ++i) add(tuning.easyLevelPrefabs[static_cast<size_t>(i)], i + 1);
  for (size_t i = 0; i < tuning.levelPrefabs.size(); ++i)
    add(tuning.levelPrefabs[i], tuning.easyLevelsCap + 1 + static_cast<int>(i));
  return out;
}

TemplateBalance BalanceTool::Measure(const std::filesystem::path& assets, const LevelTemplate& level, int trials) {
  TemplateBalance row;
  row.level = level;
  long long throws = 0, nearMisses = 0, hammers = 0;
  double seconds = 0;
  // Every template meets the same seeds, so rows can be compared with each other and a run can be
  // repeated.
  for (int seed = 1; seed <= trials; ++seed) {
    const TrialResult trial = PlayTrial(assets, level, static_cast<std::uint64_t>(seed));
    ++row.trials;
    // A passed trial adds 1 and a failed one 0.
    row.passed += trial.passed;
    throws += trial.throws;
    nearMisses += trial.nearMisses;
    hammers += trial.hammers;
    seconds += trial.seconds;
  }
  row.meanThrows = Mean(throws, row.trials);
  row.meanNearMisses = Mean(nearMisses, row.trials);
  row.meanHammers = Mean(hammers, row.trials);
  row.meanSeconds = row.trials > 0 ? seconds / row.trials : 0.0;
  return row;
}

void BalanceTool::PrintTable(const std::vector<TemplateBalance>& rows, std::ostream& out) {
  out << std::left << std::setw(26) << "template" << std::right << std::setw(6) << "level" << std::setw(9)
      << "passed" << std::setw(9) << "throws" << std::setw(13) << "near misses" << std::setw(9) << "hammers"
      << std::setw(10) << "seconds" << "\n";
  out << std::fixed;
  for (const TemplateBalance& r : rows) {
    // The percentage is put together in a stream of its own, so that number and sign fill one
    // column together and its precision of 0 stays off the table's stream. 3 passes in 5 trials
    // give "60 %".
    std::ostringstream passed;
    passed << std::fixed << std::setprecision(0) << r.PassRate() * 100.0 << " %";
    // The widths are minimums: a file name longer than 26 characters is printed whole and pushes
    // its row to the right.
    out << std::left << std::setw(26) << r.level.file << std::right << std::setw(6) << r.level.level
        << std::setw(9) << passed.str() << std::setprecision(1) << std::setw(9) << r.meanThrows << std::setw(13)
        << r.meanNearMisses << std::setw(9) << r.meanHammers << std::setw(10) << r.meanSeconds << "\n";
  }
  out.unsetf(std::ios::fixed);
}

void BalanceTool::WriteCsv(const std::vector<TemplateBalance>& rows, std::ostream& out) {
  out << "template,level,scoring,trials,first_try_pass_rate,mean_throws,mean_near_misses,mean_hammers,"
         "mean_seconds\n";
  for (const TemplateBalance& r : rows) {
    // The pass rate stays a fraction here, 0.6 where the table shows 60 %, and scoring is written
    // as 1 or 0.
    out << r.level.file << ',' << r.level.level << ',' << (r.level.scoring ? 1 : 0) << ',' << r.trials << ','
        << r.PassRate() << ',' << r.meanThrows << ',' << r.meanNearMisses << ',' << r.meanHammers << ','
        << r.meanSeconds << '\n';
  }
}

int BalanceTool::Run(const Settings& settings, std::ostream& out, std::ostream& err, const ChartWriter& chart) {
  // Checked before the first trial, so that a long run does not end without its chart. This
  // returns 2, a file that cannot be written returns 1.
  if (settings.plot && !chart) {
    err << "throwline: --plot: this build draws no charts (it has no window front end)\n";
    return 2;
  }
  std::vector<TemplateBalance> rows;
  for (const LevelTemplate& level : Templates(settings.assets)) {
    rows.push_back(Measure(settings.assets, level, settings.trials));
    // Progress goes to the error stream, which keeps the report on `out` free of it.
    err << "balance: " << level.file << " done\n";
  }
  PrintTable(rows, out);
  std::ofstream csv(settings.csv);
  WriteCsv(rows, csv);
  // A failed open leaves the stream in its failed state through the writes, so this one test
  // covers both.
  if (!csv) {
    err << "throwline: --csv: cannot write " << settings.csv.string() << "\n";
    return 1;
  }
  out << "written " << settings.csv.string() << "\n";
  if (settings.plot) {
    std::vector<std::string> labels;
    std::vector<double> values;
    for (const TemplateBalance& r : rows) {
      // Label and value are added together, as the chart pairs them by position.
      labels.push_back(std::to_string(r.level.level));
      values.push_back(r.PassRate());
    }
    const std::string title = "First-try pass rate per level (" + std::to_string(settings.trials) +
                              (settings.trials == 1 ? " try each)" : " tries each)");
    if (!chart(title, labels, values, *settings.plot)) {
      err << "throwline: --plot: cannot write " << settings.plot->string() << "\n";
      return 1;
    }
    out << "written " << settings.plot->string() << "\n";
  }
  return 0;
}

}  // namespace app
