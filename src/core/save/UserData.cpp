#include "core/save/UserData.hpp"

#include "core/save/StoredValues.hpp"

namespace game {

UserData::UserData() : diskSkinUnlockState(kDiskSkinCount, false) {}

nlohmann::ordered_json UserData::ToJson() const {
  nlohmann::ordered_json out;
  out["dataVersion"] = dataVersion;
  out["level"] = level;
  out["gameNumber"] = gameNumber;
  out["tournamentNumber"] = tournamentNumber;
  out["zone"] = zone;
  out["bestScore"] = bestScore;
  out["attempt"] = attempt;
  out["money"] = money;
  out["sound"] = sound;
  out["vibration"] = vibration;
  out["colorIndex"] = colorIndex;
  out["currentLeaguePos"] = currentLeaguePos;
  out["currentLeagueIndex"] = currentLeagueIndex;
  out["currentChampionshipIndex"] = currentChampionshipIndex;
  out["playerTeamName"] = playerTeamName;
  out["opponentTeamName"] = opponentTeamName;
  out["playerScore"] = playerScore;
  out["opponentScore"] = opponentScore;
  out["sectionUnlockProgress"] = stored::ShortestDouble(sectionUnlockProgress);
  out["diskSkinUnlockState"] = stored::BoolArray(diskSkinUnlockState);
  out["currentDiskSkin"] = currentDiskSkin;
  out["keysCount"] = keysCount;
  out["environmentIndex"] = environmentIndex;
  out["snowColorIndex"] = snowColorIndex;
  out["parkColorIndex"] = parkColorIndex;
  out["beachColorIndex"] = beachColorIndex;
  out["enterWorldCap"] = enterWorldCap;
  out["sueccessWorldCap"] = sueccessWorldCap;
  out["failWorldCap"] = failWorldCap;
  out["sueccessCap"] = sueccessCap;
  out["failCap"] = failCap;
  out["enterCap"] = enterCap;
  out["sueccesslevel"] = sueccesslevel;
  out["faillevel"] = faillevel;
  out["enterlevel"] = enterlevel;
  return out;
}

}  // namespace game
