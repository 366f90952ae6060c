/*
 * Draws one side's score flag and plays its animations by setting animator triggers. InitFlagState
 * picks the row of dots, and later score updates and blinking work on that row through
 * currentDots. The score text blinks in a routine that runs until it is stopped, by StopBlinking
 * or by disabling the flag. Missing elements are skipped, so a flag with only some of them still
 * works.
 */
#include "progression/Flag.hpp"

#include "core/GameData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/FlagDots.hpp"

namespace game {

void Flag::Describe(platform::FieldBuilder<Flag>& f) {
  f.Field("flagAnimator", &Flag::flagAnimator)
      .Field("introKey", &Flag::introKey)
      .Field("outroKey", &Flag::outroKey)
      .Field("continueTimerKey", &Flag::continueTimerKey)
      .Field("continueOffTimerKey", &Flag::continueOffTimerKey)
      .Field("continueOffSolidKey", &Flag::continueOffSolidKey)
      .Field("teamName", &Flag::teamName)
      .Field("scoreAnimator", &Flag::scoreAnimator)
      .Field("scoreText", &Flag::scoreText)
      .Field("flagDotsList", &Flag::flagDotsList)
      .Field("flag", &Flag::flag)
      .Field("currentDots", &Flag::currentDots)
      .Field("textBlinkingTimer", &Flag::textBlinkingTimer)
      .Field("textBlinkingMinAlpha", &Flag::textBlinkingMinAlpha)
      .Operation("ContinueTimerAnim", &Flag::ContinueTimerAnim)
      .Operation("ContinueOffTimerAnim", &Flag::ContinueOffTimerAnim)
      .Operation("ContinueOffSolidAnim", &Flag::ContinueOffSolidAnim)
      .Operation("StopBlinking", &Flag::StopBlinking);
}

void Flag::OnEnable() {
  ShowFlag(true);
}

// Stops the text's blinking and restores its alpha, so a flag disabled in mid-blink doesn't come
// back half faded. No outro is triggered here; ShowFlag(false) does that.
void Flag::OnDisable() {
  StopTextBlinking();
}

void Flag::Trigger(const std::string& key) {
  if (platform::Animator* animator = flagAnimator.Get()) animator->SetTrigger(key);
}

void Flag::ShowFlag(bool enable) {
  Trigger(enable ? introKey : outroKey);
}

void Flag::InitFlagState(int dotsCount, const std::string& teamNameStr, platform::Color flagColor,
                         platform::Color flagTextColor, int score) {
  // The row must be chosen before the score is drawn: UpdateScoreSolid fills whichever row
  // currentDots names, and choosing a row empties it.
  InitCurrentDots(dotsCount);
  UpdateTeamName(teamNameStr);
  UpdateScoreSolid(score);
  if (platform::Image* image = flag.Get()) image->color = flagColor;
  if (platform::Text* text = scoreText.Get()) text->color = flagTextColor;
}

// With rows of 3, 5 and 7 dots, a count of 5 shows the second row and hides the other two.
void Flag::InitCurrentDots(int dotsCount) {
  FlagDots* chosen = nullptr;
  for (auto& row : flagDotsList) {
    FlagDots* dots = row.Get();
    if (!dots) continue;
    const bool match = dots->DotsCount() == dotsCount;
    dots->GetObject().SetActive(match);
    if (match) chosen = dots;
  }
  // Without a row for this count (the data is checked for one at load) no row is in use.
  currentDots = chosen ? chosen->SelfRef<FlagDots>() : platform::Ref<FlagDots>();
  if (chosen) chosen->ResetDots();
}

void Flag::UpdateTeamName(const std::string& name) {
  if (platform::Text* text = teamName.Get()) text->SetText(name);
}

void Flag::ShowScore(int score) {
  if (platform::Text* text = scoreText.Get()) text->SetText(std::to_string(score));
}

void Flag::UpdateScoreSolid(int score) {
  ShowScore(score);
  if (FlagDots* dots = currentDots.Get()) dots->SetDotsActiveTill(score);
}

// For a score of 3, the dots are first set for 2, then the number becomes 3 and the dot with index
// 2 is animated. The 2 written in between is replaced within the same call.
void Flag::UpdateScoreAnimated(int score) {
  UpdateScoreSolid(score - 1);
  ShowScore(score);
  if (platform::Animator* pop = scoreAnimator.Get()) pop->SetTrigger("Pop");
  if (FlagDots* dots = currentDots.Get()) dots->ActiveDotAnimated(score - 1);
}

void Flag::ContinueTimerAnim() {
  Trigger(continueTimerKey);
}

void Flag::ContinueOffTimerAnim() {
  Trigger(continueOffTimerKey);
}

void Flag::ContinueOffSolidAnim() {
  Trigger(continueOffSolidKey);
}

void Flag::LastDotBlinking() {
  // The score comes from the saved game, not from this flag's text. Dots count from 0, so a score
  // of 3 blinks dot 2.
  const int opponentScore = Single<GameData>().saved.OpponentScore();
  if (FlagDots* dots = currentDots.Get()) dots->LastDotBlinking(opponentScore - 1);
  // The old routine is stopped first, as two of them would both write the text's alpha. A new one
  // starts only on an active flag.
  StopRoutine(textRoutine_);
  if (IsActiveAndEnabled()) textRoutine_ = StartRoutine(BlinkText());
}

void Flag::StopBlinking() {
  if (FlagDots* dots = currentDots.Get()) dots->StopDotsBlinking();
  StopTextBlinking();
}

void Flag::StopTextBlinking() {
  StopRoutine(textRoutine_);
  if (platform::Text* text = scoreText.Get()) text->SetAlpha(1.0f);
}

// Fades the alpha down to the minimum and back up, each way taking textBlinkingTimer. With both
// defaults at 0.5, the alpha is 0.75 halfway through a fade. The loop has no end of its own, so
// whoever starts it must keep the handle to stop it.
platform::Routine Flag::BlinkText() {
  double t = 0.0;
  bool on = false;
  while (true) {
    t += GetEngine().GetTime().DeltaTime();
    // A timer of 0 would divide by zero; instead the fade counts as complete, and the alpha
    // switches between its two ends every frame.
    const double along = textBlinkingTimer > 0.0f ? t / textBlinkingTimer : 1.0;
    const float u = static_cast<float>(on ? along : 1.0 - along);
    if (platform::Text* text = scoreText.Get())
      text->SetAlpha(platform::math::Lerp(textBlinkingMinAlpha, 1.0f, u));
    if (t >= textBlinkingTimer) {
      on = !on;
      t = 0.0;
    }
    // Hands control back until the next frame; without it the endless loop would never return.
    co_await platform::NextFrame{};
  }
}

platform::Color Flag::FlagColor() const {
  const platform::Image* image = flag.Get();
  return image ? image->color : platform::Color(1.0f);
}

platform::Color Flag::TextColor() const {
  const platform::Text* text = scoreText.Get();
  return text ? text->color : platform::Color(1.0f);
}

}  // namespace game
