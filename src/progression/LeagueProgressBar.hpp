#pragma once

#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "progression/LeagueProgressStage.hpp"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

struct League;

// The road of the current league on the start screen and the end screens: one stage per game, the
// last one the final with its crown, joined by a progress line, under the championship's flag and
// name and the name of the game at hand. It is redrawn from the saved position whenever it is
// enabled, reset or set solid; only the end screen animates it (a stage passes, the line fills to
// the next stage, a lost game is crossed out).
//
// The line arrays give the line's fill when stage k is current (`solidProgressLineCompletedStates`)
// and where its animation towards stage k starts (`...ShouldCompleteStates`); data must give both an
// entry for every stage.
class LeagueProgressBar : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LeagueProgressBar";
  static void Describe(platform::FieldBuilder<LeagueProgressBar>& f);

  using State = LeagueProgressStage::State;

  void UpdateChampionshipSolid();
  void UpdateLeagueStagesGeneral();
  void ResetBar();
  void UpdateLeagueStagesSolid(int solidStates);
  void UpdateLeagueStagesAnimated(int animateToStage);
  void UpdateLeagueStagesAnimatedPassed(int animateToStage);
  void UpdateLeagueStagesAnimatedLost(int animateToStage);
  void ProgressLineShiftFromTo(float startFillamount, float shiftTo, int animateToStage);

  // The line's fill now (0 without a line).
  float LineFill() const;

  std::vector<platform::Ref<LeagueProgressStage>> stages;
  platform::Ref<platform::Image> progressLine;
  platform::Ref<platform::Text> leagueName;
  platform::Ref<platform::Text> championshipName;
  platform::Ref<platform::Image> championshipFlag;
  std::vector<float> solidProgressLineCompletedStates{0.0f, 0.0f, 0.0f};
  std::vector<float> solidProgressLineShouldCompleteStates{0.0f, 0.0f, 0.0f};
  float progressLineShiftingTimer = 1.0f;

 protected:
  void OnEnable() override;

 private:
  LeagueProgressStage* StageAt(int index) const;
  LeagueProgressStage* LastStage() const;
  const League* CurrentLeague() const;
  void SetLine(float fill);
  // The line's animation towards stage k, from the arrays' entries for it.
  void ShiftLineTowards(int k);
  platform::Routine LineShift(float to, int animateToStage);

  platform::RoutineHandle lineRoutine_;
};

}  // namespace game
