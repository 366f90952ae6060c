#pragma once

#include <optional>
#include <string>

#include "platform/engine/Engine.hpp"

namespace app {

// Why the player's progress cannot be written: the data folder, the path that failed and the reason.
struct SaveProblem {
  std::string folder, path, reason;
  // One line for standard error, in English.
  std::string Line() const;
};

// The player's progress cannot be written (the data folder is a file, or may not be written to): the
// program says so once, naming the place and why, and a headless run then ends with kExitCode.
class SaveProblemNotice {
 public:
  static constexpr int kExitCode = 3;

  explicit SaveProblemNotice(platform::Engine& engine) : engine_(engine) {}

  // The problem, the first time a failed write is seen; nothing before and nothing after.
  std::optional<SaveProblem> Check();
  // Whether a write has failed at all.
  bool Seen() const { return seen_; }

 private:
  platform::Engine& engine_;
  bool seen_ = false;
};

}  // namespace app
