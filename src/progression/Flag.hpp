#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Animator;
class Image;
class Text;
}  // namespace platform

namespace game {

class FlagDots;

// One side's score flag: the team's name, its score and the row of dots for the match's points to
// win, in the side's flag colours. Its animator plays the flag's looks: in and out, and the
// "Continue" look of the revive offer and its two ends.
//
// Keep the animator before this component on its object: enabling the flag sets the intro trigger,
// which an animator enabled after it would clear as it restarts.
class Flag : public platform::Component {
 public:
  static constexpr const char* kTypeName = "Flag";
  static void Describe(platform::FieldBuilder<Flag>& f);

  void ShowFlag(bool enable);
  void InitFlagState(int dotsCount, const std::string& teamNameStr, platform::Color flagColor,
                     platform::Color flagTextColor, int score);
  // Shows the row of `dotsCount` dots (and hides the others), empties it and uses it from now on.
  void InitCurrentDots(int dotsCount);
  void UpdateTeamName(const std::string& name);
  void UpdateScoreSolid(int score);
  // The previous score drawn solid, then the new one: the number pops and its dot grows.
  void UpdateScoreAnimated(int score);
  void ContinueTimerAnim();
  void ContinueOffTimerAnim();
  void ContinueOffSolidAnim();
  // The opponents' newest dot and this flag's score blink (started again, never twice over).
  void LastDotBlinking();
  void StopBlinking();
  void StopTextBlinking();

  // The colours the flag shows now (the layout's until the first InitFlagState).
  platform::Color FlagColor() const;
  platform::Color TextColor() const;
  bool IsTextBlinking() const { return textRoutine_.Running(); }

  platform::Ref<platform::Animator> flagAnimator;
  std::string introKey = "Intro";
  std::string outroKey = "Outro";
  std::string continueTimerKey = "Continue";
  std::string continueOffTimerKey = "Continue";
  std::string continueOffSolidKey = "Continue";
  platform::Ref<platform::Text> teamName;
  platform::Ref<platform::Animator> scoreAnimator;
  platform::Ref<platform::Text> scoreText;
  std::vector<platform::Ref<FlagDots>> flagDotsList;
  platform::Ref<platform::Image> flag;
  platform::Ref<FlagDots> currentDots;
  float textBlinkingTimer = 0.5f;
  float textBlinkingMinAlpha = 0.5f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Trigger(const std::string& key);
  void ShowScore(int score);
  platform::Routine BlinkText();

  platform::RoutineHandle textRoutine_;
};

}  // namespace game
