// The tournament rules: what a point decides, how a finished match is settled and how the match,
// league and championship counters advance.

#include "core/GameCore.hpp"
#include "core/GameData.hpp"
#include "economy/MoneyUI.hpp"
#include "progression/ChampionshipManager.hpp"
#include "progression/GameUI.hpp"
#include "services/Corvane.hpp"

namespace game {

const Championship* GameCore::CurrentChampionship() {
  ChampionshipManager* manager = Data().GetChampionshipManager();
  return manager ? manager->CurrentChampionship() : nullptr;
}

const League* GameCore::CurrentLeague() {
  ChampionshipManager* manager = Data().GetChampionshipManager();
  return manager ? manager->CurrentLeague() : nullptr;
}

void GameCore::IncreasePlayerScore() {
  GameData& data = Data();
  if (!data.IsLevelWithScore()) return;
  data.SetPlayerScore(data.PlayerScore() + 1);
  data.GameState = GameState::PlayerScored;
  if (GameUI* ui = UI()) ui->UpdateScore(true);
}

void GameCore::IncreaseOpponentScore() {
  GameData& data = Data();
  if (!data.IsLevelWithScore()) return;
  data.SetOpponentScore(data.OpponentScore() + 1);
  data.GameState = GameState::OpponentScored;
  if (GameUI* ui = UI()) ui->UpdateScore(false);
}

void GameCore::UpdateGameState() {
  GameData& data = Data();
  Corvane& analytics = data.GetCorvane();
  const League* league = CurrentLeague();
  // Without league data, the last entry of DotsStack is the final (every league has one match per entry).
  const int finalPos = league ? league->FinalLeaguePos() : static_cast<int>(data.DotsStack.size()) - 1;
  const int maxScore = data.CurrentMaxScore();
  const auto game = static_cast<float>(data.GameNumber());
  const auto tournament = static_cast<float>(data.TournamentNumber());

  if (data.CurrentLeaguePos() >= finalPos && data.GameState == GameState::PlayerScored) {
    if (data.PlayerScore() < maxScore) return;
    analytics.FireSingleEvent("game_end", game);
    analytics.FireSingleEvent("tournament_end", tournament);
    data.GameState = GameState::LeagueWin;
    const Championship* championship = CurrentChampionship();
    const int finalLeague = championship ? championship->FinalLeague() : 0;
    if (data.CurrentLeagueIndex() >= finalLeague) data.GameState = GameState::ChampionshipWin;
    return;
  }
  if (data.PlayerScore() >= maxScore) {
    analytics.FireSingleEvent("game_end", game);
    data.GameState = GameState::GameWin;
  } else if (data.OpponentScore() >= maxScore) {
    analytics.FireSingleEvent("game_fail", game);
    analytics.FireSingleEvent("tournament_fail", tournament);
    data.GameState = GameState::GameLoose;
  }
}

void GameCore::CheckScore() {
  GameData& data = Data();
  // A settled match reaches the disk whole: a crash part-way never loses a won match or half-moves it.
  auto batch = data.BatchSaves();
  const int maxScore = data.CurrentMaxScore();
  if (data.PlayerScore() >= maxScore) {
    ResetScore();
    ProcessUserChampionshipProgress();
    UpdateOpponentTeamName();
    UpdateOpponentsOutfit();
  } else if (data.OpponentScore() >= maxScore) {
    UpdateOpponentTeamName();
    UpdateOpponentsOutfit();
    ResetScore();
    data.SetCurrentLeaguePos(0);
  }
}

void GameCore::ProcessUserChampionshipProgress() {
  GameData& data = Data();
  data.SetGameNumber(data.GameNumber() + 1);
  if (data.CurrentEnvironmentType() == EnvType::Stadium) {
    data.SetEnvironmentIndex(data.EnvironmentIndex() + 1);
  } else {
    MoveNextEnvColors();
  }
  data.SetCurrentLeaguePos(data.CurrentLeaguePos() + 1);
  if (data.CurrentLeaguePos() < static_cast<int>(data.DotsStack.size())) return;

  data.SetCurrentLeaguePos(0);
  data.SetCurrentLeagueIndex(data.CurrentLeagueIndex() + 1);
  const Championship* championship = CurrentChampionship();
  const int finalLeague = championship ? championship->FinalLeague() : 0;
  if (data.CurrentLeagueIndex() <= finalLeague) return;

  data.SetTournamentNumber(data.TournamentNumber() + 1);
  data.SetCurrentLeagueIndex(0);
  data.SetCurrentChampionshipIndex(data.CurrentChampionshipIndex() + 1);
  ChampionshipManager* manager = data.GetChampionshipManager();
  const int championships = manager ? manager->FinalChampionship() : 0;
  if (data.CurrentChampionshipIndex() >= championships) data.SetCurrentChampionshipIndex(0);
}

void GameCore::MoveNextEnvColors() {
  GameData& data = Data();
  switch (data.CurrentEnvironmentType()) {
    case EnvType::NonUnique:
      data.SetColorIndex(data.ColorIndex() + 1);
      break;
    case EnvType::Beach:
      data.SetBeachColorIndex(data.BeachColorIndex() + 1);
      break;
    case EnvType::Snow:
      data.SetSnowColorIndex(data.SnowColorIndex() + 1);
      break;
    case EnvType::Park:
      data.SetParkColorIndex(data.ParkColorIndex() + 1);
      break;
    case EnvType::Stadium:
      break;
  }
}

void GameCore::ResetScore() {
  GameData& data = Data();
  data.SetPlayerScore(0);
  data.SetOpponentScore(0);
}

void GameCore::AddMoneyIfShould() {
  GameData& data = Data();
  if (!IsMatchWon(data.GameState)) return;
  const League* league = CurrentLeague();
  std::optional<int> money = league ? league->MoneyAt(data.CurrentLeaguePos()) : std::nullopt;
  if (money) data.SetMoney(data.Money() + *money);
}

}  // namespace game
