/*
 * Fills and shows the announcement of the coming match. Both ways of showing it first ask Shows,
 * then set the tab, send an animator trigger and refresh the texts from the current championship,
 * league and saved league position. Closing through DeactivateTab runs the same sequence with the
 * tab left off.
 */
#include "progression/MatchAnnouncementUI.hpp"

#include "core/GameData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/ChampionshipManager.hpp"

namespace game {

void MatchAnnouncementUI::Describe(platform::FieldBuilder<MatchAnnouncementUI>& f) {
  using M = MatchAnnouncementUI;
  f.Field("matchAnnouncementTab", &M::matchAnnouncementTab)
      .Field("countyName", &M::countyName)
      .Field("countryFlag", &M::countryFlag)
      .Field("leagueName", &M::leagueName)
      .Field("matchName", &M::matchName)
      .Field("animator", &M::animator)
      .Field("mainAnimKey", &M::mainAnimKey)
      .Field("idleKey", &M::idleKey)
      .Operation("DeactivateTab", &M::DeactivateTab)
      .Operation("UpdateAnnouncement", &M::UpdateAnnouncement);
}

bool MatchAnnouncementUI::Shows() const {
  return Single<GameData>().IsLevelWithScore();
}

void MatchAnnouncementUI::SetTab(bool active) {
  if (platform::Object* tab = matchAnnouncementTab.Get()) tab->SetActive(active);
}

void MatchAnnouncementUI::Trigger(const std::string& key) {
  if (platform::Animator* found = animator.Get()) found->SetTrigger(key);
}

void MatchAnnouncementUI::ActivateTabMainAnim(bool enabled) {
  if (!Shows()) return;
  // Switching off before on makes a tab that is already showing start afresh; with `enabled` false
  // it just stays off.
  SetTab(false);
  SetTab(enabled);
  Trigger(mainAnimKey);
  UpdateAnnouncement();
}

void MatchAnnouncementUI::ActivateTabIdle(bool enabled) {
  if (!Shows()) return;
  SetTab(enabled);
  UpdateAnnouncement();
  Trigger(idleKey);
}

void MatchAnnouncementUI::DeactivateTab() {
  ActivateTabMainAnim(false);
}

// Fills from the outside in and stops at the first thing missing: without a league, the
// championship's name and flag are still updated while the league and match texts keep what they
// had.
void MatchAnnouncementUI::UpdateAnnouncement() {
  if (!Shows()) return;
  const ChampionshipManager* manager = FindSingle<ChampionshipManager>();
  const Championship* championship = manager ? manager->CurrentChampionship() : nullptr;
  if (!championship) return;
  if (platform::Text* name = countyName.Get()) {
    name->color = championship->ChampionshipNameColor;
    name->SetTerm(championship->ChampionshipName);
  }
  if (platform::Image* flag = countryFlag.Get()) flag->sprite = championship->ChampionshipFlag;
  const League* league = manager->CurrentLeague();
  if (!league) return;
  if (platform::Text* name = leagueName.Get()) {
    name->color = league->LeagueNameColor;
    name->SetTerm(league->LeagueName);
  }
  const int position = Single<GameData>().saved.CurrentLeaguePos();
  platform::Text* stage = matchName.Get();
  // In a league of 3 matches only positions 0 to 2 pass; at any other the stage text is left as it
  // was. The colour and name lists share this index, so both need an entry for every match
  // counted.
  if (!stage || position < 0 || position >= league->MatchCount()) return;
  stage->color = league->GameNameColorPreview[static_cast<size_t>(position)];
  stage->SetTerm(league->GameNamePreview[static_cast<size_t>(position)]);
}

}  // namespace game
