/*
 * Draws the player's way to the next world cup from the saved indexes and the championship list.
 * DelayedActivateTab schedules ActivateTab, which calls UpdateBar just before the tab is shown;
 * UpdateBar asks RoadFrom for two championships, sets their flags and has DrawGroup colour one
 * block of dots for each. The drawn progress is not kept here, so UpdateBar has to run again after
 * the saved indexes change.
 */
#include "progression/ChampionshipProgressUI.hpp"

#include "core/GameData.hpp"
#include "core/IndexWrap.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/ChampionshipProgressBarDot.hpp"
#include "progression/EndScreenElements.hpp"

namespace game {

namespace {

// An empty list gives 0, which is no valid index into it, so a caller that indexes with the result
// must rule out an empty list first.
int Wrap(long long index, size_t count) {
  return static_cast<int>(WrapIndex(index, count).value_or(0));
}

}  // namespace

void ChampionshipProgressUI::Describe(platform::FieldBuilder<ChampionshipProgressUI>& f) {
  using C = ChampionshipProgressUI;
  f.Field("championshipTab", &C::championshipTab)
      .Field("progressToWorldCupTab", &C::progressToWorldCupTab)
      .Field("worldCupTab", &C::worldCupTab)
      .Field("currentFlag", &C::currentFlag)
      .Field("nextFlag", &C::nextFlag)
      .Field("dots", &C::dots)
      .Operation("ActivateTab", &C::ActivateTab)
      .Operation("UpdateBar", &C::UpdateBar);
}

std::optional<int> ChampionshipProgressUI::NextWorldCup(const std::vector<Championship>& list, int current) {
  const size_t n = list.size();
  // Starts one step ahead and ends on `current` itself after n steps, so each championship is
  // looked at once at most. With four entries and `current` 2 the order is 3, 0, 1, 2.
  for (size_t step = 1; step <= n; ++step) {
    const int index = Wrap(static_cast<long long>(current) + static_cast<long long>(step), n);
    if (list[static_cast<size_t>(index)].IsWorldCap) return index;
  }
  return std::nullopt;
}

std::optional<ChampionshipProgressUI::Road> ChampionshipProgressUI::RoadFrom(
    const std::vector<Championship>& list, int current) {
  // `current` indexes the list directly, so it has to be wrapped beforehand, as UpdateBar does.
  if (list.empty() || list[static_cast<size_t>(current)].IsWorldCap) return std::nullopt;
  const size_t n = list.size();
  const Road plain{current, Wrap(current + 1LL, n)};
  const std::optional<int> worldCup = NextWorldCup(list, current);
  if (!worldCup) return plain;
  // Takes the two entries just before the world cup, also across the list's start. With a world
  // cup at index 4 of five entries the pair is 2 and 3: from 2 or 3 the road is {2, 3}, while from
  // 0 it is the plain {0, 1}.
  const int second = Wrap(*worldCup - 1LL, n);
  const int first = Wrap(second - 1LL, n);
  if (current != first && current != second) return plain;
  return Road{first, second};
}

void ChampionshipProgressUI::DelayedActivateTab(bool enabled, float delay) {
  if (enabled) {
    Invoke("ActivateTab", delay);
    return;
  }
  // A showing still pending has to be cancelled too, or it would bring the tab back after it was
  // hidden.
  CancelInvoke("ActivateTab");
  platform::SetActive(championshipTab, false);
}

void ChampionshipProgressUI::ActivateTab() {
  UpdateBar();
  platform::SetActive(championshipTab, true);
}

void ChampionshipProgressUI::UpdateBar() {
  ChampionshipManager* manager = FindSingle<ChampionshipManager>();
  if (!manager || manager->ChampionshipsList().empty()) return;
  const std::vector<Championship>& list = manager->ChampionshipsList();
  const GameData& data = Single<GameData>();
  const int current = Wrap(data.saved.CurrentChampionshipIndex(), list.size());
  const std::optional<Road> road = RoadFrom(list, current);
  // The two tabs are set to opposite states, so one takes the place of the other.
  platform::SetActive(progressToWorldCupTab, road.has_value());
  platform::SetActive(worldCupTab, !road.has_value());
  if (!road) return;
  const Championship& first = list[static_cast<size_t>(road->first)];
  const Championship& second = list[static_cast<size_t>(road->second)];
  if (platform::Image* flag = currentFlag.Get()) flag->sprite = first.ChampionshipFlag;
  if (platform::Image* flag = nextFlag.Get()) flag->sprite = second.ChampionshipFlag;
  // Wrapped over the leagues of the championship being played, since the saved index belongs to
  // that one; DrawGroup uses it just for the group flagged as current.
  const int league = Wrap(data.saved.CurrentLeagueIndex(), list[static_cast<size_t>(current)].Leagues.size());
  DrawGroup(0, kSecondGroupStart, first, road->first == current, league);
  DrawGroup(kSecondGroupStart, static_cast<int>(dots.size()), second, road->second == current, league);
}

void ChampionshipProgressUI::DrawGroup(int begin, int end, const Championship& championship, bool current,
                                       int leagueIndex) {
  // Not the current one: the first group is behind the player, the second one ahead.
  const LeagueDotState otherwise = begin == 0 ? LeagueDotState::Passed : LeagueDotState::Next;
  const int leagues = static_cast<int>(championship.Leagues.size());
  // The second bound is needed because the first group ends at the fixed kSecondGroupStart, which
  // may lie beyond the end of a short `dots` list.
  for (int e = begin; e < end && e < static_cast<int>(dots.size()); ++e) {
    ChampionshipProgressBarDot* dot = dots[static_cast<size_t>(e)].Get();
    if (!dot) continue;
    const int position = e - begin;
    dot->GetObject().SetActive(position < leagues);
    if (position >= leagues) continue;
    LeagueDotState state = otherwise;
    // With three leagues and leagueIndex 1 the dots become Passed, Current, Next.
    if (current)
      state = position < leagueIndex    ? LeagueDotState::Passed
              : position == leagueIndex ? LeagueDotState::Current
                                        : LeagueDotState::Next;
    dot->UpdateDotState(state);
  }
}

}  // namespace game
