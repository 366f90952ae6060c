/*
 * Shows a league as a row of stages joined by a line, each stage being idle, current, passed or
 * lost. The solid methods set states at once, while the animated ones start a stage's animation
 * and may slide the line, whose routine marks the next stage current when it arrives. One routine
 * handle serves every slide, so a new slide, a reset or a solid update past the first stage stops
 * the old one. Names and colours come from the current championship and league, and a missing one
 * leaves the texts as they were.
 */
#include "progression/LeagueProgressBar.hpp"

#include <string>

#include "core/GameData.hpp"
#include "platform/data/DataError.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/math/EngineMath.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/ChampionshipManager.hpp"

namespace game {

namespace {

// Every stage that can be made current needs its entry in both line arrays.
auto LineEntryPerStage(std::vector<float> LeagueProgressBar::*entries) {
  return [entries](const LeagueProgressBar& bar) {
    const size_t count = (bar.*entries).size();
    // More entries than stages are accepted; only a shortage fails, such as 3 fills for 4 stages.
    if (count < bar.stages.size())
      throw platform::FieldError("has " + std::to_string(count) + " entries for " +
                                 std::to_string(bar.stages.size()) + " stages (one line fill per stage)");
  };
}

// Gives null outside the list. The sign is tested first because a negative index cast to size_t
// would turn into a huge one. The pointer leads into the caller's list and lasts only as long as
// that list is unchanged.
template <class T>
const T* EntryAt(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void LeagueProgressBar::Describe(platform::FieldBuilder<LeagueProgressBar>& f) {
  using B = LeagueProgressBar;
  f.Field("stages", &B::stages)
      .Field("progressLine", &B::progressLine)
      .Field("leagueName", &B::leagueName)
      .Field("championshipName", &B::championshipName)
      .Field("championshipFlag", &B::championshipFlag)
      .Field("solidProgressLineCompletedStates", &B::solidProgressLineCompletedStates)
      .Field("solidProgressLineShouldCompleteStates", &B::solidProgressLineShouldCompleteStates)
      .Field("progressLineShiftingTimer", &B::progressLineShiftingTimer)
      .Check("solidProgressLineCompletedStates", LineEntryPerStage(&B::solidProgressLineCompletedStates))
      .Check("solidProgressLineShouldCompleteStates",
             LineEntryPerStage(&B::solidProgressLineShouldCompleteStates))
      .Operation("UpdateChampionshipSolid", &B::UpdateChampionshipSolid)
      .Operation("ResetBar", &B::ResetBar);
}

LeagueProgressStage* LeagueProgressBar::StageAt(int index) const {
  const auto* stage = EntryAt(stages, index);
  return stage ? stage->Get() : nullptr;
}

LeagueProgressStage* LeagueProgressBar::LastStage() const {
  // An empty row gives index -1, which StageAt answers with null.
  return StageAt(static_cast<int>(stages.size()) - 1);
}

const League* LeagueProgressBar::CurrentLeague() const {
  ChampionshipManager* manager = FindSingle<ChampionshipManager>();
  return manager ? manager->CurrentLeague() : nullptr;
}

float LeagueProgressBar::LineFill() const {
  const platform::Image* line = progressLine.Get();
  return line ? line->FillAmount() : 0.0f;
}

void LeagueProgressBar::SetLine(float fill) {
  if (platform::Image* line = progressLine.Get()) line->SetFillAmount(fill);
}

// Refreshes the texts on each enabling; stage states and the line are left to the other methods.
void LeagueProgressBar::OnEnable() {
  UpdateChampionshipSolid();
}

void LeagueProgressBar::UpdateChampionshipSolid() {
  ChampionshipManager* manager = FindSingle<ChampionshipManager>();
  const Championship* championship = manager ? manager->CurrentChampionship() : nullptr;
  if (!championship) return;
  if (platform::Text* name = championshipName.Get()) {
    name->color = championship->ChampionshipNameColor;
    name->SetTerm(championship->ChampionshipName);
  }
  if (platform::Image* flag = championshipFlag.Get()) flag->sprite = championship->ChampionshipFlag;
  const League* league = manager->CurrentLeague();
  // The leagueName text shows the name of the current match from GameNamePB, in the league's
  // colour, and not the league's own name. A position outside the list leaves the text alone.
  const std::string* game =
      league ? EntryAt(league->GameNamePB, Single<GameData>().saved.CurrentLeaguePos()) : nullptr;
  if (platform::Text* name = leagueName.Get(); name && game) {
    name->color = league->LeagueNameColor;
    name->SetTerm(*game);
  }
  UpdateLeagueStagesGeneral();
}

void LeagueProgressBar::UpdateLeagueStagesGeneral() {
  const League* league = CurrentLeague();
  if (!league) return;
  for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
    LeagueProgressStage* stage = StageAt(i);
    const std::string* name = EntryAt(league->GameNamePB, i);
    const platform::Color* color = EntryAt(league->GameNameColorPB, i);
    // A stage is renamed only when both lists reach it, so stages beyond the league's matches keep
    // their old name.
    if (stage && name && color) stage->UpdateStageName(*name, *color);
  }
}

void LeagueProgressBar::ResetBar() {
  for (auto& stage : stages)
    if (LeagueProgressStage* found = stage.Get()) found->SetStageSolid(State::Idle);
  // The slide is stopped before the line is emptied, or its next frame would write over the 0.
  StopRoutine(lineRoutine_);
  SetLine(0.0f);
}

// The argument is both the number of passed stages and the index of the current one. With 2 of
// four stages, 0 and 1 become passed, 2 current and 3 idle.
void LeagueProgressBar::UpdateLeagueStagesSolid(int solidStates) {
  // At 0 only the first stage changes; the others and the line stay as they are, so a used bar
  // needs ResetBar before this.
  if (solidStates <= 0) {
    if (LeagueProgressStage* first = StageAt(0)) first->SetStageSolid(State::Current);
    return;
  }
  StopRoutine(lineRoutine_);
  for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
    LeagueProgressStage* stage = StageAt(i);
    if (!stage) continue;
    if (i < solidStates) {
      stage->SetStageSolid(State::Passed);
    } else if (i == solidStates) {
      stage->SetStageSolid(State::Current);
      // The line is set only on reaching the current stage, so a count equal to the number of
      // stages marks them all passed and leaves the fill unchanged.
      if (const float* fill = EntryAt(solidProgressLineCompletedStates, solidStates)) SetLine(*fill);
    } else {
      stage->SetStageSolid(State::Idle);
    }
  }
}

// Takes the index of the stage to move to. For 2, stage 1 animates to passed, the line slides, and
// only then does LineShift make stage 2 current.
void LeagueProgressBar::UpdateLeagueStagesAnimated(int animateToStage) {
  if (animateToStage < 1) {
    if (LeagueProgressStage* first = StageAt(0)) first->SetStageAnimated(State::Current);
    return;
  }
  if (LeagueProgressStage* passed = StageAt(animateToStage - 1)) passed->SetStageAnimated(State::Passed);
  ShiftLineTowards(animateToStage);
}

void LeagueProgressBar::UpdateLeagueStagesAnimatedPassed(int animateToStage) {
  if (animateToStage < 1) {
    if (LeagueProgressStage* first = StageAt(0)) first->SetStageAnimated(State::Passed);
    return;
  }
  if (LeagueProgressStage* passed = StageAt(animateToStage - 1)) passed->SetStageAnimated(State::Passed);
  const League* league = CurrentLeague();
  // With the final at position 3, the values 1 and 2 slide the line; from 3 on it stays put and no
  // further stage becomes current.
  if (league && animateToStage < league->FinalLeaguePos()) ShiftLineTowards(animateToStage);
}

// Here the argument is the lost stage itself, not the one after it, and anything below 1 means the
// first. The last stage of the row is marked lost as well, whichever match was lost.
void LeagueProgressBar::UpdateLeagueStagesAnimatedLost(int animateToStage) {
  if (LeagueProgressStage* last = LastStage()) last->SetStageAnimated(State::Lost);
  if (LeagueProgressStage* lost = StageAt(animateToStage < 1 ? 0 : animateToStage))
    lost->SetStageAnimated(State::Lost);
}

// The slide runs from the "should complete" fill to the "completed" fill of the same stage. If
// either entry is missing nothing moves, and the stage is not made current either.
void LeagueProgressBar::ShiftLineTowards(int k) {
  const float* from = EntryAt(solidProgressLineShouldCompleteStates, k);
  const float* to = EntryAt(solidProgressLineCompletedStates, k);
  if (from && to) ProgressLineShiftFromTo(*from, *to, k);
}

void LeagueProgressBar::ProgressLineShiftFromTo(float startFillamount, float shiftTo, int animateToStage) {
  StopRoutine(lineRoutine_);
  // The start fill has to be on the line before the routine runs, because LineShift takes its
  // starting point from the line and not from an argument.
  SetLine(startFillamount);
  lineRoutine_ = StartRoutine(LineShift(shiftTo, animateToStage));
}

platform::Routine LeagueProgressBar::LineShift(float to, int animateToStage) {
  const float from = LineFill();
  double t = 0.0;
  // A timer of 0 skips the loop, and with it the division, so the line jumps to its end.
  while (t < progressLineShiftingTimer) {
    t += GetEngine().GetTime().DeltaTime();
    SetLine(platform::math::Lerp(from, to, static_cast<float>(t / progressLineShiftingTimer)));
    co_await platform::NextFrame{};
  }
  SetLine(to);
  // Reached only when the slide runs to its end; a slide stopped halfway never makes its stage
  // current. Without a line image the wait still takes place and the stage still changes.
  if (LeagueProgressStage* next = StageAt(animateToStage)) next->SetStageAnimated(State::Current);
}

}  // namespace game
