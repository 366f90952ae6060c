/*
 * Hands the component classes of match progression to the registry, one Register call per class,
 * so that data can name them. The function keeps no state and creates no component; it passes only
 * the types. Some of these classes reach others through typed references, so a layout that uses
 * one of the larger displays also relies on its parts being registered here.
 */
#include "progression/ProgressionComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/ChampionshipProgressBarDot.hpp"
#include "progression/ChampionshipProgressUI.hpp"
#include "progression/ContinueTimer.hpp"
#include "progression/EndScreenGameStateUpdater.hpp"
#include "progression/Flag.hpp"
#include "progression/FlagDot.hpp"
#include "progression/FlagDots.hpp"
#include "progression/GameOverUI.hpp"
#include "progression/GameUI.hpp"
#include "progression/LeagueProgressBar.hpp"
#include "progression/LeagueProgressStage.hpp"
#include "progression/LevelBarUI.hpp"
#include "progression/LevelPassedUI.hpp"
#include "progression/MatchAnnouncementHelper.hpp"
#include "progression/MatchAnnouncementUI.hpp"
#include "progression/NoThanksAnim.hpp"
#include "progression/ScoreUI.hpp"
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
  // UI_Score holds a reference to a Flag for each side, so score flags in a layout need this class
  // known as well as UI_Score.
  registry.Register<Flag>();
  registry.Register<FlagDots>();
  registry.Register<FlagDot>();
  registry.Register<ScoreUI>();
  registry.Register<MatchAnnouncementUI>();
  registry.Register<MatchAnnouncementHelper>();
  registry.Register<LevelBarUI>();
  // StartScreenUI refers to this bar and to ChampionshipProgressUI by type; dropping either would
  // leave that screen's references with no class to point at.
  registry.Register<LeagueProgressBar>();
  registry.Register<LeagueProgressStage>();
  registry.Register<ChampionshipProgressUI>();
  registry.Register<ChampionshipProgressBarDot>();
}

}  // namespace game
