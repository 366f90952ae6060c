#pragma once

namespace game {

class GameData;

// Level and cup statistics for the publisher framework, each sent once per player: a counter in the
// save record remembers how far each kind has been sent.
class LevelTj {
 public:
  // Plain levels: label "0_<level>".
  static void LevelEnterStat(GameData& data);
  static void LevelSueccessStat(GameData& data);
  static void LevelFailStat(GameData& data);
  // Championships: label "<ID>_<league position + 1>".
  static void CapEnterStat(GameData& data);
  static void CapFinishStat(GameData& data);
  static void CapFailStat(GameData& data);
  // World cups: custom event "Worldcup" with {"<cup>_<league position + 1>": "0" | "1" | "-1"}.
  static void WorldCapEnterStat(GameData& data);
  static void WorldCapFinishStat(GameData& data);
  static void WorldCapFailStat(GameData& data);

  // The current championship's statistics: a world cup's for a world cup, a championship's otherwise.
  static bool IsWorldCupNow(GameData& data);
  static void TournamentEnterStat(GameData& data);
  static void TournamentFinishStat(GameData& data);
  static void TournamentFailStat(GameData& data);

  // No championship or world-cup statistics past this championship index.
  static constexpr int kLastReportedChampionship = 17;
};

}  // namespace game
