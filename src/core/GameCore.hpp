#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/GameState.hpp"
#include "core/SavedProgress.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Scene.hpp"

namespace game {

class GameCamera;
class GameData;
class GameInput;
class GameUI;
class Stickman;
struct ClothingState;
struct Championship;
struct League;

// The controller of a level: builds the field for the level number, starts play, turns an aim into a
// throw, reacts to the disc's arrival or loss, advances the zone, decides when a level is passed or
// lost and leads on to the next level, a replay, a revive or the start screen. It keeps no state of
// its own: everything lives in GameData. The tournament rules that settle matches are here too
// (GameCoreTournament.cpp), and so is the opponent team's identity (GameCoreOpponents.cpp).
//
// Every entry point writes a "call" trace event as it is entered and saves what it changed once, as
// it returns (the point and the money it pays, a settled match and the level built after it land
// together); an operation asked in the wrong state does nothing.
class GameCore : public platform::Component {
 public:
  static constexpr const char* kTypeName = "GameCore";
  static void Describe(platform::FieldBuilder<GameCore>& f);

  // --- Entry points
  void PlayButtonPressed();
  void StartAiming();
  void StartFrisbeeThrow();
  void FrisbeeThrowed();
  void FrisbeeArrived();
  void RiskyMoment();
  void GameOver();
  void NextLevel();
  void GoToStartScreenNextLevel();
  void Restart();
  void GoToStartScreenRestart();
  void Revive();
  // A watched multiplier on its end screen: the money it adds, shown there.
  void AddMoneyOnRewarded();
  // The money a watched multiplier adds now: the league game's money (moneyMult − 1) times over;
  // nullopt outside a league.
  std::optional<int> RewardedMoneyExtra();
  // Pays `extra`, what a watched multiplier adds, and refreshes the money counter.
  void PayMoneyMultiplier(int extra);
  void ResetLevel();
  void UpdateColorsOutOfShop();
  void UpdateOpponentsOutfit();
  void ChangePlayerName(const std::string& newName);
  void CheckRateUsReady();
  void Reload();
  void StartGameDelayed();
  void UpdateOpponents();
  void RemovePerfectWords();

  // --- Level set-up and play
  void StartGame();
  void StartGameCheck();
  void InitLevel();
  void InitLevelGeneral();
  void SwitchEnvironment();
  void SpawnEnvironment();
  void SpawnFrisbee();
  void ClearLevel();
  void ClearLevelRevive();
  void ClearVariables();
  void ClearParticles();

  // --- Tournament rules
  void UpdateGameState();
  void CheckScore();
  void ProcessUserChampionshipProgress();
  void MoveNextEnvColors();
  void ResetScore();
  void AddMoneyIfShould();
  void IncreasePlayerScore();
  void IncreaseOpponentScore();
  const Championship* CurrentChampionship();
  const League* CurrentLeague();

  // --- Opponent identity
  void UpdateOpponentTeamNameOnce();
  void UpdateOpponentTeamName();
  void CheckShouldUpdateOpponentColor();
  void CheckShouldUpdateOpponentOutfitColor();
  void UpdateOpponentColor();
  void UpdateOpponentOutfit();
  void UpdateOpponentOutfitColor();
  void UpdatePlayerTeamColors();

  void ShowRateUs();

 protected:
  void Start() override;

 private:
  // The throw itself; StartFrisbeeThrow (a release) and CheckFeverThrow (a full meter) lead here.
  void LaunchThrow();
  void CatchAnim(Stickman* receiver);
  void NextZone();
  void CalculateZone();
  void CheckLevelPassed();
  void CheckFeverThrow();
  void LevelPassed();
  void GoToStartScreen();
  platform::Routine WaitFrameToStartGame(int frames);

  // Traces the entry point `name` and holds the saves of the rule until the returned batch ends.
  SavedProgress::SaveBatch EnterRule(std::string_view name);
  void TraceLevel();
  void TraceThrow(int from, int to, float modifier, bool fever, bool finish, size_t points);
  void TraceState(std::string_view after);
  // Both teams' clothing and the number of colour sets, for the colour searches; false when a
  // team's clothing is missing.
  bool ColorSearchInputs(ClothingState*& opponents, ClothingState*& player, int& colors);
};

}  // namespace game
