/*
 * Runs the countdown panel from its appearance to its removal. OnEnable resets the display,
 * StartAnimation starts the TimerAnim routine, and when the time is up RemoveTimer begins the
 * removal, after which DeactivateTab hides the panel and moves the end screen on. Disabling the
 * panel stops the routine, so a countdown cut short does not go on to RemoveTimer.
 */
#include "progression/ContinueTimer.hpp"

#include <cmath>

#include "core/GameData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "progression/GameOverUI.hpp"
#include "progression/GameUI.hpp"
#include "progression/MatchAnnouncementUI.hpp"
#include "progression/ScreenLog.hpp"
#include "progression/UI_Score.hpp"
#include "services/BrellowManager.hpp"

namespace game {

namespace {

constexpr const char* kScreenName = "ContinueTimer";
// Time is summed frame by frame; this much slack keeps a whole second from reading as just under one.
constexpr double kClockSlack = 1e-6;

// Walks up the whole parent chain, since destroying an ancestor takes this object with it.
bool BeingDestroyed(const platform::Object& object) {
  for (const platform::Object* o = &object; o; o = o->Parent()) {
    if (o->IsDestroyRequested()) return true;
  }
  return false;
}

}  // namespace

void ContinueTimer::Describe(platform::FieldBuilder<ContinueTimer>& f) {
  f.Field("continueTimerImage", &ContinueTimer::continueTimerImage)
      .Field("continueTimerCounter", &ContinueTimer::continueTimerCounter)
      .Field("dontLoseNotice", &ContinueTimer::dontLoseNotice)
      .Field("continueTimerAnimator", &ContinueTimer::continueTimerAnimator)
      .Field("fadeTimerAway", &ContinueTimer::fadeTimerAway)
      .Field("timeAmountForTimer", &ContinueTimer::timeAmountForTimer)
      .Field("startAnimDelay", &ContinueTimer::startAnimDelay)
      .Field("counterScaleMax", &ContinueTimer::counterScaleMax)
      .Field("counterScaleMin", &ContinueTimer::counterScaleMin)
      .Operation("StartAnimation", &ContinueTimer::StartAnimation)
      .Operation("StopAnim", &ContinueTimer::StopAnim)
      .Operation("RemoveTimer", &ContinueTimer::RemoveTimer)
      .Operation("DeactivateTab", &ContinueTimer::DeactivateTab);
}

void ContinueTimer::ShowSeconds(int seconds) {
  if (platform::Text* counter = continueTimerCounter.Get()) counter->SetText(std::to_string(seconds));
}

void ContinueTimer::ScaleCounter(float scale) {
  if (platform::Text* counter = continueTimerCounter.Get())
    counter->GetTransform().SetLocalScale(defaultScale * scale);
}

void ContinueTimer::OnEnable() {
  // Rounded up, so a length of 4.5 seconds starts at 5.
  ShowSeconds(static_cast<int>(std::ceil(timeAmountForTimer)));
  ScaleCounter(counterScaleMax);
  if (platform::Image* ring = continueTimerImage.Get()) ring->SetFillAmount(1.0f);
  GameData& data = Single<GameData>();
  // The notice belongs to a lost match; after a lost point the countdown runs without it.
  if (platform::Object* notice = dontLoseNotice.Get())
    notice->SetActive(data.match.GameState == GameState::GameLoose);
  ScreenLog::Of(GetEngine()).Note(kScreenName, true);
  // With an animator set, the countdown waits for the animator's call; starting it here as well
  // would let it run while the panel is still appearing.
  if (!continueTimerAnimator) StartAnimation();
}

void ContinueTimer::OnDisable() {
  StopAnim();
  // The closing is noted only while the panel is owned, in a scene and not being destroyed, so a
  // teardown is not logged as the screen closing.
  if (HasOwner() && GetObject().GetScene() && !BeingDestroyed(GetObject()))
    ScreenLog::Of(GetEngine()).Note(kScreenName, false);
}

void ContinueTimer::StartAnimation() {
  // A second call restarts the countdown instead of leaving two routines to drive the same
  // counter.
  StopRoutine(timerRoutine_);
  timerRoutine_ = StartRoutine(TimerAnim());
  GameUI& ui = Single<GameUI>();
  if (UI_Score* flags = ui.ScoreUI()) flags->FlagsContinue();
  if (MatchAnnouncementUI* announcement = ui.GetMatchAnnouncementUI()) announcement->DeactivateTab();
}

void ContinueTimer::StopAnim() {
  StopRoutine(timerRoutine_);
}

platform::Routine ContinueTimer::TimerAnim() {
  co_await platform::WaitSeconds{startAnimDelay};
  const double total = timeAmountForTimer;
  double t = 0.0;
  double step = 0.0;
  while (true) {
    const double dt = GetEngine().GetTime().DeltaTime();
    t += dt;
    step += dt;
    // Tested before the counter step, so the loop ends without showing 0; with the default five
    // seconds and short, even frames the last number shown is 1.
    if (t + kClockSlack >= total) break;
    if (step + kClockSlack >= switchScaleTimerCounter) {
      step = 0.0;
      // The number comes from the time left, not from a count of steps. If the frames of the first
      // second sum to 0.9999999, the time left of five is 4.0000001, which would round up to 5
      // again; with the slack taken off it gives 4.
      ShowSeconds(static_cast<int>(std::ceil(total - t - kClockSlack)));
    }
    // The scale falls through each step and jumps back when `step` returns to 0: half a second in,
    // the defaults give 0.95.
    ScaleCounter(platform::math::Lerp(counterScaleMax, counterScaleMin,
                                      static_cast<float>(step / switchScaleTimerCounter)));
    if (platform::Image* ring = continueTimerImage.Get())
      ring->SetFillAmount(static_cast<float>(1.0 - t / total));
    co_await platform::NextFrame{};
  }
  // The loop breaks before it draws its last frame, so the ring is emptied here.
  if (platform::Image* ring = continueTimerImage.Get()) ring->SetFillAmount(0.0f);
  RemoveTimer();
}

void ContinueTimer::RemoveTimer() {
  GameUI& ui = Single<GameUI>();
  if (UI_Score* flags = ui.ScoreUI()) flags->FlagsContinueOff();
  // With an animator, DeactivateTab is called once the removal has played; without one nothing
  // would make that call, so it is made directly.
  if (platform::Animator* animator = continueTimerAnimator.Get()) {
    animator->SetTrigger(fadeTimerAway);
  } else {
    DeactivateTab();
  }
}

void ContinueTimer::DeactivateTab() {
  GameData& data = Single<GameData>();
  GameUI& ui = Single<GameUI>();
  BrellowManager& remote = Single<BrellowManager>();
  const bool continueOn = remote.IsContinueAbOn();
  EndScreenGameStateUpdater* updater = nullptr;
  if (GameOverUI* over = ui.GetGameOverUI()) updater = over->Updater();
  // The game-over screen's updater is preferred; the search through the parents is the fallback
  // when that gives none.
  if (!updater) updater = GetObject().GetComponentInParent<EndScreenGameStateUpdater>();
  // The panel goes first, so that the updater sees the countdown over.
  GetObject().SetActive(false);
  // The match state picks what follows. In a state other than these two, or with the experiment
  // off, hiding the panel is all that happens.
  if (continueOn && data.match.GameState == GameState::OpponentScored) {
    if (updater) updater->AfterOpponentScoredTimerPassed();
    ui.ActivateMenu();
  } else if (continueOn && data.match.GameState == GameState::GameLoose) {
    ui.ActivateMenu();
    ui.DelayedActivateMoneyAndSettings();
    if (UI_Score* flags = ui.ScoreUI()) {
      flags->FlagsContinueOffSolid();
      flags->DelayedHideFlags();
    }
    if (updater) updater->AfterGameLooseTimerTimerPassed();
  }
}

}  // namespace game
