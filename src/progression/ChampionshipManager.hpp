#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"
#include "progression/Championship.hpp"

namespace game {

class GameData;

// Resolves the current championship and league from the saved indexes, wrapping over the lists. In
// data, each entry of `championshipsList` is a championship file (or an inline championship).
class ChampionshipManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ChampionshipManager";
  static void Describe(platform::FieldBuilder<ChampionshipManager>& f) {
    f.Field("championshipsList", &ChampionshipManager::championshipsList);
  }

  const std::vector<Championship>& ChampionshipsList() const { return championshipsList; }
  // The number of championships (not the last index).
  int FinalChampionship() const { return static_cast<int>(championshipsList.size()); }
  // Null when the list (or the championship's league list) is empty.
  const Championship* CurrentChampionship() const;
  const Championship* NextChampionship() const;
  const League* CurrentLeague() const;
  // The championship at `index` and its league at `leagueIndex`, both wrapped over their lists.
  const Championship* ChampionshipAt(long long index) const;
  static const League* LeagueOf(const Championship& championship, long long leagueIndex);
  std::vector<Championship> championshipsList;

 protected:
  // Refuses a league whose match count differs from the points-to-win list (GameData.DotsStack), as
  // the scene loads: such a league has no final, or matches no points decide.
  void Awake() override;

 private:
};

}  // namespace game
