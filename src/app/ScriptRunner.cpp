/*
 * Offers each due command to the input first and sends button, type and reward commands to the
 * game's hooks.
 */
#include "app/ScriptRunner.hpp"

namespace app {

void ScriptRunner::Run(double realSeconds) {
  player_.Run(realSeconds, [this](const ScriptCommand& command) {
    if (FeedInput(command, input_)) return;
    switch (command.kind) {
      case ScriptCommand::Kind::Button: hooks_.ClickButton(command.text); break;
      case ScriptCommand::Kind::Type: hooks_.TypeText(command.text); break;
      case ScriptCommand::Kind::Reward: hooks_.AnswerReward(command.reward); break;
      // Only sets a flag, so later commands due in the same call still run.
      case ScriptCommand::Kind::Quit: quit_ = true; break;
      default: break;
    }
  });
}

}  // namespace app
