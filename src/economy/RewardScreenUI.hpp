#pragma once

#include <string>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Animator;
class Image;
class Object;
class Text;
}  // namespace platform

namespace game {

// The section-progress reward screen: a bar toward the next clothing section of the shop that grows
// a little each time the screen opens and by a further 10 % for a rewarded "skin_mfzs" video; at
// 100 % the section unlocks and the screen offers the shop instead of the next game.
//
// Whoever opens it calls ActivateTab(true), then ProcessIncrementing once (it advances the saved
// progress) and EnabelRvButton to offer the video, while a section is left to unlock
// (OpenBeforeNextGame does all of that). The bar grows from the progress saved when it starts, so a
// second growth restarts from the value saved at that moment.
class RewardScreenUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "RewardScreenUI";
  static void Describe(platform::FieldBuilder<RewardScreenUI>& f);

  void ActivateTab(bool enable);
  // Grows the bar by one game's progress.
  void ProcessIncrementing();
  // Offers the +10 % video when an ad is ready.
  void EnabelRvButton();
  // The reward of a watched video, at today's increment.
  void RewardedProcessing();
  void EnableNextGameButton();
  void UpdateTab();
  void UpdateProgress(float progress);
  void ProcessIncrementingAfterReward();

  // Opens the screen (shown on its own, one game's progress, the video offered) when the developer
  // cheat asks for it after a won match and a section is left to unlock; false otherwise.
  bool OpenBeforeNextGame();
  bool IsOpen() const;

  platform::Ref<platform::Object> rewardTab;
  platform::Ref<platform::Image> barProgress;
  platform::Ref<platform::Image> itemIcon;
  platform::Ref<platform::Text> barProgressPercent;
  std::string barProgressSufix = "%";
  platform::Ref<platform::Animator> barAnimator;
  std::string startIncrKey = "start";
  std::string finishIncrKey = "finish";
  std::vector<std::string> sectionsSprites;
  platform::Ref<platform::Object> rewardIncrementingButton;
  platform::Ref<platform::Object> nextGameButton;
  platform::Ref<platform::Object> noThanksButton;
  platform::Ref<platform::Object> shopNowButton;
  float incrementingTimer = 1.5f;
  platform::Ref<platform::Animator> animator;
  std::string animationKey = "Anim";
  std::string idleKey = "Idle";
  float oldProgress = 0.0f;

 private:
  void Grow(float increment);
  // A watched video's `increment`: the bar grows on the screen, or only the saved progress once the
  // screen has closed.
  void GrantProgress(float increment);
  void Trigger(platform::Ref<platform::Animator>& target, const std::string& key);
  platform::Routine IncrementingRoutine();
  void SectionUnlocked();

  platform::RoutineHandle incrementing_;
};

}  // namespace game
