#pragma once

#include <string>

namespace app {

// What the script's commands other than the pointer and the back key reach in the game.
class ScriptHooks {
 public:
  virtual ~ScriptHooks() = default;
  // Clicks the shown, interactable button bound to the input handler `handler`; false if none is.
  virtual bool ClickButton(const std::string& handler) = 0;
  // Types into the shown input field and ends the edit; false if none is shown.
  virtual bool TypeText(const std::string& text) = 0;
  // Answers the pending rewarded video; false if none is pending.
  virtual bool AnswerReward(bool granted) = 0;
};

}  // namespace app
