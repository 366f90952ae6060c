// The script parser on any text: it returns commands that keep the format's promises or throws a
// ScriptError naming the line, and nothing else.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/RunLength.hpp"
#include "app/Script.hpp"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "script parser: %s\n", what.c_str());
  std::abort();
}

void Check(const std::vector<app::ScriptCommand>& commands, int lines) {
  double last = 0;
  for (const app::ScriptCommand& c : commands) {
    // Equal times pass, earlier ones do not, and since last starts at 0 a negative first time
    // fails. The negation also catches NaN, which compares false with everything.
    if (!(c.at >= last) || c.at > app::kMaxSeconds)
      Fail("time out of order or range on line " + std::to_string(c.line));
    last = c.at;
    if (c.line < 1 || c.line > lines) Fail("line number " + std::to_string(c.line) + " outside the text");
    const bool pointer =
        c.kind == app::ScriptCommand::Kind::Press || c.kind == app::ScriptCommand::Kind::Move;
    // Coordinates are shares of the screen from 0 to 1, both ends included, and are checked for
    // Press and Move only.
    if (pointer && !(c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1))
      Fail("a pointer outside the screen on line " + std::to_string(c.line));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  // Each newline adds one to the initial 1, so an empty text has one line and "a" followed by a
  // newline has two. An error reported on that last empty line is therefore still in range.
  for (char c : text) lines += c == '\n';
  try {
    Check(app::ParseScript(text, "fuzz.txt"), lines);
  } catch (const app::ScriptError& e) {
    if (e.Line() < 1 || e.Line() > lines)
      Fail("an error on line " + std::to_string(e.Line()) + ": " + e.what());
  }
  return 0;
}
