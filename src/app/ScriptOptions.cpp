/*
 * Moves program options between scripts, the command line and recordings. A script's option is
 * rebuilt as a "--name=VALUE" argument and handed to ParseOptions, so both sources meet the same
 * parser: CheckScriptOption does this for one option to find its fault, and WithScriptOptions for
 * the merged list. OptionsToRecord goes the other way, from parsed Options back to option lines.
 */
#include "app/ScriptOptions.hpp"

#include <algorithm>
#include <set>

namespace app {
namespace {

bool Repeatable(std::string_view name) {
  return name == "--set" || name == "--remote";
}

std::string AsArgument(const ScriptOption& option) {
  return option.name + "=" + option.value;
}

// The option names given on a command line (each "--name" or "--name=VALUE"; values never start
// with "--").
std::set<std::string, std::less<>> GivenNames(std::span<const std::string_view> commandLine) {
  std::set<std::string, std::less<>> names;
  for (std::string_view arg : commandLine) {
    // Without "=" find gives npos and substr keeps the whole argument, so "--seed" and "--seed=7"
    // both yield "--seed".
    if (arg.starts_with("--")) names.emplace(arg.substr(0, arg.find('=')));
  }
  return names;
}

std::string_view AdsName(AdsMode mode) {
  switch (mode) {
    case AdsMode::None:
      return "none";
    case AdsMode::Decline:
      return "decline";
    case AdsMode::Ready:
      break;
  }
  return "ready";
}

// A line break would end the option line early and leave the rest of the value to be read as a
// line of its own, so it is refused before the option is added.
void Add(std::vector<ScriptOption>& out, std::string name, std::string value) {
  if (value.find_first_of("\r\n") != std::string::npos)
    throw OptionsError("--record: the value of " + name + " holds a line break, which a script cannot");
  out.push_back({std::move(name), std::move(value), 0});
}

}  // namespace

std::optional<std::string> CheckScriptOption(const ScriptOption& option,
                                             const std::vector<ScriptOption>& earlier) {
  if (std::find(std::begin(kScriptOptionNames), std::end(kScriptOptionNames), option.name) ==
      std::end(kScriptOptionNames)) {
    return "a script may give --seed, --size, --set, --remote and --ads, not '" + option.name + "'";
  }
  if (option.value.empty()) return "option " + option.name + " needs a value";
  const bool again = std::any_of(earlier.begin(), earlier.end(),
                                 [&](const ScriptOption& e) { return e.name == option.name; });
  if (again && !Repeatable(option.name)) return "option " + option.name + " is given twice";
  const std::string argument = AsArgument(option);
  const std::string_view args[] = {argument};
  try {
    // Parsed alone and only for its exception; the resulting Options are dropped.
    ParseOptions(std::span<const std::string_view>(args));
  } catch (const OptionsError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

Options WithScriptOptions(std::span<const std::string_view> commandLine,
                          const std::vector<ScriptOption>& script) {
  const auto given = GivenNames(commandLine);
  std::vector<std::string> fromScript;
  for (const ScriptOption& option : script) {
    // With "--seed 5" on the command line, a script's --seed is left out, while its --set lines
    // stay because both sources may add to them.
    if (Repeatable(option.name) || !given.contains(option.name)) fromScript.push_back(AsArgument(option));
  }
  // These views point into the strings of fromScript, which must stay alive and unchanged until
  // ParseOptions returns.
  std::vector<std::string_view> args(fromScript.begin(), fromScript.end());
  args.insert(args.end(), commandLine.begin(), commandLine.end());
  return ParseOptions(std::span<const std::string_view>(args));
}

std::vector<ScriptOption> OptionsToRecord(const Options& options) {
  std::vector<ScriptOption> out;
  Add(out, "--seed", std::to_string(options.seed));
  Add(out, "--size", std::to_string(options.width) + "x" + std::to_string(options.height));
  if (options.ads) Add(out, "--ads", std::string(AdsName(*options.ads)));
  for (const FieldOverride& set : options.sets)
    Add(out, "--set", set.component + "." + set.field + "=" + set.value.dump());
  for (const auto& [key, value] : options.remotes) Add(out, "--remote", key + "=" + value);
  return out;
}

}  // namespace app
