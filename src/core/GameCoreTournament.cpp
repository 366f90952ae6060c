// The tournament rules: what a point decides, how a finished match is settled and how the match,
// league and championship counters advance.

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/MoneyUI.hpp"
#include "platform/engine/Engine.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/GameUI.hpp"
#include "services/Corvane.hpp"

namespace game {

// The result may be null, as may that of CurrentLeague, so callers need a fallback for a missing
// entry.
const Championship* GameCore::CurrentChampionship() {
  return Single<ChampionshipManager>().CurrentChampionship();
}

const League* GameCore::CurrentLeague() {
  return Single<ChampionshipManager>().CurrentLeague();
}

// On a level without scoring both the score and GameState stay untouched. Otherwise the state must
// be set before UpdateGameState runs, which tells from it who scored.
void GameCore::IncreasePlayerScore() {
  GameData& data = Single<GameData>();
  if (!data.IsLevelWithScore()) return;
  data.saved.SetPlayerScore(data.saved.PlayerScore() + 1);
  data.match.GameState = GameState::PlayerScored;
  Single<GameUI>().UpdateScore(true);
}

void GameCore::IncreaseOpponentScore() {
  GameData& data = Single<GameData>();
  if (!data.IsLevelWithScore()) return;
  data.saved.SetOpponentScore(data.saved.OpponentScore() + 1);
  data.match.GameState = GameState::OpponentScored;
  Single<GameUI>().UpdateScore(false);
}

// Turns a scored point into a match result when it reached the maximum, and leaves the state alone
// when it did not. It changes no saved counter; CheckScore does that later from the same scores.
void GameCore::UpdateGameState() {
  GameData& data = Single<GameData>();
  Corvane& analytics = GetEngine().Require<Corvane>();
  const League* league = CurrentLeague();
  // Without league data, the last entry of DotsStack is the final (every league has one match per entry).
  const int finalPos = league ? league->FinalLeaguePos() : static_cast<int>(data.tuning.DotsStack.size()) - 1;
  const int maxScore = data.CurrentMaxScore();
  const auto game = static_cast<float>(data.saved.GameNumber());
  const auto tournament = static_cast<float>(data.saved.TournamentNumber());

  // A league's final match, won by the player's own point. With four entries and no league data
  // the final position is 3; there, 2 points of 3 leave the state at PlayerScored and the third
  // makes it LeagueWin. An opponent's point in the final goes on to the general test below.
  if (data.saved.CurrentLeaguePos() >= finalPos && data.match.GameState == GameState::PlayerScored) {
    if (data.saved.PlayerScore() < maxScore) return;
    analytics.FireSingleEvent("game_end", game);
    analytics.FireSingleEvent("tournament_end", tournament);
    data.match.GameState = GameState::LeagueWin;
    const Championship* championship = CurrentChampionship();
    const int finalLeague = championship ? championship->FinalLeague() : 0;
    // With a final league of 2, winning league 2 raises the result to ChampionshipWin. Without
    // championship data the limit is 0, so whichever league was won counts as the last.
    if (data.saved.CurrentLeagueIndex() >= finalLeague) data.match.GameState = GameState::ChampionshipWin;
    return;
  }
  if (data.saved.PlayerScore() >= maxScore) {
    analytics.FireSingleEvent("game_end", game);
    data.match.GameState = GameState::GameWin;
  } else if (data.saved.OpponentScore() >= maxScore) {
    analytics.FireSingleEvent("game_fail", game);
    // A lost match also ends the tournament run, because CheckScore then sends the player back to
    // the league's first match.
    analytics.FireSingleEvent("tournament_fail", tournament);
    data.match.GameState = GameState::GameLoose;
  }
}

// Acts just on a finished match; while both scores are below the maximum nothing changes. The
// scores are the trigger, and ResetScore clears them in both branches, so a second call does not
// settle the same match again.
void GameCore::CheckScore() {
  GameData& data = Single<GameData>();
  // A settled match reaches the disk whole: a crash part-way never loses a won match or half-moves it.
  auto batch = data.saved.Batch();
  const int maxScore = data.CurrentMaxScore();
  if (data.saved.PlayerScore() >= maxScore) {
    ResetScore();
    // Runs before the opponent is renewed, because it may move to another championship, whose list
    // then supplies the new name.
    ProcessUserChampionshipProgress();
    UpdateOpponentTeamName();
    UpdateOpponentsOutfit();
  } else if (data.saved.OpponentScore() >= maxScore) {
    UpdateOpponentTeamName();
    UpdateOpponentsOutfit();
    ResetScore();
    // Only the position is lost: a defeat at position 2 of league 1 leads back to position 0 of
    // league 1, with the championship unchanged.
    data.saved.SetCurrentLeaguePos(0);
  }
}

// The counters carry over like digits. With four matches, a final league of 2 and three
// championships, a win at position 3 of league 2 in championship 1 gives position 0, league 0,
// championship 2 and one more tournament. The same win in championship 2 wraps to championship 0.
void GameCore::ProcessUserChampionshipProgress() {
  GameData& data = Single<GameData>();
  data.saved.SetGameNumber(data.saved.GameNumber() + 1);
  // The environment index moves on just after a Stadium match; other types keep it and advance
  // their own colour index.
  if (data.CurrentEnvironmentType() == EnvType::Stadium) {
    data.saved.SetEnvironmentIndex(data.saved.EnvironmentIndex() + 1);
  } else {
    MoveNextEnvColors();
  }
  data.saved.SetCurrentLeaguePos(data.saved.CurrentLeaguePos() + 1);
  if (data.saved.CurrentLeaguePos() < static_cast<int>(data.tuning.DotsStack.size())) return;

  data.saved.SetCurrentLeaguePos(0);
  data.saved.SetCurrentLeagueIndex(data.saved.CurrentLeagueIndex() + 1);
  // Looked up while the championship index is still the old one, so the limit belongs to the
  // championship being played.
  const Championship* championship = CurrentChampionship();
  const int finalLeague = championship ? championship->FinalLeague() : 0;
  if (data.saved.CurrentLeagueIndex() <= finalLeague) return;

  data.saved.SetTournamentNumber(data.saved.TournamentNumber() + 1);
  data.saved.SetCurrentLeagueIndex(0);
  data.saved.SetCurrentChampionshipIndex(data.saved.CurrentChampionshipIndex() + 1);
  const int championships = Single<ChampionshipManager>().FinalChampionship();
  if (data.saved.CurrentChampionshipIndex() >= championships) data.saved.SetCurrentChampionshipIndex(0);
}

// Each type has its own index, so a match in one leaves the colours of the others where they were.
// The indices are raised without a wrap, so whoever reads them has to map them to a valid entry.
void GameCore::MoveNextEnvColors() {
  GameData& data = Single<GameData>();
  switch (data.CurrentEnvironmentType()) {
    case EnvType::NonUnique:
      data.saved.SetColorIndex(data.saved.ColorIndex() + 1);
      break;
    case EnvType::Beach:
      data.saved.SetBeachColorIndex(data.saved.BeachColorIndex() + 1);
      break;
    case EnvType::Snow:
      data.saved.SetSnowColorIndex(data.saved.SnowColorIndex() + 1);
      break;
    case EnvType::Park:
      data.saved.SetParkColorIndex(data.saved.ParkColorIndex() + 1);
      break;
    // Stadium has no colour index here; ProcessUserChampionshipProgress advances the environment
    // for it instead.
    case EnvType::Stadium:
      break;
  }
}

void GameCore::ResetScore() {
  GameData& data = Single<GameData>();
  data.saved.SetPlayerScore(0);
  data.saved.SetOpponentScore(0);
  data.match.matchStartReported = false;  // the next match reports its own start
}

// Relies on UpdateGameState having set the result and on the league position not having advanced.
// A missing league, or a position without a sum, pays nothing.
void GameCore::AddMoneyIfShould() {
  GameData& data = Single<GameData>();
  if (!IsMatchWon(data.match.GameState)) return;
  const League* league = CurrentLeague();
  std::optional<int> money = league ? league->MoneyAt(data.saved.CurrentLeaguePos()) : std::nullopt;
  if (money) data.saved.SetMoney(data.saved.Money() + *money);
}

}  // namespace game
