#include "progression/ProgressionComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "progression/ChampionshipManager.hpp"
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

namespace game {

void RegisterProgressionComponents(platform::ComponentRegistry& registry) {
  registry.Register<ChampionshipManager>();
  registry.Register<GameUI>();
  registry.Register<StartScreenUI>();
  registry.Register<LevelPassedUI>();
  registry.Register<GameOverUI>();
  registry.Register<EndScreenGameStateUpdater>();
  registry.Register<ContinueTimer>();
  registry.Register<NoThanksAnim>();
  registry.Register<UI_InternetConnectionErrorUI>();
  registry.Register<ScreenInputTarget>();
  registry.Register<UI_Score>();
  registry.Register<MatchAnnouncementUI>();
  registry.Register<LevelBarUI>();
  registry.Register<LeagueProgressBar>();
  registry.Register<ChampionshipProgressUI>();
}

}  // namespace game
