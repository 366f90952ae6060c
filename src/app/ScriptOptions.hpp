#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.hpp"
#include "app/Script.hpp"

namespace app {

// The options a script may bring with it: those that shape the session it replays (the seed, the
// screen, designer fields, remote values, the ad stand-in). Options that name files or folders, or
// that run the bot, come only from the command line, so a script from elsewhere cannot make the
// program read or write anywhere else.
inline constexpr std::string_view kScriptOptionNames[] = {"--seed", "--size", "--set", "--remote", "--ads"};

// What is wrong with `option` after the options `earlier` of the same script: a name a script may not
// give, a value the command line would refuse, or a second value of an option taken once.
std::optional<std::string> CheckScriptOption(const ScriptOption& option,
                                             const std::vector<ScriptOption>& earlier);

// The command line's options with the script's under them: an option taken once comes from the
// command line when given there, else from the script; --set and --remote apply the script's first,
// then the command line's (so the command line has the last word). Throws OptionsError.
Options WithScriptOptions(std::span<const std::string_view> commandLine,
                          const std::vector<ScriptOption>& script);

// The option lines a recording of a session run with `options` starts with: its seed, screen,
// designer fields, remote values and ad stand-in (when it was given). Throws OptionsError for a value that a script line
// cannot hold (a line break).
std::vector<ScriptOption> OptionsToRecord(const Options& options);

}  // namespace app
