#pragma once

#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

class AddKeyAnimationU;
class ChestRoomUI;
class FeverGainUI;
class FlashUI;
class GameData;
class GameOverUI;
class LevelBarUI;
class LevelPassedUI;
class MatchAnnouncementUI;
class MoneyUI;
class OnboarindUI;
class RewardScreenUI;
class SettingsUI;
class ShopScreenUI;
class StartScreenUI;
class UI_Score;
class UI_ShopScreen;

// The screen controller: it switches whole groups of screens on and off as the game moves between
// the start screen, play and the two end screens, in a fixed order and with fixed delays (delayed
// calls by name on this component, all cancelled when play starts). Every screen it opens or closes
// shows in the trace as a "screen" event.
class GameUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameUI";
  static void Describe(platform::FieldBuilder<GameUI>& f);

  // Seconds from a passed level to its screen's money counter, and to the menu.
  static constexpr float kMoneyAndSettingsDelay = 3.0f;
  static constexpr float kMenuDelayAfterWin = 2.5f;
  static constexpr float kMenuDelay = 1.5f;
  static constexpr float kTournamentCongratsDelay = 3.0f;

  // --- Phases
  void AcivateStartScreenUI();
  void AcivateInGameUI();
  void ActivateLevelPassedUI();
  void ActivateGameOverUI();
  void UpdateScore(bool isPlayerPoint);
  void ShowTournamentCongratsDelayed();
  void ShowTournamentCongrats();
  void HideTournamentCongrats();
  void ActivateShopScreenUIRewarded();
  // The shop button panel: shown only once a match is decided on a scoring level.
  void ActivateMenu();
  void ActivateMenu(bool enable);
  void DelayedActivateMoneyAndSettings();
  void ActivateMoneyAndSettings();
  void ActivateAnnouncement(bool enable);
  // For screen buttons.
  void ActivateShopScreenUI();
  void ActivateRewardScreen();
  void DeactivateUI();

  // --- The screens
  UI_Score* ScoreUI() const { return scoreUI.Get(); }
  LevelBarUI* GetLevelBarUI() const { return levelBarUI.Get(); }
  GameOverUI* GetGameOverUI() const { return gameOverUI.Get(); }
  LevelPassedUI* GetLevelPassedUI() const { return levelPassedUI.Get(); }
  FlashUI* GetFlashUI() const { return flashUI.Get(); }
  SettingsUI* GetSettingsUI() const { return settingsUI.Get(); }
  OnboarindUI* GetOnboarindUI() const { return onboarindUI.Get(); }
  FeverGainUI* GetFeverGainUI() const { return feverGainUI.Get(); }
  StartScreenUI* GetStartScreenUI() const { return startScreenUI.Get(); }
  MoneyUI* GetMoneyUI() const { return moneyUI.Get(); }
  MatchAnnouncementUI* GetMatchAnnouncementUI() const { return matchAnnouncementUI.Get(); }
  UI_ShopScreen* ShopScreeUI() const { return shopScreeUI.Get(); }
  UI_ShopScreen* DiscShopScreenUI() const { return discShopScreeUI.Get(); }
  RewardScreenUI* GetRewardScreenUI() const { return rewardScreenUI.Get(); }
  ShopScreenUI* ShopButtonScreenUI() const { return shopButtonScreen.Get(); }
  AddKeyAnimationU* AddKeyAnimationController() const { return addKeyAnimationController.Get(); }
  ChestRoomUI* GetChestRoomUI() const { return chestRoomUI.Get(); }
  platform::RectTransform* YsPlane() const { return ysPlane.Get(); }

  platform::Ref<platform::Text> score;
  platform::Ref<platform::Object> tournamentCongrats;
  platform::Ref<UI_Score> scoreUI;
  platform::Ref<LevelBarUI> levelBarUI;
  platform::Ref<GameOverUI> gameOverUI;
  platform::Ref<LevelPassedUI> levelPassedUI;
  platform::Ref<FlashUI> flashUI;
  platform::Ref<SettingsUI> settingsUI;
  platform::Ref<OnboarindUI> onboarindUI;
  platform::Ref<FeverGainUI> feverGainUI;
  platform::Ref<StartScreenUI> startScreenUI;
  platform::Ref<MoneyUI> moneyUI;
  platform::Ref<MatchAnnouncementUI> matchAnnouncementUI;
  platform::Ref<UI_ShopScreen> shopScreeUI;
  platform::Ref<UI_ShopScreen> discShopScreeUI;
  platform::Ref<RewardScreenUI> rewardScreenUI;
  platform::Ref<ShopScreenUI> shopButtonScreen;
  platform::Ref<AddKeyAnimationU> addKeyAnimationController;
  platform::Ref<ChestRoomUI> chestRoomUI;
  platform::Ref<platform::RectTransform> ysPlane;

 protected:
  void Awake() override;

 private:
  // Shows or hides one of the tab screens, when the layout has it, and notes it for the trace.
  template <class T>
  void Tab(platform::Ref<T>& screen, std::string_view name, bool show);
  void ShowStartScreen(bool show);
  void HideEndScreens();
  void HideLevelPassed();
  void HideGameOver();
};

}  // namespace game
