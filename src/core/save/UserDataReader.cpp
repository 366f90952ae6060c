#include "core/save/UserDataReader.hpp"

#include "core/save/StoredValues.hpp"

namespace game {

int UserDataReader::StoredVersion(const nlohmann::json& stored, std::vector<std::string>& problems) const {
  const auto found = stored.find("dataVersion");
  if (found == stored.end() || !found->is_number_integer() || found->get<long long>() < 0) {
    problems.push_back("dataVersion is missing or invalid; every field is read and checked");
    return kCurrentVersion;
  }
  if (found->get<long long>() > kCurrentVersion) {
    problems.push_back("dataVersion " + found->dump() + " is newer than this game's " +
                       std::to_string(kCurrentVersion) + "; the fields it knows are read");
    return kCurrentVersion;
  }
  return found->get<int>();
}

int UserDataReader::Apply(const nlohmann::json& stored, UserData& r,
                          std::vector<std::string>& problems) const {
  const int version = StoredVersion(stored, problems);
  stored::Reader in(stored, problems);
  const int counter = limits_.maxCounter;
  const int index = limits_.maxIndex;

  in.Int("level", r.level, 1, index);
  in.Int("zone", r.zone, 0, index);
  in.Int("bestScore", r.bestScore, 0, counter);
  in.Int("attempt", r.attempt, 0, counter);
  in.Bool("sound", r.sound);
  in.Bool("vibration", r.vibration);
  in.Int("enterCap", r.enterCap, 0, counter);
  in.Int("sueccessCap", r.sueccessCap, 0, counter);
  in.Int("failCap", r.failCap, 0, counter);
  in.Int("enterlevel", r.enterlevel, 0, counter);
  in.Int("sueccesslevel", r.sueccesslevel, 0, counter);
  in.Int("faillevel", r.faillevel, 0, counter);
  in.Int("enterWorldCap", r.enterWorldCap, 0, counter);
  in.Int("sueccessWorldCap", r.sueccessWorldCap, 0, counter);
  in.Int("failWorldCap", r.failWorldCap, 0, counter);
  if (version >= 2) {
    in.Int("colorIndex", r.colorIndex, 0, index);
    in.Int("currentChampionshipIndex", r.currentChampionshipIndex, 0, index);
    in.Int("currentLeagueIndex", r.currentLeagueIndex, 0, index);
    in.Int("currentLeaguePos", r.currentLeaguePos, 0, limits_.maxLeaguePos);
    in.String("playerTeamName", r.playerTeamName);
    in.String("opponentTeamName", r.opponentTeamName);
    in.Int("money", r.money, 0, counter);
    in.Int("playerScore", r.playerScore, 0, index);
    in.Int("opponentScore", r.opponentScore, 0, index);
    in.Int("gameNumber", r.gameNumber, 0, counter);
    in.Int("tournamentNumber", r.tournamentNumber, 0, counter);
  }
  if (version >= kClothesSince) in.Float("sectionUnlockProgress", r.sectionUnlockProgress, 0.0f, 1.0f);
  if (version >= 5) {
    in.Int("currentDiskSkin", r.currentDiskSkin, 0, static_cast<int>(UserData::kDiskSkinCount) - 1);
    in.Bools("diskSkinUnlockState", r.diskSkinUnlockState, UserData::kDiskSkinCount);
  }
  if (version >= 6) in.Int("environmentIndex", r.environmentIndex, 0, index);
  if (version >= 7) {
    in.Int("snowColorIndex", r.snowColorIndex, 0, index);
    in.Int("parkColorIndex", r.parkColorIndex, 0, index);
    in.Int("beachColorIndex", r.beachColorIndex, 0, index);
  }
  // The first disc skin is always available, whatever the record says or lacks.
  r.diskSkinUnlockState.resize(UserData::kDiskSkinCount, false);
  r.diskSkinUnlockState[0] = true;
  return version;
}

}  // namespace game
