/*
 * Shows one game's state on the league bar by driving tint, animators, crown and cross together.
 * SetStageSolid and SetStageAnimated are the two ways in: both record the state and hide the
 * cross, then pass colour and trigger keys to the helpers. The solid path writes the colour at
 * once, while the animated one starts a routine that blends it over several frames. The two paths
 * share tintRoutine_ and tintTarget_, so a newer colour replaces a blend still running. References
 * are tested before use, and a stage without a crown or cross simply skips that part.
 */
#include "progression/LeagueProgressStage.hpp"

#include <array>

#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game {

using State = LeagueProgressStage::State;

// The names follow the order of State, Idle at 0 to Lost at 3, so a new state needs its name at
// the same place. The array is static, which keeps the returned span valid after the call.
std::span<const std::string_view> EnumNames(State) {
  static constexpr std::array<std::string_view, 4> kNames = {"Idle", "Current", "Passed", "Lost"};
  return kNames;
}

void LeagueProgressStage::Describe(platform::FieldBuilder<LeagueProgressStage>& f) {
  using S = LeagueProgressStage;
  f.Field("stageAnimator", &S::stageAnimator)
      .Field("animatedStroke", &S::animatedStroke)
      .Field("popKey", &S::popKey)
      .Field("currentStateAnimators", &S::currentStateAnimators)
      .Field("idleKey", &S::idleKey)
      .Field("animCurrentKey", &S::animCurrentKey)
      .Field("animatedImages", &S::animatedImages)
      .Field("idleColor", &S::idleColor)
      .Field("currentColor", &S::currentColor)
      .Field("passedColor", &S::passedColor)
      .Field("updateColorAnimatedTimer", &S::updateColorAnimatedTimer)
      .Field("crownAnimator", &S::crownAnimator)
      .Field("stageName", &S::stageName)
      .Field("cross", &S::cross)
      .Operation("StagePopUp", &S::StagePopUp);
}

void LeagueProgressStage::UpdateStageName(const std::string& name, platform::Color nameColor) {
  platform::Text* text = stageName.Get();
  if (!text) return;
  text->SetTerm(name);  // a name without a translation shows as it is
  text->color = nameColor;
}

// Also ends a smooth tint in progress, through UpdateAnimatedImagesColor. The cross is hidden
// before the switch, so a stage that was Lost loses it in any other state.
void LeagueProgressStage::SetStageSolid(State state) {
  shown_ = state;
  ShowCross(false);
  switch (state) {
    case State::Idle:
      UpdateAnimatedImagesColor(idleColor);
      UpdateAnimators(idleKey);
      UpdateCrownAnimator(lockedCrownKey);
      ResetStroke();
      break;
    case State::Current:
      UpdateAnimatedImagesColor(currentColor);
      UpdateAnimators(animCurrentKey);
      UpdateCrownAnimator(lockedCrownKey);
      break;
    case State::Passed:
      UpdateAnimatedImagesColor(passedColor);
      UpdateAnimators(idleKey);
      UpdateCrownAnimator(unlockedCrownKey);
      ResetStroke();
      break;
    case State::Lost:
      UpdateAnimatedImagesColor(idleColor);
      UpdateAnimators(idleKey);
      UpdateCrownAnimator(lockedCrownKey);
      ShowCross(true);
      break;
  }
}

// Idle has no animated form and is handed to the solid path. Current and Passed pop, Lost does
// not.
void LeagueProgressStage::SetStageAnimated(State state) {
  if (state == State::Idle) {
    SetStageSolid(State::Idle);
    return;
  }
  shown_ = state;
  ShowCross(false);
  switch (state) {
    case State::Current:
      UpdateAnimatedImagesColorSmooth(currentColor);
      UpdateAnimators(animCurrentKey);
      UpdateCrownAnimator(lockedCrownKey);
      StagePopUp();
      break;
    case State::Passed:
      UpdateAnimatedImagesColorSmooth(passedColor);
      UpdateAnimators(idleKey);
      // The solid form uses the "Unlocked" key here; this one uses "Appear", so that the crown is
      // seen arriving.
      UpdateCrownAnimator(apperCrownKey);
      StagePopUp();
      break;
    default:  // Lost
      UpdateAnimatedImagesColorSmooth(idleColor);
      UpdateAnimators(idleKey);
      UpdateCrownAnimator(lockedCrownKey);
      ShowCross(true);
      break;
  }
}

// The routine and its target go first: a running blend would overwrite the colour on its next
// frame, and OnDisable would tint to the old target.
void LeagueProgressStage::UpdateAnimatedImagesColor(platform::Color color) {
  StopRoutine(tintRoutine_);
  tintTarget_.reset();
  Tint(color);
}

void LeagueProgressStage::Tint(platform::Color color) {
  for (auto& image : animatedImages)
    if (platform::Image* found = image.Get()) found->color = color;
}

void LeagueProgressStage::UpdateAnimatedImagesColorSmooth(platform::Color color) {
  StopRoutine(tintRoutine_);
  if (!IsActiveAndEnabled()) {  // nobody sees it change: it is simply there
    UpdateAnimatedImagesColor(color);
    return;
  }
  // Set before the start, because the routine clears it when it ends; setting it afterwards could
  // leave a target behind with no blend running.
  tintTarget_ = color;
  tintRoutine_ = StartRoutine(TintTowards(color));
}

platform::Routine LeagueProgressStage::TintTowards(platform::Color color) {
  std::vector<platform::Color> from;
  // A missing image still takes a place, so from[i] belongs to animatedImages[i].
  for (auto& image : animatedImages) from.push_back(image ? image->color : color);
  double t = 0.0;
  while (t < updateColorAnimatedTimer) {
    t += GetEngine().GetTime().DeltaTime();
    // With a timer of 0.5 s and frames of 0.1 s, u is 0.2 after the first step and 0.4 after the
    // second.
    const float u = static_cast<float>(t / updateColorAnimatedTimer);
    for (size_t i = 0; i < animatedImages.size(); ++i)
      if (platform::Image* image = animatedImages[i].Get())
        image->color = platform::math::Lerp(from[i], color, u);
    co_await platform::NextFrame{};
  }
  // Lands on the exact colour whatever the last step gave; with a timer of 0 the loop is skipped
  // and this is the whole change.
  Tint(color);
  tintTarget_.reset();
}

void LeagueProgressStage::UpdateAnimators(const std::string& animKey) {
  for (auto& animator : currentStateAnimators)
    if (platform::Animator* found = animator.Get()) found->SetTrigger(animKey);
}

void LeagueProgressStage::UpdateCrownAnimator(const std::string& key) {
  platform::Animator* crown = crownAnimator.Get();
  if (!crown) return;
  platform::Object& object = crown->GetObject();
  // Off first, so a crown already on show is activated afresh; the trigger is set after the object
  // has its final active state.
  object.SetActive(false);
  if (key == apperCrownKey || key == unlockedCrownKey) object.SetActive(true);
  crown->SetTrigger(key);
}

void LeagueProgressStage::StagePopUp() {
  if (platform::Animator* animator = stageAnimator.Get()) animator->SetTrigger(popKey);
}

void LeagueProgressStage::ResetStroke() {
  if (platform::Object* stroke = animatedStroke.Get()) stroke->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void LeagueProgressStage::ShowCross(bool show) {
  if (platform::Object* mark = cross.Get()) mark->SetActive(show);
}

// The colour is passed by value, so the call can clear tintTarget_ without losing it.
void LeagueProgressStage::OnDisable() {
  // A tint cut short by the screen closing lands where it was going.
  if (tintTarget_) UpdateAnimatedImagesColor(*tintTarget_);
}

}  // namespace game
