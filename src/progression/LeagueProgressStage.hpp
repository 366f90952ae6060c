#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.hpp"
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

// One game of the league on the league progress bar: its name, a tint for ahead, current and passed,
// its animators, the crown of the final and the cross of a lost game. A state is shown at once
// (solid, as the bar is redrawn from the save) or animated (as the end screen tells what just
// happened: a pop, a smooth tint, the crown appearing).
class LeagueProgressStage : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LeagueProgressStage";
  static void Describe(platform::FieldBuilder<LeagueProgressStage>& f);

  enum class State : std::uint8_t { Idle, Current, Passed, Lost };

  static constexpr const char* lockedCrownKey = "Locked";
  static constexpr const char* apperCrownKey = "Appear";
  static constexpr const char* unlockedCrownKey = "Unlocked";

  void UpdateStageName(const std::string& name, platform::Color nameColor);
  void SetStageSolid(State state);
  void SetStageAnimated(State state);
  // Tints every animated image at once; the smooth form restarts the tint routine towards `color`.
  void UpdateAnimatedImagesColor(platform::Color color);
  void UpdateAnimatedImagesColorSmooth(platform::Color color);
  void UpdateAnimators(const std::string& animKey);
  // Hides the crown for "Locked", shows it for "Appear" and "Unlocked", and sets the trigger.
  void UpdateCrownAnimator(const std::string& key);
  void StagePopUp();

  // The state last shown.
  State Shown() const { return shown_; }

  platform::Ref<platform::Animator> stageAnimator;
  platform::Ref<platform::Object> animatedStroke;
  std::string popKey = "AnimPop";
  std::vector<platform::Ref<platform::Animator>> currentStateAnimators;
  std::string idleKey = "Idle";
  std::string animCurrentKey = "AnimCurrent";
  std::vector<platform::Ref<platform::Image>> animatedImages;
  platform::Color idleColor{0.55f, 0.6f, 0.7f, 1.0f};
  platform::Color currentColor{1.0f, 0.92f, 0.02f, 1.0f};
  platform::Color passedColor{0.3f, 0.8f, 0.35f, 1.0f};
  float updateColorAnimatedTimer = 0.5f;
  platform::Ref<platform::Animator> crownAnimator;
  platform::Ref<platform::Text> stageName;
  platform::Ref<platform::Object> cross;

 protected:
  void OnDisable() override;

 private:
  void Tint(platform::Color color);
  platform::Routine TintTowards(platform::Color color);
  void ResetStroke();
  void ShowCross(bool show);

  platform::RoutineHandle tintRoutine_;
  std::optional<platform::Color> tintTarget_;  // while a smooth tint runs
  State shown_ = State::Idle;
};

std::span<const std::string_view> EnumNames(LeagueProgressStage::State);

}  // namespace game
