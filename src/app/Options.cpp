/*
 * Turns the command line into a checked Options value or throws an OptionsError naming the option
 * at fault. ParseOptions walks the arguments once, looks each name up in the kOptions table, takes
 * its value if it needs one and hands that to the row's setter, which converts and stores it.
 * Rules that involve two options wait until the walk is over, so the order of the arguments does
 * not matter to them. A failure leaves by exception, so a half-filled Options never reaches the
 * caller.
 */
#include "app/Options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "app/Quoted.hpp"

namespace app {
namespace {

// Does not return, so the code after a failed check can rely on what was checked. The message
// reads like "--frames: needs a value".
[[noreturn]] void Fail(std::string_view option, std::string_view what) {
  throw OptionsError(std::string(option) + ": " + std::string(what));
}

// A whole number written as plain digits (no sign, no spaces), within T's range.
template <typename T>
T ParseWhole(std::string_view option, std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // Checked ahead of from_chars, which would accept a leading minus for a signed type and stop
  // quietly at the first character that is not a digit.
  const bool digitsOnly =
      !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digitsOnly) Fail(option, "needs a whole number of 0 or more, not " + Quoted(text));
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // A text of digits alone can still overflow T: 3000000000 fits int64_t but not a 32-bit int.
  if (ec == std::errc::result_out_of_range) Fail(option, Quoted(text) + " is too large");
  if (ec != std::errc() || ptr != end) Fail(option, "needs a whole number of 0 or more, not " + Quoted(text));
  return value;
}

int64_t ParseFrames(std::string_view option, std::string_view text) {
  const auto frames = ParseWhole<int64_t>(option, text);
  // The limit itself is allowed; only a larger count fails.
  if (frames > kMaxFrames)
    Fail(option, Quoted(text) + " is more than " + std::to_string(kMaxFrames) + " frames");
  return frames;
}

double ParseSeconds(std::string_view option, std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan", which isfinite turns away, and signbit catches "-0" as
  // well as the negative numbers. An exponent is fine: "1e3" is 1000 seconds.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || std::signbit(value)) {
    Fail(option, "needs a number of seconds of 0 or more, not " + Quoted(text));
  }
  if (value > kMaxSeconds) {
    Fail(option, Quoted(text) + " is more than the longest run (" + std::to_string(kMaxFrames) + " frames)");
  }
  return value;
}

// Accepts ASCII letters, digits and underscores whatever the locale, with no digit in front. The
// empty test comes first because front() needs a character.
bool IsIdentifier(std::string_view text) {
  auto isStart = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  auto isRest = [&](char c) { return isStart(c) || (c >= '0' && c <= '9'); };
  return !text.empty() && isStart(text.front()) && std::all_of(text.begin() + 1, text.end(), isRest);
}

void SetSize(Options& o, std::string_view option, std::string_view text) {
  // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
  // height, which fails.
  const size_t x = text.find('x');
  const std::string bad = "needs WIDTHxHEIGHT with each from 1 to 8192, not " + Quoted(text);
  if (x == std::string_view::npos) Fail(option, bad);
  auto side = [&](std::string_view part) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Comparing ptr with the end refuses trailing characters, as in "960px", where from_chars
    // would be content with 960.
    if (part.empty() || part.front() == '-' || ec != std::errc() || ptr != part.data() + part.size() ||
        value < 1 || value > 8192) {
      Fail(option, bad);
    }
    return value;
  };
  o.width = side(text.substr(0, x));
  o.height = side(text.substr(x + 1));
}

void SetAds(Options& o, std::string_view option, std::string_view text) {
  if (text == "ready") {
    o.ads = AdsMode::Ready;
  } else if (text == "none") {
    o.ads = AdsMode::None;
  } else if (text == "decline") {
    o.ads = AdsMode::Decline;
  } else {
    Fail(option, "needs ready, none or decline, not " + Quoted(text));
  }
}

void AddSet(Options& o, std::string_view option, std::string_view text) {
  const size_t eq = text.find('=');
  // The dot is looked for only before the "=", so in "Ball.mass=1.5" the one in the number plays
  // no part, and "Ball=1.5" is refused.
  const std::string_view path = text.substr(0, eq);
  const size_t dot = path.find('.');
  if (eq == std::string_view::npos || dot == std::string_view::npos || !IsIdentifier(path.substr(0, dot)) ||
      !IsIdentifier(path.substr(dot + 1))) {
    Fail(option, "needs Component.field=JSON, not " + Quoted(text));
  }
  const std::string_view json = text.substr(eq + 1);
  // With exceptions off, bad JSON comes back as a discarded value, which can be reported as an
  // OptionsError like the other mistakes. An empty value ends there too.
  nlohmann::json value = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    Fail(option, "the value of " + std::string(path) + " is not valid JSON: " + Quoted(json) +
                     " (a text needs double quotes, such as '\"MY TEAM\"')");
  }
  o.sets.push_back({std::string(path.substr(0, dot)), std::string(path.substr(dot + 1)), std::move(value)});
}

void AddRemote(Options& o, std::string_view option, std::string_view text) {
  const size_t eq = text.find('=');
  // Only the key must not be empty. "a=b=c" gives the key "a" with the value "b=c", and "a=" gives
  // an empty value.
  if (eq == std::string_view::npos || eq == 0) Fail(option, "needs KEY=VALUE, not " + Quoted(text));
  o.remotes.emplace_back(std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)));
}

using Setter = void (*)(Options&, std::string_view option, std::string_view value);

// One row per option. The setter is a plain function pointer, so named functions and lambdas
// without captures both fit; it receives the option's name for its error messages, and an empty
// value when takesValue is false.
struct OptionSpec {
  std::string_view name;
  bool takesValue;
  bool repeatable;
  Setter set;
};

constexpr OptionSpec kOptions[] = {
    {"--headless", false, false, [](Options& o, std::string_view, std::string_view) { o.headless = true; }},
    {"--assets", true, false, [](Options& o, std::string_view, std::string_view v) { o.assets = v; }},
    {"--data-dir", true, false, [](Options& o, std::string_view, std::string_view v) { o.dataDir = v; }},
    {"--script", true, false, [](Options& o, std::string_view, std::string_view v) { o.script = v; }},
    {"--screenshot", true, false, [](Options& o, std::string_view, std::string_view v) { o.screenshot = v; }},
    {"--record", true, false, [](Options& o, std::string_view, std::string_view v) { o.record = v; }},
    {"--trace", true, false,
     [](Options& o, std::string_view, std::string_view v) { o.trace = std::string(v); }},
    {"--seed", true, false,
     [](Options& o, std::string_view n, std::string_view v) {
       // The seed has a default of 1, so a flag is needed to tell "--seed 1" from no seed at all.
       o.seed = ParseWhole<uint64_t>(n, v);
       o.seedGiven = true;
     }},
    {"--frames", true, false,
     [](Options& o, std::string_view n, std::string_view v) { o.frames = ParseFrames(n, v); }},
    {"--seconds", true, false,
     [](Options& o, std::string_view n, std::string_view v) { o.seconds = ParseSeconds(n, v); }},
    {"--autoplay", true, false,
     [](Options& o, std::string_view n, std::string_view v) { o.autoplay = ParseWhole<int>(n, v); }},
    {"--size", true, false, SetSize},
    {"--ads", true, false, SetAds},
    {"--set", true, true, AddSet},
    {"--remote", true, true, AddRemote},
};

// Matches whole names only, so a shortened option is unknown and gives null. The pointer leads
// into the constant table and stays valid.
const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The value of an option that needs one: after "=", or the next argument unless that is another option.
std::string_view TakeValue(const OptionSpec& option, std::optional<std::string_view> inlineValue,
                           std::span<const std::string_view> args, size_t& i) {
  std::string_view value;
  if (inlineValue) {
    value = *inlineValue;
  } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
    // Advances the caller's index so the value is not parsed as an argument of its own. A single
    // dash is accepted, which lets "--trace -" work; a value that begins with two dashes has to be
    // written after "=".
    value = args[++i];
  } else {
    Fail(option.name, "needs a value");
  }
  if (value.empty()) Fail(option.name, "needs a value");
  return value;
}

// Runs on the finished options, so "--screenshot a.png --frames 5" and the reverse order are
// judged alike.
void CheckCombinations(const Options& o) {
  if (o.frames && o.seconds) Fail("--seconds", "cannot be given with --frames");
  if (o.screenshot && !o.frames) Fail("--screenshot", "needs --frames N (the frame to capture)");
  if (o.screenshot && o.headless) Fail("--screenshot", "needs the window, so not --headless");
}

}  // namespace

Options ParseOptions(std::span<const std::string_view> args) {
  Options options;
  std::set<std::string_view> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Answers with a fresh Options, dropping what was set so far. A mistake in an earlier argument
    // has already thrown by then.
    if (arg == "--help" || arg == "-h") {
      Options help;
      help.help = true;
      return help;
    }
    if (!arg.starts_with("--")) throw OptionsError("unexpected argument " + Quoted(arg));
    // Only the first "=" separates the name, so "--set=Ball.mass=2" passes "Ball.mass=2" on whole.
    const size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    // Being optional, it tells "--headless=" (an empty inline value, refused below) from plain
    // "--headless".
    std::optional<std::string_view> inlineValue;
    if (eq != std::string_view::npos) inlineValue = arg.substr(eq + 1);
    const OptionSpec* option = FindOption(name);
    if (!option) throw OptionsError("unknown option " + Quoted(name));
    // The set holds views of the names in the constant table, not of the arguments.
    if (!option->repeatable && !seen.insert(option->name).second) Fail(option->name, "is given twice");
    if (!option->takesValue && inlineValue) Fail(option->name, "takes no value");
    const std::string_view value = option->takesValue ? TakeValue(*option, inlineValue, args, i) : "";
    option->set(options, option->name, value);
  }
  CheckCombinations(options);
  return options;
}

// The views point into argv and the vector ends with this call; the setters store copies, so the
// result depends on neither.
Options ParseOptions(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(std::span<const std::string_view>(args));
}

}  // namespace app
