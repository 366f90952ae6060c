// The end screen's progress sequence after a decided match, and the money it pays.
#include <algorithm>

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/AddKeyAnimationU.hpp"
#include "economy/ChestRoomUI.hpp"
#include "economy/EarnedMoneyUI.hpp"
#include "economy/MoneyUI.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/Text.hpp"
#include "progression/EndScreenElements.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "progression/GameUI.hpp"
#include "progression/League.hpp"
#include "progression/LeagueProgressBar.hpp"
#include "progression/NoThanksAnim.hpp"
#include "services/AdsManager.hpp"
#include "services/BrellowManager.hpp"

namespace game {

using namespace end_screen;

namespace {

// The last position of the current league. Without a league it is the last index of DotsStack; the
// size is cast to int before the subtraction, so an empty stack gives -1 and not a huge unsigned
// number.
int FinalLeaguePos(GameCore& core, const GameData& data) {
  const League* league = core.CurrentLeague();
  return league ? league->FinalLeaguePos() : static_cast<int>(data.tuning.DotsStack.size()) - 1;
}

}  // namespace

// Reads the saved league position at the moment of the call, so the same call can give another
// amount once that position changes. Callers here turn the missing value into 0.
std::optional<int> EndScreenGameStateUpdater::MoneyForTheGame() {
  GameData& data = Single<GameData>();
  const League* league = Single<GameCore>().CurrentLeague();
  if (!league) return std::nullopt;
  return league->MoneyAt(data.saved.CurrentLeaguePos());
}

// Starts a chain of steps: part two, EnableProgressBar (which runs UpdateProgressBarDelayed at
// once) and, unless the match was lost, UpdateProgressBar. With the default delays that is 0.1 +
// 1.0 + 0.5 = 1.6 from here to the last step. The buttons hidden here stay out of the way until
// UpdateProgressBarDelayed settles the screen. Invoke finds the steps by name, so renaming one
// means changing its string too.
void EndScreenGameStateUpdater::DelayedProgressBarEnable() {
  FireGameEndKey();
  platform::SetActive(buttonObject, false);
  platform::SetActive(buttonReviveObject, false);
  platform::SetActive(buttonReviveObjectAB, false);
  platform::SetActive(buttonNextPointObjectAB, false);
  platform::SetActive(noThanksObject, false);
  platform::SetActive(leagueProgressBarObject, true);
  Invoke("DelayedProgressBarEnablePartTwo", kPartTwoDelay);
}

void EndScreenGameStateUpdater::DelayedProgressBarEnablePartTwo() {
  GameData& data = Single<GameData>();
  const int position = data.saved.CurrentLeaguePos();
  LeagueProgressBar* bar = leagueProgressBar.Get();
  // The bar is first drawn solid at the saved position, so the later animation starts from there.
  // A missing bar skips only the drawing; keys and the next step still follow.
  if (bar) {
    bar->ResetBar();
    bar->UpdateLeagueStagesSolid(position);
  }
  if (data.match.GameState == GameState::GameLoose) {
    if (bar) bar->UpdateLeagueStagesAnimatedLost(position);
  } else {
    // Keys follow the position: 0 gives 1 key, 1 gives 2, and 2 or more gives 3. The count is set
    // at the final position too, where only the flying key is left out.
    data.SetKeysCount(std::clamp(position + 1, 0, 3));
    if (position != FinalLeaguePos(Single<GameCore>(), data)) {
      GameUI& ui = Single<GameUI>();
      if (AddKeyAnimationU* key = ui.AddKeyAnimationController()) key->ShowFlyingKey();
    }
  }
  Invoke("EnableProgressBar", delayForLeagueProgressBarAppearTimer);
}

void EndScreenGameStateUpdater::EnableProgressBar() {
  platform::SetActive(leagueProgressBarObject, true);
  UpdateProgressBarDelayed();
}

// Settles the screen. A win pays out and animates the bar; a loss brings the rewarded button,
// unless the continue experiment is on. EnsureWayOn comes last because it has to judge what the
// earlier calls left showing.
void EndScreenGameStateUpdater::UpdateProgressBarDelayed() {
  AfterOpponentScoredTimerPassed();
  GameData& data = Single<GameData>();
  const bool lost =
      data.match.GameState == GameState::GameLoose || data.match.GameState == GameState::OpponentScored;
  if (!lost) {
    if (data.IsLevelWithScore()) AddMoney();
    Invoke("UpdateProgressBar", delayForLeagueProgressBarUpdateTimer);
  } else if (!Single<BrellowManager>().IsContinueAbOn()) {
    ActivateRewardedButton(true);
  }
  EnsureWayOn();
}

void EndScreenGameStateUpdater::UpdateProgressBar() {
  GameData& data = Single<GameData>();
  GameCore& core = Single<GameCore>();
  // Asked before the bar is looked up, so it also happens on a screen without one.
  core.CheckRateUsReady();
  LeagueProgressBar* bar = leagueProgressBar.Get();
  if (!bar) return;
  const int p = data.saved.CurrentLeaguePos();
  const int F = FinalLeaguePos(core, data);
  const int stages = static_cast<int>(data.tuning.DotsStack.size());
  // With 5 stages and F = 4, position 2 animates stage 3, and position 4 marks 5 as passed. If F
  // were 6, position 4 would have no stage 5 to animate, so 4 itself is marked as passed.
  if (p < F) {
    if (p + 1 < stages) {
      bar->UpdateLeagueStagesAnimated(p + 1);
    } else {
      bar->UpdateLeagueStagesAnimatedPassed(p);
    }
  } else {
    bar->UpdateLeagueStagesAnimatedPassed(F + 1);
  }
}

// The multiplier pays the money it shows, also when its video answers after the screen moved on (the
// league may have moved on by then). On its screen the game is still the one it was offered for.
void EndScreenGameStateUpdater::OfferMoneyMult() {
  GameCore& core = Single<GameCore>();
  // Worked out now and captured by value, so a late answer pays the amount of this offer and not
  // that of a later position.
  const int extra = core.RewardedMoneyExtra().value_or(0);
  Single<AdsManager>().OpenOffer(RewardFor::MoneyMult,
                                 [core = core.SelfRef<GameCore>(), extra](bool onScreen) {
                                   // The answer may arrive when the controller can no longer be
                                   // reached; then nothing is paid.
                                   GameCore* controller = core.Get();
                                   if (!controller) return;
                                   if (onScreen) {
                                     controller->AddMoneyOnRewarded();
                                   } else {
                                     controller->PayMoneyMultiplier(extra);
                                   }
                                 });
}

// The pop-up only shows the amount: without one the offer and the decline button still come, so the
// screen never stays without a way on.
void EndScreenGameStateUpdater::AddMoney() {
  GameData& data = Single<GameData>();
  const int money = MoneyForTheGame().value_or(0);
  // A match worth 100 with a multiplier of 3 shows 100 in the pop-up, "$100" on the decline button
  // and "$300" on the multiplier label.
  const int multiplied = money * data.tuning.moneyMult;
  if (EarnedMoneyUI* popUp = earnedMoneyUI.Get()) popUp->SpawnText(std::to_string(money));
  // The offer is opened only together with its button, and only when an ad is ready. The label
  // below is written in either case.
  if (buttonMoneyMult && Single<AdsManager>().IsAdReady(placements::kMoneyMult)) {
    platform::SetActive(buttonMoneyMult, true);
    OfferMoneyMult();
  }
  if (platform::Text* label = moneyMultText.Get()) {
    const std::string prefix = get ? get->GetText() : std::string();
    label->SetText(prefix + " $" + std::to_string(multiplied));
  }
  // The decline button takes the main button's place. If the screen has no decline button,
  // EnsureWayOn at the end is what brings a way on.
  platform::SetActive(buttonObject, false);
  platform::SetActive(noThanksObject, true);
  LabelDecline("$" + std::to_string(money) + (isEnough ? isEnough->GetText() : std::string()));
  GameUI& ui = Single<GameUI>();
  if (MoneyUI* counter = ui.GetMoneyUI()) counter->UpdateMoneyCount();
  if (data.saved.CurrentLeaguePos() == FinalLeaguePos(Single<GameCore>(), data)) {
    if (ChestRoomUI* chests = ui.GetChestRoomUI()) chests->Activate(true);
  }
  EnsureWayOn();
}

// Looks for the text to write in order: the fade component's textTmp, its plain text, then a text
// among the button's children. Finding none leaves the label as it was.
void EndScreenGameStateUpdater::LabelDecline(const std::string& label) {
  platform::Object* decline = noThanksObject.Get();
  if (!decline) return;
  platform::Text* text = nullptr;
  if (auto* fade = decline->GetComponent<NoThanksAnim>())
    text = fade->textTmp ? fade->textTmp.Get() : fade->text.Get();
  if (!text) text = decline->GetComponentInChildren<platform::Text>(true);
  if (text) text->SetText(label);
}

// Changes only the match flag and the screen, not the balance. The offer and the decline button
// give way to the main button, which is moved before it is shown so that it never appears at its
// old height.
void EndScreenGameStateUpdater::MoneyAddedByMult() {
  GameData& data = Single<GameData>();
  data.match.isMoneyAddedByMult = true;
  platform::SetActive(buttonMoneyMult, false);
  platform::SetActive(noThanksObject, false);
  MoveToHeight(buttonObject, Heights::kMainAfterMoneyMult);
  platform::SetActive(buttonObject, true);
  const int money = MoneyForTheGame().value_or(0);
  if (EarnedMoneyUI* popUp = earnedMoneyUI.Get())
    popUp->SpawnText(std::to_string(money * data.tuning.moneyMult));
}

}  // namespace game
