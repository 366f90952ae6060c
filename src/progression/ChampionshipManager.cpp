/*
 * Turns the saved championship and league indexes into pointers into championshipsList, and checks
 * the leagues against the tuning when the component wakes. The lookups go through WrapIndex, so an
 * index past the end comes round to the start and an empty list gives null. The pointers refer to
 * elements of the manager's own vectors, so they hold only while those vectors are left unchanged.
 */
#include "progression/ChampionshipManager.hpp"

#include "core/GameData.hpp"
#include "core/IndexWrap.hpp"
#include "platform/data/DataError.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

const Championship* ChampionshipManager::ChampionshipAt(long long index) const {
  auto wrapped = WrapIndex(index, championshipsList.size());
  return wrapped ? &championshipsList[*wrapped] : nullptr;
}

const League* ChampionshipManager::LeagueOf(const Championship& championship, long long leagueIndex) {
  auto wrapped = WrapIndex(leagueIndex, championship.Leagues.size());
  return wrapped ? &championship.Leagues[*wrapped] : nullptr;
}

const Championship* ChampionshipManager::CurrentChampionship() const {
  const GameData& data = Single<GameData>();
  return ChampionshipAt(data.saved.CurrentChampionshipIndex());
}

const Championship* ChampionshipManager::NextChampionship() const {
  const GameData& data = Single<GameData>();
  // The sum is made in long long so that the largest int index cannot overflow. After the last
  // championship comes the first: with three in the list, saved index 2 gives 3, which wraps to 0.
  return ChampionshipAt((data.saved.CurrentChampionshipIndex()) + 1LL);
}

const League* ChampionshipManager::CurrentLeague() const {
  const Championship* championship = CurrentChampionship();
  if (!championship) return nullptr;
  const GameData& data = Single<GameData>();
  return LeagueOf(*championship, data.saved.CurrentLeagueIndex());
}

void ChampionshipManager::Awake() {
  if (championshipsList.empty()) {
    GetEngine().Log().Error("ChampionshipManager: no championships; tournament play has no leagues");
    return;
  }
  const GameData* data = FindSingle<GameData>();
  if (!data) return;  // a scene without the record plays no tournament
  const size_t matches = data->tuning.DotsStack.size();
  for (const Championship& championship : championshipsList) {
    for (const League& league : championship.Leagues) {
      if (static_cast<size_t>(league.MatchCount()) == matches) continue;
      // The message points to the league's own file if it has one, else to the championship's
      // file, else to the scene, where both were written inline.
      const std::string& file = !league.file.empty() ? league.file : championship.file;
      throw platform::DataError("GameData.DotsStack: has " + std::to_string(matches) +
                                " entries, one per match of a league, but " +
                                (file.empty() ? "the scene" : file) + " (" + league.LeagueName + " of " +
                                championship.ChampionshipName + ") has " +
                                std::to_string(league.MatchCount()) + " matches in GameNamePreview");
    }
  }
}

}  // namespace game
