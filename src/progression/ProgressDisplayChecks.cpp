/*
 * Compares the scene's progress displays with the game data and throws a DataError at the first
 * that does not fit. Flags and league bars are held against DotsStack, whose entries are the
 * points to win each match, and the championship road against the championships' league counts.
 * The message gives the object's path, the field and the numbers that disagree.
 */
#include "progression/ProgressDisplayChecks.hpp"

#include <algorithm>
#include <string>

#include "core/GameData.hpp"
#include "platform/data/DataError.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiBinding.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/ChampionshipProgressUI.hpp"
#include "progression/Flag.hpp"
#include "progression/FlagDots.hpp"
#include "progression/LeagueProgressBar.hpp"

namespace game {

namespace {

[[noreturn]] void Fail(const platform::Component& where, const std::string& field, const std::string& what) {
  throw platform::DataError(platform::ObjectPath(where.GetObject()) + ": " + field + ": " + what);
}

// Order and extra rows do not matter: for a DotsStack of {3, 5}, rows of 5, 4 and 3 pass, while
// rows of 3 and 4 fail at index 1. Empty entries in the list are passed over.
void CheckFlag(const Flag& flag, const std::vector<int>& pointsToWin) {
  for (size_t i = 0; i < pointsToWin.size(); ++i) {
    const int count = pointsToWin[i];
    const bool hasRow = std::any_of(flag.flagDotsList.begin(), flag.flagDotsList.end(),
                                    [count](const auto& row) { return row && row->DotsCount() == count; });
    if (!hasRow)
      Fail(flag, "Flag.flagDotsList",
           "no row of " + std::to_string(count) + " dots, which GameData.DotsStack[" + std::to_string(i) +
               "] asks for");
  }
}

// The count must match exactly; a spare stage fails as much as a missing one.
void CheckLeagueBar(const LeagueProgressBar& bar, size_t matches) {
  if (bar.stages.size() != matches)
    Fail(bar, "LeagueProgressBar.stages",
         "has " + std::to_string(bar.stages.size()) + " stages for the " + std::to_string(matches) +
             " matches of a league (GameData.DotsStack)");
}

void CheckRoad(const ChampionshipProgressUI& road, const std::vector<Championship>& championships) {
  const int group = ChampionshipProgressUI::kSecondGroupStart;
  const int dots = static_cast<int>(road.dots.size());
  for (const Championship& championship : championships) {
    const int leagues = static_cast<int>(championship.Leagues.size());
    // A championship must fit in either group: not run over into the second, nor past the last dot
    // when placed there. With groups of 4 and 8 dots, 4 leagues fit (4 + 4 = 8) and 5 do not; with
    // 7 dots even 4 fail.
    if (leagues > group || group + leagues > dots)
      Fail(road, "ChampionshipProgressUI.dots",
           "has no room for the " + std::to_string(leagues) + " leagues of " + championship.ChampionshipName +
               " (" + std::to_string(group) + " dots a championship, " + std::to_string(dots) + " in all)");
  }
}

}  // namespace

void CheckProgressDisplays(platform::Scene& scene) {
  const GameData* data = scene.Instance<GameData>();
  // Without game data there is nothing to compare with. A missing ChampionshipManager skips only
  // the road, as flags and bars are checked before it is looked up.
  if (!data) return;
  const std::vector<int>& pointsToWin = data->tuning.DotsStack;
  for (const Flag* flag : scene.FindObjectsOfType<Flag>(true)) CheckFlag(*flag, pointsToWin);
  for (const LeagueProgressBar* bar : scene.FindObjectsOfType<LeagueProgressBar>(true))
    CheckLeagueBar(*bar, pointsToWin.size());
  const ChampionshipManager* manager = scene.Instance<ChampionshipManager>();
  if (!manager) return;
  for (const ChampionshipProgressUI* road : scene.FindObjectsOfType<ChampionshipProgressUI>(true))
    CheckRoad(*road, manager->ChampionshipsList());
}

}  // namespace game
