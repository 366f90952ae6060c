// The option parser on any command line (the input split at NUL bytes into arguments): it returns
// options the program can run with, or throws OptionsError, and nothing else.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.hpp"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "option parser: %s\n", what.c_str());
  std::abort();
}

void Check(const app::Options& o) {
  // Nothing else is checked when help is set, so the rules below bind only options meant for a
  // run.
  if (o.help) return;
  if (o.frames && (*o.frames < 0 || *o.frames > app::kMaxFrames)) Fail("frames out of range");
  // Written as a negated range so that NaN fails too: both of its comparisons are false, while a
  // plain "less than 0 or above the limit" test would let it through.
  if (o.seconds && !(*o.seconds >= 0 && *o.seconds <= app::kMaxSeconds)) Fail("seconds out of range");
  if (o.frames && o.seconds) Fail("both frames and seconds");
  if (o.width < 1 || o.width > 8192 || o.height < 1 || o.height > 8192) Fail("a screen size out of range");
  if (o.autoplay && *o.autoplay < 0) Fail("a negative autoplay");
  if (o.screenshot && (!o.frames || o.headless)) Fail("a screenshot it cannot take");
  for (const auto& set : o.sets)
    if (set.component.empty() || set.field.empty() || set.value.is_discarded()) Fail("a broken --set");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string_view> args;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The bound is inclusive so that the empty piece at the end counts as an argument. The two bytes
  // "a" and NUL give "a" and then "", and an empty input gives one empty argument. A missing NUL
  // is clamped to the input's size.
  for (size_t start = 0; start <= input.size();) {
    const size_t end = std::min(input.find('\0', start), input.size());
    args.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  try {
    Check(app::ParseOptions(std::span<const std::string_view>(args)));
  } catch (const app::OptionsError&) {
  }
  return 0;
}
