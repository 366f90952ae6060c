#pragma once

#include <string>

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the league progress bar: it draws nothing (and says so once in the log), but keeps the
// last stage animation it was asked for, so that the end screens can be checked.
class LeagueProgressBar : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LeagueProgressBar";
  void ResetBar() { Asked("ResetBar", 0); }
  void UpdateLeagueStagesSolid(int stage) { Asked("Solid", stage); }
  void UpdateLeagueStagesAnimated(int stage) { Asked("Animated", stage); }
  void UpdateLeagueStagesAnimatedPassed(int stage) { Asked("AnimatedPassed", stage); }
  void UpdateLeagueStagesAnimatedLost(int stage) { Asked("AnimatedLost", stage); }

  std::string lastCall;
  int lastStage = 0;

 private:
  void Asked(const char* call, int stage) {
    notice_.Say();
    lastCall = call;
    lastStage = stage;
  }
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
