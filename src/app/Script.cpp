/*
 * Turns script text into options and timed commands, stopping at the first bad line.
 * ParseScriptFile cuts the text into lines and offers each to ParseOptionLine and, if that finds
 * no option, to LineParser; a line that neither claims is blank or a comment. Both read words
 * through LineReader and throw LineFault, which the loop turns into a ScriptError with file name
 * and line number. The last parsed command carries state between lines: its time is the earliest
 * the next may have, and once it exists option lines are refused. LoadScriptFile puts the file
 * checks in front.
 */
#include "app/Script.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "app/Quoted.hpp"
#include "app/RunLength.hpp"
#include "app/ScriptOptions.hpp"

namespace app {
namespace {

std::string Describe(std::string_view file, int line, std::string_view reason) {
  std::string out(file);
  if (line > 0) out += ":" + std::to_string(line);
  return out + ": " + std::string(reason);
}

// Read in both directions, by KindFromName and KindName, so a new kind needs a row here and a
// larger count in the array type; without the row its word is unknown and KindName gives "?".
constexpr std::array<std::pair<std::string_view, ScriptCommand::Kind>, 8> kKinds{{
    {"press", ScriptCommand::Kind::Press},
    {"move", ScriptCommand::Kind::Move},
    {"release", ScriptCommand::Kind::Release},
    {"button", ScriptCommand::Kind::Button},
    {"type", ScriptCommand::Kind::Type},
    {"back", ScriptCommand::Kind::Back},
    {"reward", ScriptCommand::Kind::Reward},
    {"quit", ScriptCommand::Kind::Quit},
}};

std::optional<ScriptCommand::Kind> KindFromName(std::string_view name) {
  for (const auto& [word, kind] : kKinds) {
    if (word == name) return kind;
  }
  return std::nullopt;
}

// What is wrong with one line, before the file name and line number are put in front of it.
struct LineFault {
  std::string reason;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Checks UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates, ≤ U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must lie inside the text: a two-byte lead
    // alone in a one-byte text gives 0 + 1 >= 1 and is refused before the loop below could read
    // past the end.
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code that needs each length, indexed by the number of continuation bytes. The
    // bytes C0 80 decode to 0 with one continuation byte, below 0x80, so this overlong form is
    // refused.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Reads one script line word by word. A word starting with "#" starts a comment, which ends the line.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  std::optional<std::string_view> Word() {
    SkipBlanks();
    // A comment is not skipped: pos_ stays on the "#", so later calls find no word either. Only a
    // word's first character is tested, which keeps "a#b" whole.
    if (pos_ == line_.size() || line_[pos_] == '#') return std::nullopt;
    const size_t start = pos_;
    while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
    return line_.substr(start, pos_ - start);
  }

  // Everything after the blanks that follow the last word, comments included.
  std::string_view Rest() {
    SkipBlanks();
    return line_.substr(pos_);
  }

 private:
  void SkipBlanks() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
  }

  std::string_view line_;
  size_t pos_ = 0;
};

// Parses one line into a command, or finds it blank. Reports faults as reasons, without file and line.
class LineParser {
 public:
  LineParser(std::string_view line, double earliest, int earliestLine)
      : words_(line), earliest_(earliest), earliestLine_(earliestLine) {}

  std::optional<ScriptCommand> Parse() {
    const auto first = words_.Word();
    if (!first) return std::nullopt;
    if (*first != "at") Fault("a command line starts with 'at SECONDS', not " + Quoted(*first));
    ScriptCommand command;
    command.at = Time();
    const auto name = words_.Word();
    if (!name) Fault("missing the command after 'at " + std::string(timeText_) + "'");
    const auto kind = KindFromName(*name);
    if (!kind) Fault("unknown command " + Quoted(*name));
    command.kind = *kind;
    Arguments(command, *name);
    return command;
  }

 private:
  // Throws and never returns, which is why callers may dereference an optional right after testing
  // it this way, and why RewardWord needs no return after its last check.
  [[noreturn]] static void Fault(std::string reason) { throw LineFault{std::move(reason)}; }

  double Time() {
    const auto word = words_.Word();
    if (!word) Fault("missing the time after 'at'");
    timeText_ = *word;
    double seconds = 0;
    auto [ptr, ec] = std::from_chars(word->data(), word->data() + word->size(), seconds);
    // from_chars may stop early and accepts "inf" and "nan", so "1.5s" fails because ptr is short
    // of the end and "inf" fails isfinite. signbit also refuses "-0", which a test for less than 0
    // would let through.
    if (ec != std::errc() || ptr != word->data() + word->size() || !std::isfinite(seconds) ||
        std::signbit(seconds)) {
      Fault("bad time " + Quoted(*word) + ": needs seconds of 0 or more");
    }
    if (seconds > kMaxSeconds) Fault("time " + Quoted(*word) + " is later than the longest run");
    // An equal time passes, so several commands may share one moment: after a command at 2, "at 2"
    // is taken and "at 1.9" is a fault.
    if (seconds < earliest_) {
      std::ostringstream out;
      out << "time " << *word << " is before the time " << earliest_ << " of line " << earliestLine_
          << " (times must not go backwards)";
      Fault(out.str());
    }
    return seconds;
  }

  double Coordinate(std::string_view command, std::string_view axis) {
    const auto word = words_.Word();
    if (!word)
      Fault(std::string(command) + " needs X and Y (from 0 to 1); " + std::string(axis) + " is missing");
    double value = 0;
    auto [ptr, ec] = std::from_chars(word->data(), word->data() + word->size(), value);
    if (ec != std::errc() || ptr != word->data() + word->size() || !std::isfinite(value)) {
      Fault("bad " + std::string(axis) + " " + Quoted(*word) + ": needs a number from 0 to 1");
    }
    if (value < 0 || value > 1) Fault(std::string(axis) + " " + std::string(*word) + " is outside 0 to 1");
    return value;
  }

  // Fails if a word is left over. A trailing comment is accepted, since Word returns nothing at a
  // "#".
  void End(std::string_view command) {
    if (const auto extra = words_.Word()) {
      Fault("unexpected " + Quoted(*extra) + " after the arguments of " + std::string(command));
    }
  }

  void Arguments(ScriptCommand& command, std::string_view name) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
      case Kind::Press:
      case Kind::Move:
        command.x = Coordinate(name, "X");
        command.y = Coordinate(name, "Y");
        break;
      case Kind::Button:
        command.text = Required(name, "the button handler's name");
        break;
      case Kind::Reward:
        command.reward = RewardWord();
        break;
      case Kind::Type:
        command.text = words_.Rest();
        if (!IsValidUtf8(command.text)) Fault("the text to type is not valid UTF-8");
        // Leaves before End is called: Rest does not move past the text, so End would report its
        // first word as unexpected.
        return;
      case Kind::Release:
      case Kind::Back:
      case Kind::Quit:
        break;
    }
    End(name);
  }

  std::string Required(std::string_view command, std::string_view what) {
    const auto word = words_.Word();
    if (!word) Fault(std::string(command) + " needs " + std::string(what));
    return std::string(*word);
  }

  bool RewardWord() {
    const std::string word = Required("reward", "true or false");
    if (word == "true") return true;
    if (word == "false") return false;
    Fault("reward needs true or false, not " + Quoted(word));
  }

  LineReader words_;
  double earliest_;
  int earliestLine_;
  std::string_view timeText_;
};

// An `option NAME VALUE` line, or nothing when the line is something else. `afterCommands`: a
// command line came before it; `earlier`: the options read so far.
std::optional<ScriptOption> ParseOptionLine(std::string_view line, bool afterCommands,
                                            const std::vector<ScriptOption>& earlier) {
  LineReader words(line);
  const auto first = words.Word();
  if (!first || *first != "option") return std::nullopt;
  if (afterCommands) throw LineFault{"option lines come before the first command"};
  const auto name = words.Word();
  if (!name) throw LineFault{"option needs an option's name and its value, such as 'option --seed 7'"};
  ScriptOption option{std::string(*name), std::string(words.Rest()), 0};
  if (auto fault = CheckScriptOption(option, earlier)) throw LineFault{std::move(*fault)};
  return option;
}

}  // namespace

ScriptError::ScriptError(std::string_view file, int line, std::string_view reason)
    : std::runtime_error(Describe(file, line, reason)), file_(file), line_(line), reason_(reason) {}

ScriptFile ParseScriptFile(std::string_view text, std::string_view fileName) {
  ScriptFile script;
  std::vector<ScriptCommand>& commands = script.commands;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 and the loop would read the same text for
    // ever. A newline at the very end leaves an empty rest, so it adds no extra line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // For CRLF line ends: "\r" is not a blank to LineReader, so it would otherwise stick to the
    // last word and turn "quit" into an unknown command.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const double earliest = commands.empty() ? 0.0 : commands.back().at;
    const int earliestLine = commands.empty() ? 0 : commands.back().line;
    try {
      if (auto option = ParseOptionLine(line, !commands.empty(), script.options)) {
        option->line = lineNumber;
        script.options.push_back(std::move(*option));
      } else if (auto command = LineParser(line, earliest, earliestLine).Parse()) {
        command->line = lineNumber;
        commands.push_back(std::move(*command));
      }
    } catch (const LineFault& fault) {
      throw ScriptError(fileName, lineNumber, fault.reason);
    }
  }
  return script;
}

// Option lines are still parsed and checked, so a bad one throws here too, though the options are
// dropped.
std::vector<ScriptCommand> ParseScript(std::string_view text, std::string_view fileName) {
  return ParseScriptFile(text, fileName).commands;
}

ScriptFile LoadScriptFile(const std::filesystem::path& path) {
  // Only a regular file is opened: a FIFO would block the start for ever and a device such as
  // /dev/zero would never end.
  std::error_code error;
  // The error_code overload reports failure without throwing. A missing path passes both type
  // checks and is reported by the failed open below.
  const auto status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status)) throw ScriptError(path.string(), 0, "is a folder, not a script");
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw ScriptError(path.string(), 0, "is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path.string(), 0, "cannot open the script");
  // Read one byte past the cap, so that a file that grew since it was looked at is still refused.
  std::string contents(kMaxScriptBytes + 1, '\0');
  in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  // A file shorter than the buffer sets eofbit and failbit, which is the normal case here, so only
  // badbit counts as a read error; gcount then gives the real length.
  if (in.bad()) throw ScriptError(path.string(), 0, "cannot read the script");
  contents.resize(static_cast<size_t>(in.gcount()));
  if (contents.size() > kMaxScriptBytes)
    throw ScriptError(
        path.string(), 0,
        "is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB, too large for a script");
  return ParseScriptFile(contents, path.string());
}

std::vector<ScriptCommand> LoadScript(const std::filesystem::path& path) {
  return LoadScriptFile(path).commands;
}

std::string_view KindName(ScriptCommand::Kind kind) {
  for (const auto& [word, k] : kKinds) {
    if (k == kind) return word;
  }
  return "?";
}

}  // namespace app
