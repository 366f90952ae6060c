/*
 * Registers the screens together with the components that the game flow reaches from them, drawn
 * from the progression, economy, presentation, services and ui folders. As with the progression
 * list, only types are passed and nothing is created.
 */
#include "progression/ScreenComponents.hpp"

#include "economy/AddKeyAnimationU.hpp"
#include "economy/ChestRoomProcessor.hpp"
#include "economy/ChestRoomUI.hpp"
#include "economy/EarnedMoneyUI.hpp"
#include "economy/MoneyUI.hpp"
#include "economy/RewardScreenUI.hpp"
#include "economy/ShopScreenUI.hpp"
#include "economy/UI_GetMoneyShop.hpp"
#include "economy/UI_ShopScreen.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "presentation/FeverGainUI.hpp"
#include "progression/ChampionshipProgressUI.hpp"
#include "progression/ContinueTimer.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "progression/GameOverUI.hpp"
#include "progression/GameUI.hpp"
#include "progression/LeagueProgressBar.hpp"
#include "progression/LevelBarUI.hpp"
#include "progression/LevelPassedUI.hpp"
#include "progression/MatchAnnouncementUI.hpp"
#include "progression/NoThanksAnim.hpp"
#include "progression/ScreenInputTarget.hpp"
#include "progression/StartScreenUI.hpp"
#include "progression/UI_InternetConnectionErrorUI.hpp"
#include "progression/UI_Score.hpp"
#include "services/AdsManager.hpp"
#include "ui/OnboarindUI.hpp"
#include "ui/SettingsUI.hpp"

namespace game {

// Fourteen of these classes, from GameUI to ChampionshipProgressUI, are also registered by
// RegisterProgressionComponents. A class that is renamed or removed therefore has to be changed in
// both lists.
void RegisterScreenComponents(platform::ComponentRegistry& r) {
  r.Register<GameUI>();
  r.Register<StartScreenUI>();
  r.Register<LevelPassedUI>();
  r.Register<GameOverUI>();
  r.Register<EndScreenGameStateUpdater>();
  r.Register<ContinueTimer>();
  r.Register<NoThanksAnim>();
  r.Register<UI_InternetConnectionErrorUI>();
  r.Register<ScreenInputTarget>();
  // Not a screen but a service that is itself a component, which is why it goes through the
  // registry like the others.
  r.Register<AdsManager>();
  // Screens of later work that the flow already calls.
  r.Register<UI_Score>();
  r.Register<MatchAnnouncementUI>();
  r.Register<LevelBarUI>();
  r.Register<LeagueProgressBar>();
  r.Register<ChampionshipProgressUI>();
  // From here on the classes live outside the progression folder, so their headers come from
  // economy, presentation and ui, and a new entry needs its own include above.
  r.Register<MoneyUI>();
  r.Register<EarnedMoneyUI>();
  r.Register<AddKeyAnimationU>();
  r.Register<ChestRoomUI>();
  r.Register<ChestRoomProcessor>();
  r.Register<ShopScreenUI>();
  r.Register<UI_ShopScreen>();
  r.Register<RewardScreenUI>();
  r.Register<UI_GetMoneyShop>();
  r.Register<FeverGainUI>();
  r.Register<SettingsUI>();
  r.Register<OnboarindUI>();
}

}  // namespace game
