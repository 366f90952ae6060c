#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/RunLength.hpp"
#include "app/Usage.hpp"

namespace app {

// How the ad stand-in answers: a video is ready and rewards, no video is ready, or the player declines.
enum class AdsMode { Ready, None, Decline };

// One --set Component.field=JSON: a designer field to override after the scene is loaded.
struct FieldOverride {
  std::string component, field;
  nlohmann::json value;
};

// The program's command line, checked. Paths are taken as given; nothing is read or made here.
struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> assets, dataDir, script, screenshot;
  std::optional<std::filesystem::path> record;  // --record FILE: write the session as a script
  uint64_t seed = 1;
  bool seedGiven = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<int> autoplay;
  std::optional<std::string> trace;  // a path, or "-" for standard output
  std::vector<FieldOverride> sets;
  std::vector<std::pair<std::string, std::string>> remotes;  // --remote KEY=VALUE, in the order given
  // Not given: in the window the ad stand-in's panel plays each ad and the player may close it;
  // headless (and under a script) every video is watched at once, as with Ready.
  std::optional<AdsMode> ads;
  int width = 540, height = 960;  // --size WxH
  bool help = false;
};

// A command line that cannot be run; what() says which option and why, in one line.
struct OptionsError : std::runtime_error {
  using runtime_error::runtime_error;
};

// Parses the arguments after the program name. Every option takes "--opt VALUE" or "--opt=VALUE";
// --set and --remote may be repeated, any other option given twice is an error. "--help" or "-h"
// ends parsing at once with help set (options after it are not looked at). Touches no file.
// Throws OptionsError.
Options ParseOptions(std::span<const std::string_view> args);

// The same for main's argc/argv (argv[0], the program name, is skipped).
Options ParseOptions(int argc, const char* const* argv);

}  // namespace app
