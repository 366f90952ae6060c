#pragma once

#include <optional>
#include <string>

#include "platform/math/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Animator;
class Image;
class Object;
class Text;
}  // namespace platform

namespace game {

class EarnedMoneyUI;
class GameCore;
class GameData;
class GameUI;
class LeagueProgressBar;

// Fills an end screen (level passed or game over) by the game state when it opens: the congratulation
// texts, the main button's label, the rewarded offers (revive, money multiplier) with the decline
// button, the league progress bar with its key and money, and the native ad panel. The longer
// sequences run as delayed calls by name, which closing the screen cancels (CloseScreen).
//
// Whatever the state and whichever optional elements the screen lacks, a screen that has settled
// always shows a way on: the main button, the decline button or the continue experiment's next-point
// button.
class EndScreenGameStateUpdater : public platform::Component {
 public:
  static constexpr const char* kTypeName = "EndScreenGameStateUpdater";
  static void Describe(platform::FieldBuilder<EndScreenGameStateUpdater>& f);

  // Heights the screen's elements are moved to, in their parent's anchored coordinates. Where an
  // offer and the decline button show together, the decline button sits below the offer, clear of it.
  struct Heights {
    static constexpr float kMainAfterPoint = 750.0f;
    static constexpr float kMainAfterMoneyMult = 296.0f;
    static constexpr float kReviveAfterPoint = 810.0f;
    static constexpr float kReviveAfterMatch = 376.2f;
    static constexpr float kDeclinePlain = 710.0f;
    static constexpr float kDeclineAfterPoint = 640.0f;
    static constexpr float kDeclineAfterPointContinue = 420.0f;  // below the continue experiment's offer
    static constexpr float kDeclineAfterLostMatch = 201.1f;
    static constexpr float kDeclineAfterWonMatch = 200.0f;
  };
  static constexpr float kPartTwoDelay = 0.1f;

  // Called by the screen when its tab opens.
  void UpdateEndScreenWithGameState();
  // After the money-multiplier video paid out.
  void MoneyAddedByMult();
  // When the continue panel closes.
  void AfterOpponentScoredTimerPassed();
  void AfterGameLooseTimerTimerPassed();
  // The steps of the progress sequence.
  void DelayedProgressBarEnable();
  void DelayedProgressBarEnablePartTwo();
  void EnableProgressBar();
  void UpdateProgressBarDelayed();
  void UpdateProgressBar();
  void AddMoney();
  void ActivateRewardedButton(bool rv);
  // The screen closes: every pending step is cancelled, the continue panel put away and the screen's
  // rewarded offers withdrawn, so nothing of this screen acts once the game has moved on.
  void CloseScreen();

  // The money the match just won pays (nullopt when there is no league to ask).
  std::optional<int> MoneyForTheGame();

  platform::Ref<platform::Text> congratsSmileText;
  platform::Ref<platform::Object> congratsSmileObject;
  std::string playerPointCongratsText = "You Scored!";
  std::string opponentPointCongratsText = "Opponent Scored!";
  std::string winCongratsText = "Opponent Defeated!";
  std::string looseCongratsText = "You Lost!";
  std::string leagueEndCongratsText = "League Passed!";
  std::string championshipEndCongratsText = "Championship Passed!";
  platform::Ref<platform::Object> congratsTab;
  platform::Ref<platform::Text> congratsTabText;
  platform::Ref<platform::Image> congratsTabImage;
  platform::Color winColor{0.2f, 0.75f, 0.3f, 1.0f};
  platform::Color looseColor{0.85f, 0.2f, 0.2f, 1.0f};
  platform::Ref<platform::Object> buttonObject;
  platform::Ref<platform::Object> buttonReviveObject;
  platform::Ref<platform::Object> buttonReviveObjectAB;
  platform::Ref<platform::Object> buttonNextPointObjectAB;
  platform::Ref<platform::Object> buttonMoneyMult;
  platform::Ref<platform::Text> moneyMultText;
  platform::Ref<platform::Object> noThanksObject;
  platform::Ref<platform::Text> buttonText;
  std::string buttonPlayerPointText = "NEXT POINT";
  std::string buttonOpponentPointText = "NEXT POINT";
  std::string buttonWinText = "NEXT GAME";
  std::string buttonLooseText = "RESTART";
  std::string buttonLeagueEndText = "NEXT LEAGUE";
  std::string buttonChampionshipEndText = "NEXT CHAMPIONSHIP";
  platform::Ref<platform::Text> isEnough;
  platform::Ref<platform::Text> get;
  platform::Ref<platform::Animator> endScreenAnimator;
  std::string gameEndKey = "LeaguePassed";
  platform::Ref<platform::Object> leagueProgressBarObject;
  platform::Ref<LeagueProgressBar> leagueProgressBar;
  float delayForLeagueProgressBarAppearTimer = 1.0f;
  float delayForLeagueProgressBarUpdateTimer = 0.5f;
  platform::Ref<EarnedMoneyUI> earnedMoneyUI;
  platform::Ref<platform::Object> continueTimerAB;

 protected:
  // Refuses a screen whose elements shown together overlap (see CheckArrangements).
  void Awake() override { CheckArrangements(); }

 private:
  // Throws DataError naming the screen, the case and the two fields when two buttons shown together
  // (or a button and the don't-lose notice) overlap.
  void CheckArrangements() const;

  void UpdatePlainLevel();
  void ResetScoringScreen();
  void OfferMoneyMult();
  void CloseOffers();
  void ShowPlayerScored();
  void ShowOpponentScored();
  void ShowGameWin();
  void ShowGameLoose();
  void ShowLeagueWin();
  void ShowChampionshipWin();
  void ShowBanner(const std::string& term, platform::Color color, const std::string& buttonTerm);
  void RecordCupFinish();
  void RecordCupFail();
  void HideMatchAnnouncement();
  void OpenNativePanel();
  void FireGameEndKey();
  // Shows a revive offer (the plain one or the continue experiment's) when its ad is ready, and
  // opens the revive offer with the ads manager.
  void ShowReviveOffer(platform::Ref<platform::Object>& offer);
  void HideReviveOffers();
  void LabelDecline(const std::string& label);
  // The last resort when a settled screen shows no way on: the main button.
  void EnsureWayOn();
  bool SequencePending() const;
};

}  // namespace game
