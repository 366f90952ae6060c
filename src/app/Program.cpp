/*
 * Chooses what a command line runs and turns the outcome into an exit code. The balance and
 * data-check tools are picked out first; otherwise the options are parsed, merged with those of a
 * script file, and used to assemble the game, which plays in the window or headless. A command
 * line or script that cannot be used gives 2, an exception during assembly or play gives 1, and
 * otherwise the tool's or driver's own result is returned.
 */
#include "app/Program.hpp"

#include <iostream>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameAssembly.hpp"
#include "app/HeadlessDriver.hpp"
#include "app/Options.hpp"
#include "app/Script.hpp"
#include "app/ScriptOptions.hpp"
#include "app/autoplay/AutoplayBot.hpp"
#include "app/tools/DataCheck.hpp"
#include "platform/data/DataError.hpp"

namespace app {

namespace {

int UsageError(const std::string& message) {
  std::cerr << "throwline: " << message << "\n\n" << UsageText();
  return 2;
}

// Searches all the arguments for a tool's exact name before ParseOptions runs, which would refuse
// these names as unknown.
bool Asks(int argc, char** argv, std::string_view tool) {
  for (int i = 1; i < argc; ++i)
    if (tool == argv[i]) return true;
  return false;
}

int RunBalance(int argc, char** argv, const ChartWriter& chart) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  auto settings = BalanceTool::Parse(args, DefaultAssetsFolder(), error);
  if (!settings) {
    std::cerr << "throwline: " << error << "\n";
    return 2;
  }
  // Bad arguments were answered with 2 above; a failure while the tool works gives 1.
  try {
    return BalanceTool::Run(*settings, std::cout, std::cerr, chart);
  } catch (const std::exception& e) {
    std::cerr << "throwline: " << e.what() << "\n";
    return 1;
  }
}

// `--check-data [DIR]`: the folder given, or the game's own.
int RunCheckData(int argc, char** argv) {
  // Asks found the option somewhere, so argv[1] exists, but it must also come first: "--headless
  // --check-data" is refused.
  if (argc > 3 || std::string_view(argv[1]) != "--check-data") {
    std::cerr << "throwline: --check-data [DIR] takes no other option\n";
    return 2;
  }
  return RunDataCheck(argc == 3 ? std::filesystem::path(argv[2]) : DefaultAssetsFolder(), std::cout);
}

}  // namespace

int RunProgram(int argc, char** argv, const WindowRunner& window, const ChartWriter& chart) {
  if (Asks(argc, argv, "--balance")) return RunBalance(argc, argv, chart);
  if (Asks(argc, argv, "--check-data")) return RunCheckData(argc, argv);
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const OptionsError& e) {
    return UsageError(e.what());
  }
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  std::vector<ScriptCommand> script;
  if (options.script) {
    try {
      ScriptFile file = LoadScriptFile(*options.script);
      // The script's options (a recording's seed and settings) under the command line's.
      if (!file.options.empty()) {
        // The command line is handed over again so that it can be laid over the script's options,
        // and the result replaces the first parse.
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        options = WithScriptOptions(args, file.options);
      }
      script = std::move(file.commands);
    } catch (const ScriptError& e) {
      std::cerr << "throwline: " << e.what() << "\n";
      return 2;
    } catch (const OptionsError& e) {
      return UsageError(e.what());
    }
  }
  if (options.screenshot && !window) return UsageError("--screenshot: this build has no window");
  // A build without the window front end always runs as --headless does.
  if (!window) options.headless = true;
  try {
    GameAssembly game(options);
    std::unique_ptr<AutoplayBot> bot;
    FrameHook hook;
    if (options.autoplay) {
      std::ostream& progress = game.TraceOnStdout() ? std::cerr : std::cout;
      bot = std::make_unique<AutoplayBot>(game.GetEngine(), *options.autoplay, options.seed, progress);
      // Refers to the local `bot`, which outlives both drivers. Without --autoplay the hook stays
      // empty, and HeadlessDriver tests for that.
      hook = [&bot] { return bot->BeforeFrame(); };
    }
    if (!options.headless && window) {
      try {
        // The script is not moved here, because the headless driver below still needs it if the
        // window cannot open.
        return window(game, script, hook);
      } catch (const platform::DataError&) {
        throw;  // broken data found during play, not a missing window
      } catch (const std::runtime_error& e) {
        // Headless play cannot take the screenshot, so the error goes on to the outer handlers
        // instead of falling back.
        if (options.screenshot) throw;
        std::cerr << "throwline: no window (" << e.what() << "); playing headless\n";
      }
    }
    HeadlessDriver driver(game, std::move(script));
    driver.SetFrameHook(hook);
    return driver.Run();
  } catch (const OptionsError& e) {
    // Reached when a value parsed well but could not be used in assembly, such as a missing data
    // folder.
    return UsageError(e.what());
  } catch (const platform::DataError& e) {
    std::cerr << "throwline: broken game data: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "throwline: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
