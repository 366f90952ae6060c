/*
 * Hands out commands as a clock passes their times and turns pointer and back-key commands into
 * input events. next_ is the index of the first command not yet run; Run only moves it forward, so
 * the same clock value passed twice repeats nothing.
 */
#include "app/ScriptPlayer.hpp"

#include "app/ScriptNumbers.hpp"

#include <utility>

namespace app {
namespace {

// Slack for clocks summed frame by frame: 1 ns is far below a frame and far above rounding error.
constexpr double kTimeSlack = 1e-9;

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

void ScriptPlayer::Run(double realSeconds, const std::function<void(const ScriptCommand&)>& run) {
  // A clock summed to 0.4999999999 still runs a command at 0.5. The loop stops at the first
  // command not yet due, which relies on times never decreasing.
  while (next_ < commands_.size() && commands_[next_].at <= realSeconds + kTimeSlack) {
    const ScriptCommand& command = commands_[next_++];
    run(command);
  }
}

std::optional<double> ScriptPlayer::NextTime() const {
  if (Finished()) return std::nullopt;
  return commands_[next_].at;
}

bool FeedInput(const ScriptCommand& command, platform::Input& input) {
  using Kind = ScriptCommand::Kind;
  const glm::vec2 pixels(SharePixel(command.x, input.ScreenSize().x),
                         SharePixel(command.y, input.ScreenSize().y));
  switch (command.kind) {
    case Kind::Press:
      input.FeedPointerDown(pixels);
      return true;
    case Kind::Move:
      input.FeedPointerMove(pixels);
      return true;
    case Kind::Release:
      input.FeedPointerUp();
      return true;
    case Kind::Back:
      input.FeedBackKey();
      return true;
    default:
      return false;
  }
}

}  // namespace app
