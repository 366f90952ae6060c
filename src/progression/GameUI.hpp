#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/scene/Component.hpp"

namespace game {

// Stand-in for the screen controller: every operation does nothing (and says so once in the log).
class GameUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameUI";
  void AcivateStartScreenUI() { notice_.Say(); }
  void AcivateInGameUI() { notice_.Say(); }
  void ActivateLevelPassedUI() { notice_.Say(); }
  void ActivateGameOverUI() { notice_.Say(); }
  void UpdateScore(bool) { notice_.Say(); }
  void ShowTournamentCongratsDelayed() { notice_.Say(); }
  void HideTournamentCongrats() { notice_.Say(); }

 private:
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
