#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

// Outcome of the last point or level. Not saved: every start of the game begins at PlayerScored.
enum class GameState {
  PlayerScored = 0,     // the player scored a point that did not end the match; also every plain level
  OpponentScored = 1,   // the opponent scored a point that did not end the match
  GameWin = 2,          // the player won the match
  GameLoose = 3,        // the opponent won the match
  LeagueWin = 4,        // the player won the last match of a league
  ChampionshipWin = 5,  // the player won the last match of the last league of a championship
};

inline std::span<const std::string_view> EnumNames(GameState) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "PlayerScored", "OpponentScored", "GameWin", "GameLoose", "LeagueWin", "ChampionshipWin"};
  return kNames;
}

inline std::string_view GameStateName(GameState state) {
  auto names = EnumNames(state);
  auto index = static_cast<size_t>(state);
  return index < names.size() ? names[index] : std::string_view("Unknown");
}

// A won match, whatever it led to.
inline bool IsMatchWon(GameState state) {
  return state == GameState::GameWin || state == GameState::LeagueWin || state == GameState::ChampionshipWin;
}

}  // namespace game
