/*
 * Shows the progress towards the next shop section, grows it after a win or a rewarded video, and
 * unlocks the section once the bar is full. The saved progress in GameData is the real value and
 * changes at once; the routine merely moves the bar from oldProgress up to it. Both ways of
 * earning progress meet in Grow, and the routine's end decides whether a section is unlocked. The
 * next-game, shop and no-thanks buttons are switched along the way to match the stage reached.
 */
#include "economy/RewardScreenUI.hpp"

#include <cmath>

#include "core/CheatManager.hpp"
#include "core/GameData.hpp"
#include "economy/UnlockShopSectionsManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/HapticManager.hpp"
#include "progression/EndScreenElements.hpp"
#include "progression/GameUI.hpp"
#include "services/AdsManager.hpp"

namespace game {

namespace {

// In seconds: the spacing of the haptic taps while the bar grows.
constexpr float kHapticPeriod = 0.29f;

}  // namespace

void RewardScreenUI::Describe(platform::FieldBuilder<RewardScreenUI>& f) {
  using R = RewardScreenUI;
  f.Field("rewardTab", &R::rewardTab)
      .Field("barProgress", &R::barProgress)
      .Field("itemIcon", &R::itemIcon)
      .Field("barProgressPercent", &R::barProgressPercent)
      .Field("barProgressSufix", &R::barProgressSufix)
      .Field("barAnimator", &R::barAnimator)
      .Field("startIncrKey", &R::startIncrKey)
      .Field("finishIncrKey", &R::finishIncrKey)
      .Field("sectionsSprites", &R::sectionsSprites)
      .Field("rewardIncrementingButton", &R::rewardIncrementingButton)
      .Field("nextGameButton", &R::nextGameButton)
      .Field("noThanksButton", &R::noThanksButton)
      .Field("shopNowButton", &R::shopNowButton)
      .Field("incrementingTimer", &R::incrementingTimer, platform::rules::AtLeast(0))
      .Field("animator", &R::animator)
      .Field("animationKey", &R::animationKey)
      .Field("idleKey", &R::idleKey)
      .Operation("ProcessIncrementing", &R::ProcessIncrementing)
      .Operation("EnabelRvButton", &R::EnabelRvButton)
      .Operation("EnableNextGameButton", &R::EnableNextGameButton);
}

void RewardScreenUI::Trigger(platform::Ref<platform::Animator>& target, const std::string& key) {
  if (platform::Animator* found = target.Get()) found->SetTrigger(key);
}

bool RewardScreenUI::IsOpen() const {
  const platform::Object* tab = rewardTab.Get();
  return tab && tab->ActiveInHierarchy();
}

// --- Opening and closing -------------------------------------------------------------------------

void RewardScreenUI::ActivateTab(bool enable) {
  if (platform::Object* tab = rewardTab.Get()) tab->SetActive(enable);
  // GrantProgress and SectionUnlocked switch this animator off, so it is switched on again before
  // a trigger is set, on closing as well as on opening.
  if (platform::Animator* screen = animator.Get()) screen->SetEnabled(true);
  if (enable) {
    Trigger(animator, animationKey);
    UpdateTab();
    // The bar starts from the saved progress, which also brings in progress granted while the
    // screen was closed.
    UpdateProgress(Single<GameData>().saved.SectionUnlockProgress());
    platform::SetActive(nextGameButton, false);
    platform::SetActive(shopNowButton, false);
    platform::SetActive(noThanksButton, true);
    return;
  }
  Trigger(animator, idleKey);
  platform::SetActive(rewardIncrementingButton, false);
  // The offer leaves with the screen; a video already watched for it still adds its progress.
  Single<AdsManager>().CloseOffer(RewardFor::SectionProgress);
}

bool RewardScreenUI::OpenBeforeNextGame() {
  GameData& data = Single<GameData>();
  // IsOpen keeps a second call from adding the increment again while the screen is up. The other
  // conditions ask for a won level with a score and a section that can still be unlocked.
  if (!Single<CheatManager>().OpensRewardScreenAfterWin() || IsOpen() || !data.IsLevelWithScore() ||
      !IsMatchWon(data.match.GameState) || !Single<UnlockShopSectionsManager>().CanUnlockSections())
    return false;
  Single<GameUI>().ActivateRewardScreen();
  ProcessIncrementing();
  EnabelRvButton();
  // True tells the caller that the screen has opened; on false nothing was changed.
  return true;
}

void RewardScreenUI::UpdateTab() {
  platform::Image* icon = itemIcon.Get();
  const int section = Single<UnlockShopSectionsManager>().NextUnlockingSection();
  // An index outside the sprite list leaves the current icon in place.
  if (icon && section >= 0 && section < static_cast<int>(sectionsSprites.size()))
    icon->sprite = sectionsSprites[static_cast<size_t>(section)];
}

// The fill follows the progress within 0–1; the percentage is the nearest whole number (halves to
// the even one).
void RewardScreenUI::UpdateProgress(float progress) {
  if (platform::Image* bar = barProgress.Get()) bar->SetFillAmount(platform::math::Clamp01(progress));
  if (platform::Text* percent = barProgressPercent.Get()) {
    // A progress of 0.456 gives 45.6, shown as 46 followed by the suffix.
    const long whole = std::lrint(static_cast<double>(progress) * 100.0);
    percent->SetText(std::to_string(whole) + barProgressSufix);
  }
}

// --- Growing the bar -----------------------------------------------------------------------------

void RewardScreenUI::ProcessIncrementing() {
  Grow(Single<UnlockShopSectionsManager>().ProgressIncrement());
}

void RewardScreenUI::ProcessIncrementingAfterReward() {
  Grow(Single<UnlockShopSectionsManager>().ProgressIncrementAfterReward);
}

void RewardScreenUI::Grow(float increment) {
  SavedProgress& saved = Single<GameData>().saved;
  // The old value has to be read before the save below, as the routine needs both ends. From 0.2
  // with an increment of 0.25 the bar runs from 0.2 to 0.45.
  oldProgress = saved.SectionUnlockProgress();
  UpdateProgress(oldProgress);
  // Saving before the animation means that a growth cut short loses no progress.
  saved.SetSectionUnlockProgress(oldProgress + increment);
  // When a second growth interrupts the first, the bar jumps to the total saved so far and goes on
  // from there.
  StopRoutine(incrementing_);
  incrementing_ = StartRoutine(IncrementingRoutine());
}

platform::Routine RewardScreenUI::IncrementingRoutine() {
  const SavedProgress& saved = Single<GameData>().saved;
  float t = 0.0f, haptic = 0.0f;
  Trigger(barAnimator, startIncrKey);
  // The body runs at least once, so a zero incrementingTimer still draws the final value.
  do {
    const float dt = GetEngine().GetTime().DeltaTime();
    t += dt;
    haptic += dt;
    if (haptic >= kHapticPeriod) {
      Single<HapticManager>().HapticTap();
      haptic = 0.0f;
    }
    const float u = incrementingTimer > 0.0f ? t / incrementingTimer : 1.0f;
    // The target is read from the saved data on each frame, not copied when the routine starts.
    UpdateProgress(platform::math::Lerp(oldProgress, saved.SectionUnlockProgress(), u));
    co_await platform::NextFrame{};
  } while (t < incrementingTimer);
  // The last step may fall past the timer, so the bar is set to the exact saved value.
  UpdateProgress(saved.SectionUnlockProgress());
  Trigger(barAnimator, finishIncrKey);
  // Testing here, not in Grow, lets the player see the bar fill before the screen changes.
  if (saved.SectionUnlockProgress() >= 1.0f) SectionUnlocked();
}

void RewardScreenUI::SectionUnlocked() {
  // The trigger is set while the animator is still enabled; it is switched off further down.
  Trigger(animator, idleKey);
  Single<UnlockShopSectionsManager>().UnlockNextSection();
  CancelInvoke();  // no next-game button after all
  if (platform::Animator* screen = animator.Get()) screen->SetEnabled(false);
  // The delayed call lasts as long as the bar's growth and may have run before CancelInvoke, so
  // the button is hidden here as well.
  platform::SetActive(nextGameButton, false);
  platform::SetActive(shopNowButton, true);
}

// --- The video -----------------------------------------------------------------------------------

void RewardScreenUI::EnabelRvButton() {
  AdsManager& ads = Single<AdsManager>();
  // With no video ready the button is not shown and no offer is opened.
  if (!ads.IsAdReady(placements::kSectionProgress)) return;
  platform::SetActive(rewardIncrementingButton, true);
  // The offer can outlast the screen, so the callback holds a Ref and does nothing if the screen
  // is gone. The increment is captured now, so the amount granted is the one in force when the
  // offer was made.
  platform::Ref<RewardScreenUI> self = SelfRef<RewardScreenUI>();
  const float increment = Single<UnlockShopSectionsManager>().ProgressIncrementAfterReward;
  ads.OpenOffer(RewardFor::SectionProgress, [self, increment](bool) {
    if (RewardScreenUI* screen = self.Get()) screen->GrantProgress(increment);
  });
}

// Grants the increment in force at the time of this call, where the offer's callback uses the one
// it captured.
void RewardScreenUI::RewardedProcessing() {
  GrantProgress(Single<UnlockShopSectionsManager>().ProgressIncrementAfterReward);
}

void RewardScreenUI::GrantProgress(float increment) {
  // On a closed screen there is no bar to animate, so the progress is just saved and appears at
  // the next opening.
  if (!IsOpen()) {
    SavedProgress& saved = Single<GameData>().saved;
    saved.SetSectionUnlockProgress(saved.SectionUnlockProgress() + increment);
    return;
  }
  if (platform::Animator* screen = animator.Get()) screen->SetEnabled(false);
  platform::SetActive(rewardIncrementingButton, false);
  platform::SetActive(noThanksButton, false);
  Grow(increment);
  // The delay matches the bar's growth, so the button arrives as the bar stops, unless
  // SectionUnlocked cancels it. The string is the name Describe gives the operation, and the two
  // have to stay the same.
  Invoke("EnableNextGameButton", incrementingTimer);
  Single<HapticManager>().HapticTap();
}

// The shop and next-game buttons replace each other: this shows the second and hides the first,
// and SectionUnlocked does the opposite.
void RewardScreenUI::EnableNextGameButton() {
  platform::SetActive(shopNowButton, false);
  platform::SetActive(nextGameButton, true);
}

}  // namespace game
