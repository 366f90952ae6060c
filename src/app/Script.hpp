#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a script: at `at` real seconds since the start, do `kind`.
struct ScriptCommand {
  enum class Kind { Press, Move, Release, Button, Type, Back, Reward, Quit };
  double at = 0;
  Kind kind = Kind::Quit;
  // Press, Move: 0..1 across the screen, origin top-left, y down (doubles, so that a recording's
  // shares give back every pixel it recorded)
  double x = 0, y = 0;
  std::string text;     // Button: the handler's name; Type: the text to type
  bool reward = false;  // Reward: whether the pending rewarded video is watched to the end
  int line = 0;         // 1-based line in the script file
};

// An `option` line of a script: one program option that the script brings with it (a recording
// carries the seed and the options it was made with).
struct ScriptOption {
  std::string name;   // "--seed", "--size", "--set", "--remote" or "--ads"
  std::string value;  // as written after the name
  int line = 0;
};

// A parsed script file: its options, then its commands.
struct ScriptFile {
  std::vector<ScriptOption> options;
  std::vector<ScriptCommand> commands;
};

// A script that cannot be played. what() is "<file>:<line>: <reason>" (line 0 for a whole-file fault).
class ScriptError : public std::runtime_error {
 public:
  ScriptError(std::string_view file, int line, std::string_view reason);
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string file_;
  int line_;
  std::string reason_;
};

// Script format, one command a line:
//   at SECONDS COMMAND
// SECONDS is real time since the start (0 or more, never less than the line before). COMMAND is one of
//   press X Y | move X Y | release | button NAME | type TEXT | back | reward true|false | quit
// with X and Y from 0 to 1. Words are separated by spaces or tabs; blank lines are allowed.
// Comments: "#" starts a comment at the start of a line or after a space or tab, and runs to the
// end of the line; a "#" inside a word is part of the word. TEXT of `type` is everything after the
// spaces following `type`, up to the end of the line, taken verbatim: "#" there is typed, not a
// comment, and an empty TEXT types nothing (and still ends the edit). TEXT must be valid UTF-8.
//
// Before the first command, lines of the form
//   option NAME VALUE
// give program options as on the command line (see ScriptOptions.hpp for which, and how they meet
// the command line's). VALUE is everything after the blanks that follow NAME, taken verbatim like
// TEXT. Scripts without option lines read as they always did.
// Throws ScriptError at the first bad line.
ScriptFile ParseScriptFile(std::string_view text, std::string_view fileName);

// The commands of ParseScriptFile (for scripts whose options are not wanted).
std::vector<ScriptCommand> ParseScript(std::string_view text, std::string_view fileName);

// The largest script file read: far above any script written by hand or by a tool.
inline constexpr size_t kMaxScriptBytes = size_t{1} << 20;

// Reads and parses a script file. A file that is not a regular file (a folder, a FIFO, a device), is
// larger than kMaxScriptBytes or cannot be read is a ScriptError too.
ScriptFile LoadScriptFile(const std::filesystem::path& path);
std::vector<ScriptCommand> LoadScript(const std::filesystem::path& path);

// The command's word as written in a script ("press", "reward", ...).
std::string_view KindName(ScriptCommand::Kind kind);

}  // namespace app
